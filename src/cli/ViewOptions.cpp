/*
 * Drives a DisplayState the same way the display window's clicks would, for the commands that
 * share these options. It opens the command-line slots, loads the state, and selects in a fixed
 * order: diagram, format, scale, then either the offset or the magnifier, then parameters. Format
 * and scale are chosen before the typed angle is applied, so that angle is judged against the
 * chosen chart. A return of -1 means `view` is ready to use; any other value is the exit code.
 */
#include "cli/ViewOptions.h"

namespace zorodod {

int PrepareView(const std::string& command, const ViewOptions& options, PreparedView& view, std::ostream& err) {
    view.platform = std::make_unique<ConsolePlatform>(err);
    // The chart is replayed from its last clear: only that is kept, in room made once.
    view.chart.onlySinceLastClear = true;
    view.chart.calls.reserve(2048);
    // When the slots cannot be opened, the command stops with exit code 1 before any display state
    // exists.
    if (!OpenCommandLineSlots(*view.store, *view.platform, options.slots, view.fileA, view.fileB, err)) return 1;
    view.state = std::make_unique<DisplayState>(*view.store, *view.platform, view.chart, view.fileA, view.fileB);
    DisplayState& state = *view.state;
    state.Load();
    if (!options.diag.empty()) {
        // Any --diag value other than "a" or "b", "ab" included, asks for both slots.
        DisplayOption slot = options.diag == "a"   ? DisplayOption::SlotA
                             : options.diag == "b" ? DisplayOption::SlotB
                                                   : DisplayOption::SlotsAB;
        if (!state.IsOffered(slot))
            return UsageError(err, command, "--diag " + options.diag + ": esse slot não está carregado");
        state.Select(slot);
    }
    state.Select(options.format == "polar" ? DisplayOption::Polar : DisplayOption::Rectangular);
    state.Select(options.scale == "abs"   ? DisplayOption::Linear
                 : options.scale == "1db" ? DisplayOption::OneDb
                                          : DisplayOption::ThreeDb);
    // When both --offset and --lupa are given, only the offset is used.
    if (options.offset) {
        state.TypeOffsetAngle(*options.offset);
        state.Select(DisplayOption::Offset);
    } else if (options.lupa) {
        state.TypeMagnifierAngle(*options.lupa);
        state.Select(DisplayOption::Magnifier);
    }
    // A refused angle gives no return value, only a message box through the console platform, so
    // the count of refusals shown is what ends the command.
    if (view.platform->RefusalsShown() > 0) return 1;
    if (options.params) {
        if (!state.IsOffered(DisplayOption::Parameters) || !state.IsEnabled(DisplayOption::Parameters)) {
            err << "Parâmetros indisponíveis para este par de diagramas\n";
            return 1;
        }
        state.Select(DisplayOption::Parameters);
    }
    // -1 is not an exit code; it means the view is ready.
    return -1;
}

} // namespace zorodod
