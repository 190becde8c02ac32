#include "replay/StateLines.h"

#include "replay/ReplayEngine.h"

namespace zuvex::replay {

std::vector<std::string> stateLines(const ReplayEngine& engine, int nextMove) {
    std::vector<std::string> v{"moves:"};
    v.insert(v.end(), engine.moves().lines.begin(), engine.moves().lines.end());
    const auto& st = engine.state();
    v.push_back("tumono: " + std::to_string(nextMove));
    for (int s = 1; s <= 4; ++s) {
        const std::string n = std::to_string(s);
        v.push_back("tehai " + n + ": " + st.concealed[s]);
        v.push_back("furo " + n + ": " + st.melds[s]);
        v.push_back("sutemark " + n + ": " + st.discardMarks[s]);
        v.push_back("sutecount " + n + ": " + std::to_string(st.rows.discardCount[s]));
    }
    v.push_back("riichi: " + st.riichiText);
    v.push_back("dora: " + st.doraText);
    v.push_back("ura: " + st.uraDoraText);
    v.push_back("doracount: " + std::to_string(st.doraShown));
    return v;
}

} // namespace zuvex::replay
