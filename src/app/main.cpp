// Without a command, zorodod is the desktop program; with one, it runs headless on the same core.
// The command line is decided before anything of Qt starts, so it never needs a display.
#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ChartRendering.h"
#include "cli/CommandLine.h"
#include "qt/ProgramLook.h"
#include "qt/QtPlatform.h"
#include "store/PatternStore.h"
#include "text/Version.h"
#include "windows/Form4.h"
#include "windows/WindowSupport.h"

namespace {

// A display Qt can open: an X server, a Wayland compositor, or a platform chosen by hand.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (zorodod::IsCommandLine(arguments)) {
        zorodod::QtChartRenderer renderer;
        int code = zorodod::RunCommandLine(arguments, std::cin, std::cout, std::cerr, &renderer);
        // Every output is saved and synced by now: leave without tearing down the offscreen GUI a
        // rendering command started, which costs more than the rest of a small command.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(code);
    }
    if (arguments.size() > 2) {
        std::cerr << "zorodod: o programa gráfico abre até dois arquivos, nos slots A e B (zorodod --help)\n";
        return 2;
    }
    if (!DisplayAvailable()) {
        std::cerr << "zorodod: sem tela para o programa gráfico (DISPLAY não definido); os comandos rodam sem ela: "
                     "zorodod --help\n";
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorodod");
    QApplication::setApplicationVersion(zorodod::kVersion);
    zorodod::InstallPortugueseTranslation(); // Qt's own buttons and dialogs
    zorodod::InstallProgramFont();

    auto store = std::make_unique<zorodod::PatternStore>();
    zorodod::QtPlatform platform(zorodod::ExamplesFolder());
    zorodod::Form4 main(*store, platform);
    main.show();
    for (std::size_t i = 0; i < arguments.size(); ++i)
        main.OpenFromCommandLine(i == 0 ? zorodod::kSlotA : zorodod::kSlotB,
                                 QFileInfo(QString::fromStdString(arguments[i])).absoluteFilePath().toStdString());
    return app.exec();
}
