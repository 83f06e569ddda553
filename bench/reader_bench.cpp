// How long reading a pattern takes, beside a raw read of the same bytes: the own point file, an
// NSMA file of 361 points, and the largest NSMA file (3601 points).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "files/PatternReader.h"
#include "platform/CollectingPlatform.h"
#include "text/SafeSave.h"

namespace {

// A point file with one point a degree, written once beside the other temporary files.
std::string OwnPointFile() {
    static const std::string path = [] {
        std::string text = "Vidavuz1.0\r\ncriahorizontal\r\n";
        for (int angle = 0; angle <= 360; ++angle)
            text += std::to_string(angle) + "\r\n" + std::to_string(0.5 + 0.5 * ((angle * 37) % 100) / 100.0) + "\r\n";
        text += "\r\n\r\n";
        for (int field = 1; field <= 9; ++field) text += "campo " + std::to_string(field) + "\r\n";
        std::string file = (std::filesystem::temp_directory_path() / "zorodod_bench_own361.hor").string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

std::string Fixture(const char* name) {
    return std::string(name) == "own361" ? OwnPointFile() : std::string(ZORODOD_FIXTURES) + "/patterns/" + name;
}

void ReadPattern(benchmark::State& state, const char* name) {
    const std::string path = Fixture(name);
    auto store = std::make_unique<zorodod::PatternStore>();
    zorodod::CollectingPlatform platform;
    for (auto _ : state) {
        bool status = false;
        auto result = zorodod::LoadPatternFile(*store, platform, status, zorodod::kSlotA, path);
        benchmark::DoNotOptimize(result);
    }
}

// Opening the file and reading its bytes into memory as the reader does, nothing more: the floor
// under the reader.
void RawRead(benchmark::State& state, const char* name) {
    const std::string path = Fixture(name);
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(zorodod::ReadWholeFile(path, bytes));
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK_CAPTURE(ReadPattern, own_361_points, "own361");
BENCHMARK_CAPTURE(RawRead, own_361_points, "own361");
BENCHMARK_CAPTURE(ReadPattern, nsma_361_points, "nsma361_ascending.pat");
BENCHMARK_CAPTURE(RawRead, nsma_361_points, "nsma361_ascending.pat");
BENCHMARK_CAPTURE(ReadPattern, nsma_3601_points, "nsma3601.pat");
BENCHMARK_CAPTURE(RawRead, nsma_3601_points, "nsma3601.pat");
