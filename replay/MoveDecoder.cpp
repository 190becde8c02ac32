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

namespace {

// The token's fields with its player digit read as moveLineOf reads it.
score::MoveToken seatedToken(std::string_view token, int playerCount) {
    score::MoveToken t = score::readMoveToken(token);
    if (t.player > playerCount)
        t.player = 0;
    return t;
}

} // namespace

void decodeToken(std::string_view token, std::string_view previous, int playerCount,
                 TokenMove& out) {
    const score::MoveToken t = seatedToken(token, playerCount);
    const score::MoveToken before = seatedToken(previous, playerCount);
    TileMove& m = out.move;
    m.action = t.action;
    m.seat = t.player;
    // Only the tiles the action reads: most tokens are draws and discards.
    m.tile = t.action == MoveAction::Other ? kNoTile : tileOrNone(t.tile);
    m.tile2 =
        t.action == MoveAction::Pon || t.action == MoveAction::Chi ? tileOrNone(t.tile2) : kNoTile;
    m.shortForm = m.action == MoveAction::Pon && token.size() <= 3;
    m.fromSeat = 0;
    m.calledTile = kNoTile;
    out.calledCode = {};
    out.listEnd = token.size() >= 5 && token.find("[END]") != std::string_view::npos;
    out.afterRiichi = before.letter == 'R';
    out.selfDrawn = false;
    switch (m.action) {
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
        m.fromSeat = score::discardTakenFrom(t, before);
        if (m.fromSeat != 0)
            out.calledCode = before.tile;
        break;
    case MoveAction::Win:
        out.selfDrawn = before.player == m.seat;
        if (!out.selfDrawn && before.player != 0) {
            m.fromSeat = before.player;
            out.calledCode = before.tile;
        }
        break;
    default:
        break;
    }
    if (!out.calledCode.empty())
        m.calledTile = tileOrNone(out.calledCode);
}

std::vector<Move> decodeMoves(const MoveList& moves) {
    std::vector<Move> out;
    out.reserve(moves.lines.size());
    for (int i = 0; i < moves.count(); ++i)
        out.push_back(decodeMove(moves.line(i), moves.line(i - 1)));
    return out;
}

} // namespace zuvex::replay
