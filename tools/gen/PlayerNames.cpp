/*
 * Supplies player names from a fixed pool, converted once to code page 932 and kept for later
 * calls. The pick method draws from the pool at random and rejects names that could be confused
 * with one already chosen.
 */
#include "tools/gen/PlayerNames.h"

#include "tools/gen/Cp932.h"

namespace zuvex::gen {

namespace {

std::array<std::string, 32> makePool() {
    const char* names[] = {
        "さくら",   "たけし",   "みどり",     "ゆうき",   "麻雀太郎",  "雀鬼見習い", "ねこまる",
        "北斗",     "白虎",     "青龍",       "はるか",   "こたつ猫",  "うさぎ",     "鳴き虫",
        "牌の音",   "しろくま", "tomo",       "kaz_88",   "Mahjonger", "nekomata",   "ace2000",
        "ぷよ2号",  "Ｋ太郎",   "ケン-X",     "麻雀king", "たまTama",  "①番手",      "まったり",
        "三色同順", "ヨシオ",   "リンシャン", "ちゅん"};
    std::array<std::string, 32> pool;
    // The loop runs over the pool's size, so the list must hold at least 32 names.
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i] = toCp932(names[i]);
    return pool;
}

} // namespace

const std::array<std::string, 32>& PlayerNames::pool() {
    static const std::array<std::string, 32> names = makePool();
    return names;
}

std::array<std::string, 4> PlayerNames::pick(Random& random, int count) {
    const auto& names = pool();
    std::array<std::string, 4> picked;
    int n = 0;
    while (n < count) {
        // The added blank makes a name clash when it equals another or is its ending: "ab " occurs
        // in "kab ", but not in "abc ". Count must not exceed 4, and unused places stay empty.
        const std::string candidate = names[random.below(names.size())] + ' ';
        bool clash = false;
        for (int i = 0; i < n && !clash; ++i) {
            const std::string other = picked[i] + ' ';
            clash = other.find(candidate) != std::string::npos ||
                    candidate.find(other) != std::string::npos;
        }
        if (!clash)
            picked[n++] = candidate.substr(0, candidate.size() - 1);
    }
    return picked;
}

} // namespace zuvex::gen
