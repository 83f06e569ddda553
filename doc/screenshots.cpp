// Takes the README's pictures of the real windows: the main window with the two examples loaded,
// and the display window showing both, polar at 3 dB a division, with the parameters marked.
// Run under a display (scripts/screenshots runs it under Xvfb): screenshots OUT_FOLDER EXAMPLES
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "display/DisplayState.h"
#include "qt/ProgramLook.h"
#include "qt/QtPlatform.h"
#include "windows/Form4.h"
#include "windows/Form5.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots OUT_FOLDER EXAMPLES_FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    zorodod::InstallPortugueseTranslation();
    zorodod::InstallProgramFont();
    QString out = QString::fromLocal8Bit(argv[1]);
    QString examples = QString::fromLocal8Bit(argv[2]);
    zorodod::PatternStore store;
    zorodod::QtPlatform platform(examples);
    zorodod::Form4 main(store, platform);
    main.show();
    main.OpenFromCommandLine(zorodod::kSlotA, (examples + "/painel_setorial.hor").toStdString());
    main.OpenFromCommandLine(zorodod::kSlotB, (examples + "/arranjo_4_dipolos.ver").toStdString());
    int failures = 0;
    auto shoot = [&](QWidget* window, const QString& name) {
        QPixmap picture = window->grab();
        if (picture.isNull() || !picture.save(out + "/" + name)) ++failures;
    };
    QTimer::singleShot(500, [&] {
        shoot(&main, "janela_principal.png");
        main.mnuDesenhadiagrama->trigger();
        QTimer::singleShot(500, [&] {
            zorodod::Form5* display = main.Display();
            if (!display) {
                ++failures;
                app.quit();
                return;
            }
            display->ClickOption(static_cast<int>(zorodod::DisplayOption::SlotsAB));
            display->ClickOption(static_cast<int>(zorodod::DisplayOption::Polar));
            display->ClickOption(static_cast<int>(zorodod::DisplayOption::ThreeDb));
            display->ClickOption(static_cast<int>(zorodod::DisplayOption::Parameters));
            QTimer::singleShot(500, [&, display] {
                shoot(display, "janela_de_desenho.png");
                app.quit();
            });
        });
    });
    app.exec();
    return failures == 0 ? 0 : 1;
}
