#pragma once
// What the page shows, held on the C++ side: the score text (a file of the page's in-memory file
// system), its game list, the chosen game and hand, and what the page's exports make of them.
// Everything it hands out is CP932 bytes, as the core keeps text; the bindings convert what is
// shown.
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::web {

class WebSession {
public:
    // Indexes the file at path. When it holds no score text (no game and no hand record: an empty
    // file, random bytes, any other text) the session keeps the text it had and false is
    // returned; otherwise the new text replaces it (no game chosen) and true is returned, also
    // when a read error ended the index part way (readError() then tells).
    bool open(const std::filesystem::path& path);

    // The same for a file read in pieces, each indexed as it arrives: begin, give each piece
    // (written into pieceRoom, then addPiece), then finish once path holds every piece; finish
    // answers as open.
    void beginPieces();
    char* pieceRoom(std::size_t len);
    void addPiece(std::size_t len);
    bool finishPieces(const std::filesystem::path& path);
    bool hasText() const { return index_.gameCount() > 0; }
    const score::ScoreIndex& index() const { return index_; }
    const std::string& readError() const { return index_.error(); }

    // Chooses game row (0-based) and builds its view; false when there is no such row. The view
    // may still end with an error (game().error).
    bool chooseGame(std::size_t row, const score::GameViewOptions& options);
    bool hasGame() const { return game_.has_value(); }
    const score::GameView& game() const { return *game_; }
    std::size_t gameRow() const { return gameRow_; }

    // Chooses hand row (0-based) of the chosen game; false when there is none.
    bool chooseHand(std::size_t row);
    bool hasHand() const { return hand_.has_value(); }
    const score::HandView& hand() const { return *hand_; }
    std::size_t handRow() const { return handRow_; }

private:
    // Shows index's text unless it holds none (see open).
    bool take(score::ScoreIndex index);

    std::optional<score::ScoreIndex::Feed> pieces_;
    std::vector<char> room_;
    score::ScoreIndex index_;
    std::optional<score::GameView> game_;
    std::size_t gameRow_ = 0;
    std::optional<score::HandView> hand_;
    std::size_t handRow_ = 0;
};

} // namespace zuvex::web
