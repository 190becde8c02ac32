#include "replay/MoveDecoder.h"

namespace zuvex::replay {

namespace {

int seatOf(std::string_view line) {
    return (!line.empty() && line[0] >= '1' && line[0] <= '4') ? line[0] - '0' : 0;
}

char letterOf(std::string_view line) {
    return line.size() >= 2 ? line[1] : '\0';
}

// The two-byte field at 0-based byte offset at; empty when the line is too short for it.
std::string_view fieldAt(std::string_view line, std::size_t at) {
    return line.size() >= at + 2 ? line.substr(at, 2) : std::string_view{};
}

MoveAction actionOf(char letter) {
    switch (letter) {
    case 'G':
        return MoveAction::Draw;
    case 'd':
        return MoveAction::Discard;
    case 'D':
        return MoveAction::DiscardDrawn;
    case 'N':
        return MoveAction::Pon;
    case 'C':
        return MoveAction::Chi;
    case 'K':
        return MoveAction::Kan;
    case 'R':
        return MoveAction::Riichi;
    case 'A':
        return MoveAction::Win;
    case 'E':
        return MoveAction::End;
    default:
        return MoveAction::Other;
    }
}

} // namespace

Move decodeMove(std::string_view line, std::string_view previous) {
    Move m;
    m.line.assign(line);
    m.seat = seatOf(line);
    m.letter = letterOf(line);
    m.action = actionOf(m.letter);
    m.tile.assign(fieldAt(line, 2));
    m.tile2.assign(fieldAt(line, 4));
    m.shortForm = m.action == MoveAction::Pon && line.size() <= 3;
    m.listEnd = line.find("[END]") != std::string_view::npos;
    m.afterRiichi = letterOf(previous) == 'R';

    const int b = seatOf(previous);
    const char pa = letterOf(previous);
    const std::string_view c = fieldAt(previous, 2);
    switch (m.action) {
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
        if (b != 0 && b != m.seat && (pa == 'd' || pa == 'D') && c.size() == 2) {
            m.fromSeat = b;
            m.calledTile.assign(c);
        }
        break;
    case MoveAction::Win:
        m.selfDrawn = b == m.seat;
        if (!m.selfDrawn && b != 0) {
            m.fromSeat = b;
            m.calledTile.assign(c);
        }
        break;
    default:
        break;
    }
    return m;
}

std::vector<Move> decodeMoves(const MoveList& moves) {
    std::vector<Move> out;
    out.reserve(moves.lines.size());
    for (int i = 0; i < moves.count(); ++i)
        out.push_back(decodeMove(moves.line(i), moves.line(i - 1)));
    return out;
}

} // namespace zuvex::replay
