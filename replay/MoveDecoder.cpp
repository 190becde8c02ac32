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
    const CallSource source = callSource(token, before);
    m.fromSeat = source.fromSeat;
    m.calledTile.assign(source.calledCode);
    m.selfDrawn = source.selfDrawn;
}

std::vector<Move> decodeMoves(const MoveList& moves) {
    std::vector<Move> out;
    out.reserve(moves.lines.size());
    for (int i = 0; i < moves.count(); ++i)
        out.push_back(decodeMove(moves.line(i), moves.line(i - 1)));
    return out;
}

} // namespace zuvex::replay
