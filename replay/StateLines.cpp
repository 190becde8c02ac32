#include "replay/StateLines.h"

#include "replay/ReplayEngine.h"

namespace zuvex::replay {

std::vector<std::string> stateLines(const ReplayEngine& engine, int tumoNo) {
    std::vector<std::string> v{"moves:"};
    v.insert(v.end(), engine.moves().lines.begin(), engine.moves().lines.end());
    const auto& st = engine.state();
    v.push_back("tumono: " + std::to_string(tumoNo));
    for (int s = 1; s <= 4; ++s) {
        const std::string n = std::to_string(s);
        v.push_back("tehai " + n + ": " + st.Tehai[s]);
        v.push_back("furo " + n + ": " + st.Furo[s]);
        v.push_back("sutemark " + n + ": " + st.SuteMark[s]);
        v.push_back("sutecount " + n + ": " + std::to_string(st.rows.SuteCount[s]));
    }
    v.push_back("riichi: " + st.RiichiText);
    v.push_back("dora: " + st.DoraText);
    v.push_back("ura: " + st.UraText);
    v.push_back("doracount: " + std::to_string(st.DoraCount));
    return v;
}

} // namespace zuvex::replay
