// Without a command, zorodod is the desktop program; with one, it runs headless on the same core.
// This file links no Qt: the command line is decided first, and a module is loaded only when
// something is to be drawn: the chart module for "plot", the desktop module for the windows and
// "print".
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DesktopLoader.h"
#include "app/DesktopModule.h"
#include "app/ModuleFence.h"
#include "cli/CommandLine.h"
#include "cli/OutputStream.h"

namespace {

// A display Qt can open: an X server, a Wayland compositor, or a platform chosen by hand.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

int Run(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    zorodod::ModuleLoader desktop(zorodod::kDesktopModule);
    if (zorodod::IsCommandLine(arguments)) {
        zorodod::ModuleLoader charts(zorodod::kChartModule);
        zorodod::LoadedChartRenderer renderer(charts, desktop);
        // The command's output straight to its descriptor, a failed write told with its reason.
        std::cout.flush();
        zorodod::FileOutputBuffer output(STDOUT_FILENO);
        std::ostream out(&output);
        int code = zorodod::RunCommandLine(arguments, std::cin, out, std::cerr, &renderer);
        // Every output is saved and synced by now: leave without tearing down the offscreen GUI a
        // rendering command started, which costs more than the rest of a small command.
        std::cerr.flush();
        std::_Exit(code);
    }
    if (!DisplayAvailable()) {
        std::cerr << "zorodod: sem tela para o programa gráfico (DISPLAY não definido); os comandos rodam sem ela: "
                     "zorodod --help\n";
        return 2;
    }
    auto run = reinterpret_cast<decltype(&ZorododRunDesktop)>(desktop.Find(zorodod::kRunDesktopSymbol));
    if (!run) {
        std::cerr << "zorodod: " << desktop.Error() << "\n";
        return 1;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    return zorodod::ExitCodeOf([&] { return Run(argc, argv); });
}
