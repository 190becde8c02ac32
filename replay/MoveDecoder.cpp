#include "replay/MoveDecoder.h"

namespace zuvex::replay {

Move decodeMove(std::string_view line, std::string_view previous) {
    Move m;
    decodeMove(line, previous, m);
    return m;
}

void decodeMove(std::string_view line, std::string_view previous, Move& m) {
    const score::MoveToken token = score::readMoveToken(line);
    const score::MoveToken before = score::readMoveToken(previous);
    m.line.assign(line);
    m.seat = token.player;
    m.letter = token.letter;
    m.action = token.action;
    m.tile.assign(token.tile);
    m.tile2.assign(token.tile2);
    m.shortForm = m.action == MoveAction::Pon && line.size() <= 3;
    m.listEnd = line.size() >= 5 && line.find("[END]") != std::string_view::npos;
    m.afterRiichi = before.letter == 'R';
    m.fromSeat = 0;
    m.calledTile.clear();
    m.selfDrawn = false;

    switch (m.action) {
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
        m.fromSeat = score::discardTakenFrom(token, before);
        if (m.fromSeat != 0)
            m.calledTile.assign(before.tile);
        break;
    case MoveAction::Win:
        m.selfDrawn = before.player == m.seat;
        if (!m.selfDrawn && before.player != 0) {
            m.fromSeat = before.player;
            m.calledTile.assign(before.tile);
        }
        break;
    default:
        break;
    }
}

std::vector<Move> decodeMoves(const MoveList& moves) {
    std::vector<Move> out;
    out.reserve(moves.lines.size());
    for (int i = 0; i < moves.count(); ++i)
        out.push_back(decodeMove(moves.line(i), moves.line(i - 1)));
    return out;
}

} // namespace zuvex::replay
