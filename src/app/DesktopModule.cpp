#include "app/DesktopModule.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/ChartRendering.h"
#include "app/ModuleFence.h"
#include "qt/ProgramLook.h"
#include <QDir>

#include "qt/QtPlatform.h"
#include "store/PatternStore.h"
#include "text/Version.h"
#include "windows/MainWindow.h"
#include "windows/WindowSupport.h"

namespace {

// With ZORODOD_QUIT_AFTER_FIRST_PAINT set, the program leaves once its main window has been painted:
// what the start-up benchmark times.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorodod");
    QApplication::setApplicationVersion(zorodod::kVersion);
    zorodod::InstallPortugueseTranslation(); // Qt's own buttons and dialogs
    zorodod::InstallProgramFont();

    auto store = std::make_unique<zorodod::PatternStore>();
    // Saves start in the user's folder, never in the installation's; the examples are in the side bar.
    zorodod::QtPlatform platform(QDir::homePath(), zorodod::ExamplesFolder());
    zorodod::MainWindow main(*store, platform);
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("ZORODOD_QUIT_AFTER_FIRST_PAINT")) main.installEventFilter(&quitAfterFirstPaint);
    main.show();
    // The files given (by hand or by the file manager) open as dropped ones do: each into the
    // first empty slot, the others named in one message.
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        files.push_back(QFileInfo(QString::fromStdString(argv[i])).absoluteFilePath().toStdString());
    main.OpenDropped(files);
    return app.exec();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ZorododRunDesktop(int argc, char** argv) {
    return zorodod::ExitCodeOf([&] { return RunDesktop(argc, argv); });
}

extern "C" __attribute__((visibility("default"))) zorodod::ChartRenderer* ZorododChartRenderer() {
    static zorodod::QtChartRenderer renderer;
    static zorodod::FencedRenderer fenced(renderer);
    return &fenced;
}
