#pragma once
// A game, or one hand of it, as the JSON log of the tenhou.net/6 viewer, the format AI reviewers
// read (docs/tenhou-json.md describes every field written).
//
// Seats are the format's: seat 0 is the game's first dealer, the others follow in turn order;
// a three-player game fills three of the four slots. Each hand's moves are played by the hand
// rules (replay/SeatHand.h), which decide what every call and kan took from the hands. Score
// changes are the format's: the declarers' riichi payments are not in them (the riichi discards
// imply them) and the winner's change holds the sticks collected, so that a hand's starting scores
// plus its changes, less 1000 for each riichi that stood, are the next hand's starting scores. Dora
// lists become indicators by the rule of DoraEvidence.h.
#include "export/TenhouGame.h"
#include "score/LineBlock.h"
#include "score/ScoreIndex.h"
#include "score/TextFile.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zuvex::exporter {

struct TenhouBuild {
    TenhouGame game;
    std::string error; // UTF-8; empty when the game was read
    bool ok() const { return error.empty(); }
};

class TenhouLog {
public:
    // The log of game row gameRow (0-based) of index, read through file (open on index.path():
    // a walk over many games reads the text through one file); with handRow (0-based row of the
    // game's hand list) the log of that hand alone. An error, and no game, when the game or a
    // hand cannot be exported: a hand record that is cut short, a move list that cannot be
    // built, a tile that is no tile code, a call or kan that does not fit the hand, a read error.
    // Lines that block holds (when not null) are read from it instead of file: the same log,
    // from one reading of the game's text.
    static TenhouBuild build(const score::ScoreIndex& index, score::TextFile& file,
                             std::size_t gameRow, std::optional<std::size_t> handRow,
                             const score::LineBlock* block = nullptr);
    // The same into out, all of which it sets; out.game keeps the room of its lists and strings
    // from the game it held, so that a walk over many games that fills one TenhouBuild again and
    // again allocates them once rather than for every game.
    static void buildInto(const score::ScoreIndex& index, score::TextFile& file,
                          std::size_t gameRow, std::optional<std::size_t> handRow,
                          const score::LineBlock* block, TenhouBuild& out);
};

// The game as one line of JSON (no line end), written as it goes (TenhouWriter.cpp).
std::string tenhouJson(const TenhouGame& game);
// The same, appended to out.
void appendTenhouJson(const TenhouGame& game, std::string& out);

} // namespace zuvex::exporter
