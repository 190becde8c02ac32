#pragma once
// A game, or one hand of it, as the JSON log of the tenhou.net/6 viewer, the format AI reviewers
// read (docs/tenhou-json.md describes every field written).
//
// Seats are the format's: seat 0 is the game's first dealer, the others follow in turn order;
// a three-player game has three seats. Each hand's moves are played by replay::HandTracker (the
// engine's rules for the hands, without the table), which decides what every call and kan took
// from the hands. Score changes are the format's: the declarers' riichi payments are not in them
// (the riichi discards imply them) and the winner's change holds the sticks collected, so that a
// hand's starting scores plus its changes, less 1000 for each riichi that stood, are the next
// hand's starting scores. Dora lists become indicators by the rule of DoraEvidence.h.
#include "score/GameView.h"
#include "score/ScoreIndex.h"
#include "score/TextFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace zuvex::exporter {

class TenhouLog {
public:
    // The log of game row gameRow (0-based) of index, every hand of its hand list; with handRow
    // (0-based row of that list) the log of that hand alone. False, with error set (UTF-8) and
    // out untouched, when the game or a hand cannot be exported: a hand record that is cut short,
    // a move list that cannot be built, a tile that is no tile code, a call or kan that does not
    // fit the hand, a read error.
    static bool build(const score::ScoreIndex& index, std::size_t gameRow,
                      std::optional<std::size_t> handRow, nlohmann::ordered_json& out,
                      std::string& error);

    // The same, reading through file (open on index.path()): a walk over many games with one
    // file reads the text once instead of opening it for every game and hand.
    static bool build(const score::ScoreIndex& index, score::TextFile& file, std::size_t gameRow,
                      std::optional<std::size_t> handRow, nlohmann::ordered_json& out,
                      std::string& error);

    // The same from a game view already built from index (view must be complete: view.ok()).
    static bool build(const score::ScoreIndex& index, const score::GameView& view,
                      std::optional<std::size_t> handRow, nlohmann::ordered_json& out,
                      std::string& error);
    static bool build(const score::ScoreIndex& index, score::TextFile& file,
                      const score::GameView& view, std::optional<std::size_t> handRow,
                      nlohmann::ordered_json& out, std::string& error);
};

} // namespace zuvex::exporter
