// The display window driven by the view options of a command, as the clicks would drive it: the
// slots loaded, the load sequence, then selection, format, scale, the offset or the magnifier, and
// the parameters. "plot", "print" and "params" share it.
#pragma once

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "cli/Arguments.h"
#include "cli/ConsolePlatform.h"
#include "display/DisplayState.h"
#include "graphics/RecordingSurface.h"

namespace zorodod {

struct PreparedView {
    std::unique_ptr<PatternStore> store = std::make_unique<PatternStore>();
    std::unique_ptr<ConsolePlatform> platform;
    RecordingSurface chart;
    std::string fileA, fileB;
    std::unique_ptr<DisplayState> state;
};

// The options that take a value in "plot" and "print".
extern const std::set<std::string> kViewValued;

// A usage error: the reason and the usage line on stderr; exit code 2.
int UsageError(std::ostream& err, const std::string& why);

// Checks the view options; returns an exit code, or -1 to go on.
int CheckViewOptions(const ParsedArguments& args, std::ostream& err);

// Loads the slots and drives the display state; returns an exit code, or -1 with `view` ready.
int PrepareView(const ParsedArguments& args, PreparedView& view, std::ostream& err);

} // namespace zorodod
