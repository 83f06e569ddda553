// Every parser stays linear in its input: the create command's points (200 000 lines that only
// refresh the last value) and the import of a maker's file padded to many thousand lines.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>

#include "cli/CommandLine.h"
#include "files/import/PatternImport.h"
#include "text/SafeSave.h"

namespace {

void CreateFromManyLines(benchmark::State& state) {
    std::string points = "0 1\n";
    for (int i = 0; i < state.range(0); ++i) points += i % 2 ? "10 0.5\n" : "10 0.25\n";
    std::string out = (std::filesystem::temp_directory_path() / "zorodod_bench_create.hor").string();
    for (auto _ : state) {
        std::istringstream in(points);
        std::ostringstream o, e;
        benchmark::DoNotOptimize(
            zorodod::RunCommandLine({"create", "--type", "horizontal", "-", "-o", out, "--force"}, in, o, e));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CreateFromManyLines)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

void ImportManyLines(benchmark::State& state) {
    std::string msi;
    zorodod::ReadWholeFile(std::string(ZORODOD_FIXTURES) + "/real/msi_Linki_Kabarga_2400.msi", msi);
    std::string padded = msi.substr(0, msi.find("HORIZONTAL"));
    for (int i = 0; i < state.range(0); ++i) padded += "COMMENT line " + std::to_string(i) + "\r\n";
    padded += msi.substr(msi.find("HORIZONTAL"));
    for (auto _ : state) benchmark::DoNotOptimize(zorodod::ReadImport(padded));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImportManyLines)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
