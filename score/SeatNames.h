#pragma once
// Players' names for a game whose player line is missing, or for hands outside any game: taken
// from the hand headers, each name placed at the seat the hand's moves show it in.
#include <array>
#include <string>
#include <vector>

namespace zuvex::score {

// Fills the empty entries of names (entry n-1 for player n, stored as the name and one blank, as
// the player line would store it) from one hand record (its lines as the hand view holds them)
// of a game of playerCount players. A name already placed, or a seat already named, stays.
//   - The winner's seat (the player of the record's last "A" move) gets the name that gained
//     most in the header, the first of equals.
//   - On a win by discard (the move before the first "A" is another player's discard or kan),
//     the discarder's seat gets the name that lost most, the first of equals.
//   - A header that names every player lists the others in seat order (writers list them in
//     seat order, some with the winner put first): the names not placed yet fill the seats not
//     named yet, in order.
void nameSeatsFromHeader(std::array<std::string, 4>& names, const std::vector<std::string>& record,
                         int playerCount);

} // namespace zuvex::score
