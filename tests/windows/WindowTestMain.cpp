// Window tests run real widgets on Qt's offscreen platform: no display is needed, also when the
// test list is read at build time.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "qt/ProgramLook.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program does: Qt's own words in Portuguese. The test command installs the translation.
    if (!zorodod::InstallPortugueseTranslation()) {
        fprintf(stderr, "Qt's Portuguese translation (qt6-translations-l10n) is not installed\n");
        return 1;
    }
    zorodod::InstallProgramFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
