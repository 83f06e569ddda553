// The desktop part of zorodod, built as a module the program loads only when it needs Qt: for the
// windows, and for the two commands that render ("plot", "print"). Every other command runs without
// loading a library of Qt. Both entry points have C names so the program can find them by name.
#pragma once

namespace zorodod {
class ChartRenderer;
}

extern "C" {
// Runs the desktop program with the files to open (argv[1], argv[2]); returns its exit code.
int ZorododRunDesktop(int argc, char** argv);
// The renderer behind "plot" and "print"; it lives as long as the process.
zorodod::ChartRenderer* ZorododChartRenderer();
}

namespace zorodod {
// The names the program looks up in the module.
inline constexpr const char* kRunDesktopSymbol = "ZorododRunDesktop";
inline constexpr const char* kChartRendererSymbol = "ZorododChartRenderer";
} // namespace zorodod
