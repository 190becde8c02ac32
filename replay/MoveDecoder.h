#pragma once
// Decodes the lines of a move list into typed moves (Move.h), reading each line as the score
// layer reads a move token (score/MoveToken.h). Each move is decoded from its own line and the
// line before it (a call takes that line's discard), nothing else: the hands are not read, so a
// kan's kind is left to the hand rules (the hand model's transition tells it after the play).
#include "replay/Move.h"
#include "replay/MoveList.h"
#include "replay/SeatHand.h"

#include <string_view>
#include <vector>

namespace zuvex::replay {

// The move of line given the line before it (empty for the first line).
Move decodeMove(std::string_view line, std::string_view previous);
// The same into m, every field written: a reader that decodes move after move into one Move
// keeps its texts' room instead of making new ones.
void decodeMove(std::string_view line, std::string_view previous, Move& m);

// Where a call or a win takes its tile from, read from its token and the token before it: the one
// rule of both decoders (decodeMove and TokenDecoder). N, C, K: the player of the token before
// when that token is another player's discard with a tile (score::discardTakenFrom), and its
// tile. A: self-drawn when the token before is the same player's; else that token's player and
// tile, when it has a player.
struct CallSource {
    int fromSeat = 0;            // Move::fromSeat
    std::string_view calledCode; // Move::calledTile as written (a view into before's token)
    bool selfDrawn = false;      // Move::selfDrawn
};
inline CallSource callSource(const score::MoveToken& token, const score::MoveToken& before) {
    CallSource s;
    switch (token.action) {
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
        s.fromSeat = score::discardTakenFrom(token, before);
        if (s.fromSeat != 0)
            s.calledCode = before.tile;
        break;
    case MoveAction::Win:
        s.selfDrawn = before.player == token.player;
        if (!s.selfDrawn && before.player != 0) {
            s.fromSeat = before.player;
            s.calledCode = before.tile;
        }
        break;
    default:
        break;
    }
    return s;
}

// A move token of a hand (score::moveTokens) read straight into the rules' move, as decodeMove
// reads the token's move line (MoveListBuilder.h) after the line of the token before it, without
// making that line: the seat is the player number, 0 for a player a game of playerCount players
// does not have.
struct TokenMove {
    TileMove move;               // seat, action, tiles; fromSeat as Move::fromSeat (also for A)
    std::string_view calledCode; // Move::calledTile as written
    bool listEnd = false;        // Move::listEnd
    bool afterRiichi = false;    // Move::afterRiichi
    bool selfDrawn = false;      // Move::selfDrawn
};

// Decodes the tokens of one hand in their order, each read once: the token before is kept as
// read, not read again. For a reader that plays every token of a file once (the export).
class TokenDecoder {
public:
    explicit TokenDecoder(int playerCount) : playerCount_(playerCount) {}

    // The next token's move into out, every field written.
    void next(std::string_view token, TokenMove& out) {
        score::MoveToken t = score::readMoveToken(token);
        // A player digit the game has no player for is nobody's, as moveLineOf writes it ("0").
        if (t.player > playerCount_)
            t.player = 0;
        TileMove& m = out.move;
        m.action = t.action;
        m.seat = t.player;
        // Only the tiles the action reads: most tokens are draws and discards.
        m.tile = t.action == MoveAction::Other ? kNoTile : tileOrNone(t.tile);
        m.tile2 = t.action == MoveAction::Pon || t.action == MoveAction::Chi ? tileOrNone(t.tile2)
                                                                             : kNoTile;
        m.shortForm = t.action == MoveAction::Pon && token.size() <= 3;
        out.listEnd = token.size() >= 5 && token.find("[END]") != std::string_view::npos;
        out.afterRiichi = before_.letter == 'R';
        const CallSource source = callSource(t, before_);
        m.fromSeat = source.fromSeat;
        out.calledCode = source.calledCode;
        out.selfDrawn = source.selfDrawn;
        m.calledTile = source.calledCode.empty() ? kNoTile : tileOrNone(source.calledCode);
        before_ = t;
    }

private:
    int playerCount_;
    score::MoveToken before_; // the token before, its player seated as above
};

// Every line of moves, index for index.
std::vector<Move> decodeMoves(const MoveList& moves);

} // namespace zuvex::replay
