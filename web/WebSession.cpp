#include "web/WebSession.h"

#include <utility>

namespace zuvex::web {

bool WebSession::open(const std::filesystem::path& path) {
    score::ScoreIndex index = score::ScoreIndex::open(path);
    if (index.gameCount() == 0)
        return false;
    index_ = std::move(index);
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
