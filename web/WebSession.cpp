/*
 * Holds one index with the game and hand chosen from it, each new choice dropping those below it.
 * Text read whole or in pieces ends in take, which leaves the shown text and choices as they were
 * when the new index has no games.
 */
#include "web/WebSession.h"

#include <utility>

namespace zuvex::web {

bool WebSession::open(const std::filesystem::path& path) {
    return take(score::ScoreIndex::open(path));
}

void WebSession::beginPieces() {
    pieces_.emplace();
}

char* WebSession::pieceRoom(std::size_t len) {
    // Resizing may move the buffer, so a pointer from an earlier call must not be used again.
    room_.resize(len);
    return room_.data();
}

void WebSession::addPiece(std::size_t len) {
    pieces_->add(room_.data(), len);
}

bool WebSession::finishPieces(const std::filesystem::path& path) {
    score::ScoreIndex index = pieces_->finish(path);
    pieces_.reset();
    room_ = {};
    return take(std::move(index));
}

bool WebSession::take(score::ScoreIndex index) {
    if (index.gameCount() == 0)
        return false;
    index_ = std::move(index);
    // Both were built from the old index, and their rows mean nothing in the new one.
    game_.reset();
    hand_.reset();
    return true;
}

bool WebSession::chooseGame(std::size_t row, const score::GameViewOptions& options) {
    if (row >= index_.gameCount())
        return false;
    game_ = score::GameView::build(index_, row, options);
    gameRow_ = row;
    hand_.reset();
    return true;
}

bool WebSession::chooseHand(std::size_t row) {
    if (!game_ || row >= game_->handLines.size())
        return false;
    hand_ = score::HandView::build(index_, game_->handLines[row]);
    handRow_ = row;
    return true;
}

} // namespace zuvex::web
