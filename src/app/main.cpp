// Without a command, zorodod is the desktop program; with one, it runs headless on the same core.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ChartCommands.h"
#include "qt/QtPlatform.h"
#include "store/PatternStore.h"
#include "windows/Form4.h"
#include "windows/WindowSupport.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    zorodod::CommandTable commands = zorodod::CoreCommands();
    commands["plot"] = zorodod::PlotCommand;
    commands["print"] = zorodod::PrintCommand;
    if (!arguments.empty() && zorodod::IsCommand(arguments[0], commands))
        return zorodod::RunCommand(arguments, std::cout, std::cerr, commands);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorodod");
    QApplication::setApplicationVersion(zorodod::kVersion);
    QStringList files = QApplication::arguments().mid(1);
    if (files.size() > 2 || (!files.isEmpty() && files.first().startsWith('-'))) {
        std::cerr << zorodod::kUsage << '\n';
        return 2;
    }

    auto store = std::make_unique<zorodod::PatternStore>();
    zorodod::QtPlatform platform(zorodod::ExamplesFolder());
    zorodod::Form4 main(*store, platform);
    main.show();
    for (int i = 0; i < files.size(); ++i)
        main.OpenFromCommandLine(i == 0 ? zorodod::kSlotA : zorodod::kSlotB,
                                 QFileInfo(files[i]).absoluteFilePath().toStdString());
    return app.exec();
}
