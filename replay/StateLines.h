#pragma once
// The replay state as text lines, one field a line: what `zuvex-cli trace` prints and what its
// tests expect from an engine run in process. Texts stay Shift-JIS bytes.
#include <string>
#include <vector>

namespace zuvex::replay {

class ReplayEngine;

// "moves:" and the move lines, "tumono: N", for seats 1..4 "tehai s: …", "furo s: …",
// "sutemark s: …" and "sutecount s: N", then "riichi: …", "dora: …", "ura: …", "doracount: N".
std::vector<std::string> stateLines(const ReplayEngine& engine, int nextMove);

} // namespace zuvex::replay
