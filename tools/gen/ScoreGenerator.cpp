#include "tools/gen/ScoreGenerator.h"

#include <sstream>
#include <stdexcept>

namespace zuvex::gen {

std::string generateScoreText(const GeneratorOptions& options) {
    std::ostringstream out;
    writeScoreText(options, out);
    return out.str();
}

std::int64_t writeScoreText(const GeneratorOptions&, std::ostream&, const GameCallback&) {
    throw std::runtime_error("score generator: not built yet");
}

std::int64_t writeScoreText(const GeneratorOptions&, std::FILE*, const GameCallback&) {
    throw std::runtime_error("score generator: not built yet");
}

} // namespace zuvex::gen
