// Every parser stays linear in its input: the create command's points (200 000 lines that only
// refresh the last value) and the import of a maker's file padded to many thousand lines.
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <new>
#include <sstream>

#include "cli/CommandLine.h"
#include "files/PatternReader.h"
#include "files/import/PatternImport.h"
#include "platform/CollectingPlatform.h"
#include "store/PatternStore.h"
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

// A maker's catalogue of 1000 files: converted to Radio Mobile in one process, beside the import
// of the same files into the program's own.
const std::vector<std::string>& Catalogue() {
    static const std::vector<std::string> files = [] {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / "zorodod_bench_catalogue";
        std::filesystem::create_directories(folder);
        std::string msi;
        zorodod::ReadWholeFile(std::string(ZORODOD_FIXTURES) + "/real/msi_Sinclair_SV460_890.msi", msi);
        std::vector<std::string> names;
        for (int i = 0; i < 1000; ++i) {
            std::string path = (folder / ("antena_" + std::to_string(i) + ".msi")).string();
            zorodod::SaveFileSafelyUnsynced(path, msi);
            names.push_back(path);
        }
        return names;
    }();
    return files;
}

void CatalogueBatch(benchmark::State& state, const char* command) {
    std::vector<std::string> args = {command};
    for (const auto& file : Catalogue()) args.push_back(file);
    std::string out = (std::filesystem::temp_directory_path() / "zorodod_bench_catalogue_out").string();
    if (std::string(command) == "convert") args.insert(args.end(), {"--to", "ant"});
    args.insert(args.end(), {"--out-dir", out, "--force"});
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream o, e;
        benchmark::DoNotOptimize(zorodod::RunCommandLine(args, in, o, e));
    }
}
BENCHMARK_CAPTURE(CatalogueBatch, convert_1000_msi_to_ant, "convert")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CatalogueBatch, import_1000_msi, "import")->Unit(benchmark::kMillisecond);

} // namespace

// ---- Memory at the read cap -----------------------------------------------------------------
// Every allocation of the benchmark program is counted, so that the peak a reader reaches while
// reading an input at the 64 MiB cap shows as bytes of memory per input byte (counter
// "peak_per_input_byte"; the readers keep it within 3).

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void Track(std::size_t grown) {
    std::size_t now = gLive += grown;
    std::size_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {}
}

// The peak of live allocations while `run` runs, above what was live before it.
template <typename Run> std::size_t PeakDuring(Run run) {
    std::size_t before = gLive.load();
    gPeak = before;
    run();
    return gPeak.load() - before;
}

// 64 MiB of the shortest lines a reader must get through.
std::string AtTheCap(const std::string& head, const std::string& line) {
    std::string text = head;
    text.reserve(64u << 20);
    while (text.size() + line.size() <= (64u << 20)) text += line;
    return text;
}

void ReportPeak(benchmark::State& state, std::size_t peak, std::size_t input) {
    state.counters["peak_per_input_byte"] = static_cast<double>(peak) / static_cast<double>(input);
}

void MemoryOfTheImportAtTheCap(benchmark::State& state) {
    std::string input = AtTheCap("NAME Painel\n", "0 0\n");
    for (auto _ : state) {
        std::string bytes = input;
        std::size_t peak = PeakDuring([&] { benchmark::DoNotOptimize(zorodod::ReadImportBytes(std::move(bytes))); });
        ReportPeak(state, peak + input.size(), input.size()); // the bytes handed over count too
    }
}
BENCHMARK(MemoryOfTheImportAtTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

void MemoryOfTheReaderAtTheCap(benchmark::State& state) {
    std::string input = AtTheCap("Vidavuz1.0\r\ncriahorizontal\r\n0\r\n1\r\n360\r\n1\r\n\r\n\r\n", "x\r\n");
    for (auto _ : state) {
        std::size_t peak = PeakDuring([&] {
            auto store = std::make_unique<zorodod::PatternStore>();
            zorodod::CollectingPlatform platform;
            bool status = false;
            benchmark::DoNotOptimize(zorodod::LoadPatternBytes(*store, platform, status, zorodod::kSlotA, input));
        });
        ReportPeak(state, peak + input.size(), input.size());
    }
}
BENCHMARK(MemoryOfTheReaderAtTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

void MemoryOfCreateAtTheCap(benchmark::State& state) {
    std::string input = AtTheCap("0 1\n", "10 0.5\n");
    std::string out = (std::filesystem::temp_directory_path() / "zorodod_bench_create_cap.hor").string();
    for (auto _ : state) {
        std::istringstream in(input);
        std::size_t peak = PeakDuring([&] {
            std::ostringstream o, e;
            benchmark::DoNotOptimize(
                zorodod::RunCommandLine({"create", "--type", "horizontal", "-", "-o", out, "--force"}, in, o, e));
        });
        ReportPeak(state, peak + input.size(), input.size());
    }
}
BENCHMARK(MemoryOfCreateAtTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of `size` bytes that is all fields: a CSV row, and a SPLAT! header line (read as a pair
// through its path).
std::string LongCsv(std::size_t size) {
    std::string text = "0,1";
    text.reserve(size + 32);
    while (text.size() + 2 < size) text += ",1";
    return text + "\n90,0.5\n180,0.25\n";
}
std::string LongSplat(std::size_t size) {
    std::string text = "0";
    text.reserve(size + 32);
    while (text.size() + 2 < size) text += " 1";
    return text + "\n0 1\n90 0.5\n180 0.25\n";
}
std::string SplatFile(const std::string& bytes) {
    std::string path = (std::filesystem::temp_directory_path() / "zorodod_bench_long.az").string();
    zorodod::SaveFileSafelyUnsynced(path, bytes);
    return path;
}

void MemoryOfACsvLineAtTheCap(benchmark::State& state) {
    std::string input = LongCsv((64u << 20) - 64);
    for (auto _ : state) {
        std::string bytes = input;
        std::size_t peak = PeakDuring([&] { benchmark::DoNotOptimize(zorodod::ReadImportBytes(std::move(bytes))); });
        ReportPeak(state, peak + input.size(), input.size());
    }
}
BENCHMARK(MemoryOfACsvLineAtTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

void MemoryOfASplatHeaderAtTheCap(benchmark::State& state) {
    std::string input = LongSplat((64u << 20) - 64);
    std::string path = SplatFile(input);
    for (auto _ : state) {
        std::size_t peak = PeakDuring([&] { benchmark::DoNotOptimize(zorodod::ReadImportFile(path)); });
        ReportPeak(state, peak, input.size()); // the file's bytes are read inside
    }
}
BENCHMARK(MemoryOfASplatHeaderAtTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same lines at 1, 4 and 16 MiB: the time grows as the input does.
void CsvLongLine(benchmark::State& state) {
    std::string input = LongCsv(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(zorodod::ReadImport(input));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CsvLongLine)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void SplatLongHeader(benchmark::State& state) {
    std::string path = SplatFile(LongSplat(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(zorodod::ReadImportFile(path));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SplatLongHeader)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Track(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (p) gLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
