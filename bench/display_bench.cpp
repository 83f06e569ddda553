// The work behind what a user waits for: a redraw of the display window's chart onto its image
// after an option click, the readout under the pointer, the three parameters, an EDX file with 72
// elevation cuts, and a printed diagram made into a PDF through the printer path.
#include <benchmark/benchmark.h>
#include <memory>

#include "display/DisplayState.h"
#include "display/PatternParameters.h"
#include "files/EdxExport.h"
#include "files/SlotOpening.h"
#include "platform/CollectingPlatform.h"
#include "print/PrintedSheets.h"
#include "qt/ChartExport.h"
#include "qt/PainterSurface.h"

namespace {

using namespace zorodod;

const std::string kHorizontal = std::string(ZORODOD_EXAMPLES) + "/painel_setorial.hor";
const std::string kVertical = std::string(ZORODOD_EXAMPLES) + "/arranjo_4_dipolos.ver";

// The two examples in slots A and B (a horizontal and a vertical cut), with the display window's
// state on the window's own chart image.
struct Session {
    std::unique_ptr<PatternStore> store = std::make_unique<PatternStore>();
    CollectingPlatform platform;
    ChartImage chart{kClientWidthMm, kClientHeightMm, 1.0};
    std::unique_ptr<DisplayState> state;

    Session() {
        OpenPatternIntoSlot(*store, platform, kSlotA, kHorizontal);
        OpenPatternIntoSlot(*store, platform, kSlotB, kVertical);
        state = std::make_unique<DisplayState>(*store, platform, chart.Surface(), kHorizontal, kVertical);
        state->Load();
        state->Select(DisplayOption::SlotsAB);
    }
};

// One click that redraws: the scale (or the view option) toggled between two values, each a redraw.
void Redraw(benchmark::State& bench, DisplayOption format, DisplayOption scale, DisplayOption view) {
    Session session;
    DisplayState& state = *session.state;
    state.Select(format);
    if (view == DisplayOption::Magnifier) state.TypeMagnifierAngle("30");
    if (view == DisplayOption::Offset) state.TypeOffsetAngle("45");
    if (view != DisplayOption::SlotsAB) state.Select(view);
    DisplayOption other = scale == DisplayOption::OneDb ? DisplayOption::ThreeDb : DisplayOption::OneDb;
    bool flip = false;
    for (auto _ : bench) {
        state.Select(flip ? other : scale);
        flip = !flip;
    }
}

BENCHMARK_CAPTURE(Redraw, polar_1db_a_b, DisplayOption::Polar, DisplayOption::OneDb, DisplayOption::SlotsAB);
BENCHMARK_CAPTURE(Redraw, rectangular_3db, DisplayOption::Rectangular, DisplayOption::ThreeDb, DisplayOption::SlotsAB);
BENCHMARK_CAPTURE(Redraw, magnifier, DisplayOption::Rectangular, DisplayOption::OneDb, DisplayOption::Magnifier);
BENCHMARK_CAPTURE(Redraw, offset, DisplayOption::Polar, DisplayOption::OneDb, DisplayOption::Offset);

void Readout(benchmark::State& bench) {
    Session session;
    session.state->Select(DisplayOption::Polar);
    double x = 40;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(session.state->MouseMove(x, 60));
        x = x < 120 ? x + 0.7 : 40;
    }
}
BENCHMARK(Readout);

void Parameters(benchmark::State& bench) {
    Session session;
    const SampleGrid& norm = session.store->NormSamples;
    for (auto _ : bench) {
        Peak peak = FindPeak(norm, kSlotA);
        BeamWidth beam = FindBeamWidth(norm, kSlotA, peak);
        benchmark::DoNotOptimize(ComputeFrontToBack(norm, kSlotA, peak, beam.found));
        benchmark::DoNotOptimize(Directivity(norm, kSlotA, kSlotB, 1, 1));
    }
}
BENCHMARK(Parameters);

void EdxWith72Cuts(benchmark::State& bench) {
    Session session;
    PatternStore& store = *session.store;
    store.PairState = ComputePairState(store, kHorizontal, kVertical);
    EdxConversion edx(store, session.platform);
    edx.Prepare(store.PairState, kHorizontal, kVertical);
    edx.Choose(EdxSource::Pair);
    edx.ChooseCuts(72);
    edx.Description = "Painel";
    edx.GainText = "15.5";
    for (auto _ : bench) benchmark::DoNotOptimize(edx.FileBytes());
}
BENCHMARK(EdxWith72Cuts);

void PrintedDiagramToPdf(benchmark::State& bench) {
    EnsureGuiApplication();
    Session session;
    session.state->Select(DisplayOption::Polar);
    struct PrintInputs inputs = session.state->PrintInputs();
    for (auto _ : bench) {
        std::string pdf = PrintSheetToPdf([&](PrintDocument& document) {
            return PrintDiagram(document.Surface(), session.platform, *session.store, inputs);
        });
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(PrintedDiagramToPdf)->Unit(benchmark::kMillisecond);

} // namespace
