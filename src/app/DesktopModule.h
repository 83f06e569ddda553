// The parts of zorodod built as modules the program loads only when it needs Qt. The desktop
// module holds the windows and prints sheets ("print"); the lighter chart module draws charts into
// files ("plot"). Every other command runs without loading a library of Qt. The entry points have C
// names so the program can find them by name; each module has the renderer entry.
#pragma once

namespace zorodod {
class ChartRenderer;
}

extern "C" {
// The desktop module: runs the desktop program with the files to open (argv[1], argv[2]); returns its
// exit code.
int ZorododRunDesktop(int argc, char** argv);
// Both modules: the renderer of the module, living as long as the process (the chart module's
// prints no sheet).
zorodod::ChartRenderer* ZorododChartRenderer();
}

namespace zorodod {
// The names the program looks up in the module.
inline constexpr const char* kRunDesktopSymbol = "ZorododRunDesktop";
inline constexpr const char* kChartRendererSymbol = "ZorododChartRenderer";
inline constexpr const char* kDesktopModule = "zorodod-desktop.so";
inline constexpr const char* kChartModule = "zorodod-chart.so";
} // namespace zorodod
