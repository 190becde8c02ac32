/*
 * Turns a traced hand into a flat record and then into labelled text lines. stateRecord takes the
 * move lines and the riichi declarations from the model's move list, and the rest from the model's
 * state and a scene built from it. Game seats become places around the front seat while the record
 * is filled, so stateLines needs no seat rotation and only prints the fields in a fixed order.
 */
#include "table/StateLines.h"

#include "table/SceneBuilder.h"
#include "table/SeatPlaces.h"

namespace zuvex::table {

namespace {

// Any mark besides these three gives '0', so each discard adds exactly one character and its
// position in the marks is its index among the seat's discards.
char claimLetter(replay::ClaimMark mark) {
    switch (mark) {
    case replay::ClaimMark::Pon:
        return 'N';
    case replay::ClaimMark::Chi:
        return 'C';
    case replay::ClaimMark::Kan:
        return 'K';
    default:
        return '0';
    }
}

} // namespace

StateRecord stateRecord(const replay::HandModel& model, int front) {
    const replay::HandState& state = model.state();
    const int seats = state.seatCount;
    StateRecord r;
    // A move line's seat digit is the game seat's digit (the model's list is built with front 0).
    const auto placed = [&](std::string line) {
        // A line that is empty or does not start with a seat digit passes through unchanged.
        const auto seat = line.empty() ? std::nullopt : replay::seatFromDigit(line[0], seats == 3);
        if (seat)
            line[0] = static_cast<char>('0' + placeOf(*seat, front, seats));
        return line;
    };
    for (const replay::Move& m : model.moves())
        r.moves.push_back(placed(m.line));

    // Where each seat's riichi declarations fell among its discards, read off the moves played.
    std::array<std::vector<std::size_t>, 4> riichiAfter; // discards made before each one
    std::array<std::size_t, 4> discards{};
    // Only the moves played so far count, so stepping back drops later riichis, whereas r.moves
    // above holds the whole list.
    for (int i = 0; i < model.played(); ++i) {
        const replay::Move& m = model.moves()[static_cast<std::size_t>(i)];
        if (m.seat < 1 || m.seat > seats)
            continue;
        const auto s = static_cast<std::size_t>(m.seat - 1);
        if (m.isDiscard())
            ++discards[s];
        else if (m.action == replay::MoveAction::Riichi) {
            // Stores how many discards the seat had made by then: 0 when it declares before its
            // first one.
            riichiAfter[s].push_back(discards[s]);
            r.riichi += placed(m.line.substr(0, 2));
        }
    }

    TableOptions options;
    options.front = front;
    const Scene scene = buildScene(state, options);
    for (const SceneDiscard& d : scene.discards)
        ++r.discardCount[static_cast<std::size_t>(d.seat)];
    // With three seats, place 4 is not visited here and its texts stay empty.
    for (int s = 0; s < seats; ++s) {
        const auto place = static_cast<std::size_t>(placeOf(replay::Seat{s}, front, seats));
        r.hand[place] = scene.handText[place];
        r.melds[place] = scene.meldText[place];
        std::string marks;
        for (const replay::Discard& d : state.seats[static_cast<std::size_t>(s)].discards)
            marks += claimLetter(d.claimed);
        // A declaration marks the seat's newest mark, or writes one when there is none yet.
        std::size_t written = 0; // marks written ahead of the discards
        for (const std::size_t before : riichiAfter[static_cast<std::size_t>(s)]) {
            // Each 'R' put in front shifts the discards by one, which written makes up for. With
            // marks "000" and declarations after 0 and 2 discards, the first gives "R000"; the
            // second has newest = 2 + 1 = 3 and gives "R0R0". A count past the end of the marks
            // changes nothing.
            const std::size_t newest = before + written;
            if (newest == 0) {
                marks.insert(marks.begin(), 'R');
                ++written;
            } else if (newest <= marks.size()) {
                marks[newest - 1] = 'R';
            }
        }
        r.discardMarks[place] = marks;
    }
    r.dora = replay::textOf(state.dora);
    r.ura = replay::textOf(state.ura);
    r.doraShown = state.doraShown;
    return r;
}

// Writes all four places even for a three-player hand, so the number of lines depends on the move
// list alone.
std::vector<std::string> stateLines(const StateRecord& r, int nextMove) {
    std::vector<std::string> v{"moves:"};
    v.insert(v.end(), r.moves.begin(), r.moves.end());
    v.push_back("tumono: " + std::to_string(nextMove));
    for (std::size_t s = 1; s <= 4; ++s) {
        const std::string n = std::to_string(s);
        v.push_back("tehai " + n + ": " + r.hand[s]);
        v.push_back("furo " + n + ": " + r.melds[s]);
        v.push_back("sutemark " + n + ": " + r.discardMarks[s]);
        v.push_back("sutecount " + n + ": " + std::to_string(r.discardCount[s]));
    }
    v.push_back("riichi: " + r.riichi);
    v.push_back("dora: " + r.dora);
    v.push_back("ura: " + r.ura);
    v.push_back("doracount: " + std::to_string(r.doraShown));
    return v;
}

} // namespace zuvex::table
