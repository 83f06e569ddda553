// How long reading a pattern takes: a small own point file and the largest NSMA file (3601 points).
#include <benchmark/benchmark.h>
#include <memory>

#include "files/PatternReader.h"
#include "platform/CollectingPlatform.h"

namespace {

void ReadPattern(benchmark::State& state, const char* name) {
    const std::string path = std::string(ZORODOD_FIXTURES) + "/patterns/" + name;
    auto store = std::make_unique<zorodod::PatternStore>();
    zorodod::CollectingPlatform platform;
    for (auto _ : state) {
        std::string status = "notOK";
        auto result = zorodod::LoadPatternFile(*store, platform, status, "DiagA", path);
        benchmark::DoNotOptimize(result);
    }
}

} // namespace

BENCHMARK_CAPTURE(ReadPattern, point_file, "quadrants.hor");
BENCHMARK_CAPTURE(ReadPattern, nsma_3601_points, "nsma3601.pat");
BENCHMARK_CAPTURE(ReadPattern, nsma_73_points, "nsma73.pat");
