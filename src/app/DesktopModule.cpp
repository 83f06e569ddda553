#include "app/DesktopModule.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>
#include <string>

#include "app/ChartRendering.h"
#include "qt/ProgramLook.h"
#include "qt/QtPlatform.h"
#include "store/PatternStore.h"
#include "text/Version.h"
#include "windows/Form4.h"
#include "windows/WindowSupport.h"

extern "C" __attribute__((visibility("default"))) int ZorododRunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorodod");
    QApplication::setApplicationVersion(zorodod::kVersion);
    zorodod::InstallPortugueseTranslation(); // Qt's own buttons and dialogs
    zorodod::InstallProgramFont();

    auto store = std::make_unique<zorodod::PatternStore>();
    zorodod::QtPlatform platform(zorodod::ExamplesFolder());
    zorodod::Form4 main(*store, platform);
    main.show();
    for (int i = 1; i < argc && i <= 2; ++i)
        main.OpenFromCommandLine(i == 1 ? zorodod::kSlotA : zorodod::kSlotB,
                                 QFileInfo(QString::fromStdString(argv[i])).absoluteFilePath().toStdString());
    return app.exec();
}

extern "C" __attribute__((visibility("default"))) zorodod::ChartRenderer* ZorododChartRenderer() {
    static zorodod::QtChartRenderer renderer;
    return &renderer;
}
