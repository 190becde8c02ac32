/*
 * Turns move tokens into moves along two paths that share callSource: decodeMove reads a line and
 * the line before it into owned texts, while TokenDecoder remembers its last token and hands out
 * views. Tokens must therefore reach one decoder in hand order.
 */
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
    // "2N" has two bytes, and a third byte alone is only half a tile code, so up to three bytes
    // means no tiles were written.
    m.shortForm = m.action == MoveAction::Pon && line.size() <= 3;
    m.listEnd = line.size() >= 5 && line.find("[END]") != std::string_view::npos;
    m.afterRiichi = before.letter == 'R';
    const CallSource source = callSource(token, before);
    m.fromSeat = source.fromSeat;
    m.calledTile.assign(source.calledCode);
    m.selfDrawn = source.selfDrawn;
}

void TokenDecoder::nextOther(std::string_view token, TokenMove& out) {
    TileMove& m = out.move;
    score::MoveToken t = score::readMoveToken(token);
    // A player digit the game has no player for is nobody's, as moveLineOf writes it ("0").
    if (t.player > playerCount_)
        t.player = 0;
    m.action = t.action;
    m.seat = t.player;
    // Only the tiles the action reads.
    m.tile = t.action == MoveAction::Other ? kNoTile : tileOrNone(t.tile);
    m.tile2 =
        t.action == MoveAction::Pon || t.action == MoveAction::Chi ? tileOrNone(t.tile2) : kNoTile;
    m.shortForm = t.action == MoveAction::Pon && token.size() <= 3;
    out.listEnd = token.size() >= 5 && token.find("[END]") != std::string_view::npos;
    out.afterRiichi = before_.letter == 'R';
    const CallSource source = callSource(t, before_);
    m.fromSeat = source.fromSeat;
    out.calledCode = source.calledCode;
    out.selfDrawn = source.selfDrawn;
    m.calledTile = source.calledCode.empty() ? kNoTile : tileOrNone(source.calledCode);
    // Stored only after callSource has read the old token. The player is already zeroed, so a
    // discard by player 4 in a three-player game is nobody's for the next token. The tiles are
    // views: the token's text must outlive the next call.
    before_ = t;
}

std::vector<Move> decodeMoves(const MoveList& moves) {
    std::vector<Move> out;
    out.reserve(moves.lines.size());
    // At i = 0 line(-1) is an empty text, so the first move has nothing before it.
    for (int i = 0; i < moves.count(); ++i)
        out.push_back(decodeMove(moves.line(i), moves.line(i - 1)));
    return out;
}

} // namespace zuvex::replay
