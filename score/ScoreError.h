#pragma once
// The failure of a score-library command: an input/output error, a conversion error, a refused
// request. The message is Shift-JIS (CP932) bytes, like every text of the library; plain ASCII
// messages are valid CP932. Messages never name the file: the caller knows which one it passed.
#include <stdexcept>
#include <string>

namespace zuvex::score {

class ScoreError : public std::runtime_error {
public:
    explicit ScoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zuvex::score
