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
        TileMove& m = out.move;
        // Nearly every token is a draw or a discard of a player of the game, written in four
        // bytes ("1G5p", "3d東"): what the general reading below gives it, with nothing else read.
        if (token.size() == 4) {
            const int player = token[0] - '0';
            const char letter = token[1];
            const MoveAction action =
                score::detail::kActionOfLetter[static_cast<unsigned char>(letter)];
            if (player >= 1 && player <= playerCount_ &&
                (action == MoveAction::Draw || action == MoveAction::Discard ||
                 action == MoveAction::DiscardDrawn)) {
                const std::string_view tile = token.substr(2);
                m.action = action;
                m.seat = player;
                m.tile = tileOrNone(tile);
                m.tile2 = kNoTile;
                m.shortForm = false;
                m.fromSeat = 0;
                m.calledTile = kNoTile;
                out.calledCode = {};
                out.listEnd = false;
                out.afterRiichi = before_.letter == 'R';
                out.selfDrawn = false;
                before_.player = player;
                before_.letter = letter;
                before_.action = action;
                before_.tile = tile;
                before_.tile2 = {};
                return;
            }
        }
        nextOther(token, out);
    }

private:
    // Every other token, read in full.
    void nextOther(std::string_view token, TokenMove& out);

    int playerCount_;
    score::MoveToken before_; // the token before, its player seated as above
};

// Every line of moves, index for index.
std::vector<Move> decodeMoves(const MoveList& moves);

} // namespace zuvex::replay
