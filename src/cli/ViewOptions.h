// The display window driven by the view options of a command, as the clicks would drive it: the
// slots loaded, the load sequence, then selection, format, scale, the offset or the magnifier, and
// the parameters. "plot", "print" and "params" share it.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Arguments.h"
#include "cli/ConsolePlatform.h"
#include "display/DisplayState.h"
#include "graphics/RecordingSurface.h"

namespace zorodod {

struct ViewOptions {
    SlotFiles slots;
    std::string diag;                  // "", "a", "b", "ab"
    std::string format = "polar";      // "polar", "retangular"
    std::string scale = "abs";         // "abs", "1db", "3db"
    std::optional<std::string> offset; // the angle as typed into the box
    std::optional<std::string> lupa;
    bool params = false;
};

struct PreparedView {
    std::unique_ptr<PatternStore> store = std::make_unique<PatternStore>();
    std::unique_ptr<ConsolePlatform> platform;
    RecordingSurface chart; // the window's chart: `plot` replays what it holds
    std::string fileA, fileB;
    std::unique_ptr<DisplayState> state;
};

// Loads the slots and drives the display state; returns an exit code, or -1 with `view` ready.
int PrepareView(const std::string& command, const ViewOptions& options, PreparedView& view, std::ostream& err);

} // namespace zorodod
