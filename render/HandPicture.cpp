#include "render/HandPicture.h"

#include <algorithm>
#include <utility>

namespace zuvex::render {

bool HandPicture::start(const std::vector<std::string>& record, bool sannin) {
    started_ = model_.start(record, sannin);
    return started_;
}

void HandPicture::seek(int played) {
    if (!started_)
        return;
    const auto& moves = model_.moves();
    // The list's own end is never played: a trace stops before it.
    int last = 0;
    while (static_cast<std::size_t>(last) < moves.size() &&
           !moves[static_cast<std::size_t>(last)].listEnd)
        ++last;
    played = std::clamp(played, 0, last);
    while (model_.played() > played)
        model_.undo();
    while (model_.played() < played)
        model_.play(moves[static_cast<std::size_t>(model_.played())]);
}

const table::SceneTexts& HandPicture::texts(const replay::HandState& state) {
    int stood = 0;
    for (std::size_t s = 0; s < state.seats.size(); ++s)
        if (state.seats[s].riichiStood)
            stood |= 1 << s;
    if (stood != textsFor_) {
        // A standing riichi's 1000 leaves the seat's label as it goes on the table.
        labels_.follow(state);
        texts_ = sceneTexts(labels_);
        textsFor_ = stood;
    }
    return texts_;
}

const QImage& HandPicture::show(int played) {
    seek(played);
    return show(model_.state());
}

const QImage& HandPicture::show(const replay::HandState& state) {
    // Built over the last step's scene and parts: only the parts whose piece of the scene changed
    // are made again and compared.
    const table::SceneChanges changes = table::buildScene(state, table_, texts(state), scene_);
    table::updateDrawParts(scene_, draw_, changes, parts_, was_);
    if (painted_)
        painter_.paintChanges(parts_, was_, sheet_);
    else
        painter_.paint(parts_, sheet_);
    painted_ = true;
    flatMade_ = false;
    return painter_.image();
}

const table::DrawList& HandPicture::drawList() const {
    if (!flatMade_) {
        table::flatten(parts_, flat_);
        flatMade_ = true;
    }
    return flat_;
}

} // namespace zuvex::render
