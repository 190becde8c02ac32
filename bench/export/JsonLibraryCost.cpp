// bench_export_json FILE [THREADS]: what nlohmann-json alone costs on the output of
// `zuvex-cli export --all` (FILE, one game object a line), with every other part of the export
// taken as free. Each game's object is parsed outside the timing, then timed: built again value
// by value as the export builds it (push_back onto arrays, keys onto objects), dumped, and
// destroyed. Prints the CPU seconds of each step and their sum divided by THREADS (default 2, the
// cores the export runs on): the least wall time any export building its JSON with the library can
// take.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

ordered_json rebuild(const ordered_json& j) {
    if (j.is_array()) {
        ordered_json a = ordered_json::array();
        for (const auto& e : j)
            a.push_back(rebuild(e));
        return a;
    }
    if (j.is_object()) {
        ordered_json o = ordered_json::object();
        for (const auto& [k, v] : j.items())
            o[k] = rebuild(v);
        return o;
    }
    return j;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_export_json FILE [THREADS]\n");
        return 2;
    }
    const int threads = argc == 3 ? std::stoi(argv[2]) : 2;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench_export_json: cannot read %s\n", argv[1]);
        return 1;
    }
    double build = 0, dump = 0, destroy = 0;
    std::size_t games = 0, bytes = 0;
    std::string line;
    while (std::getline(in, line)) {
        const auto parsed = ordered_json::parse(line);
        const auto t0 = Clock::now();
        auto game = rebuild(parsed);
        const auto t1 = Clock::now();
        bytes += game.dump().size() + 1;
        const auto t2 = Clock::now();
        game = nullptr;
        const auto t3 = Clock::now();
        build += seconds(t0, t1);
        dump += seconds(t1, t2);
        destroy += seconds(t2, t3);
        ++games;
    }
    const double cpu = build + dump + destroy;
    std::printf("games: %zu  bytes: %zu  build: %.3fs  dump: %.3fs  destroy: %.3fs  "
                "library CPU: %.3fs  on %d threads: %.3fs\n",
                games, bytes, build, dump, destroy, cpu, threads, cpu / threads);
    return 0;
}
