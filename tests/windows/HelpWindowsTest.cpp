/*
 * Checks the help windows and the documents they point to. The instructions dialog is opened from
 * the main window's menu and must be modal, titled, centred on the scripted screen and carry five
 * lines of text. A separate test, with no fixture, reads each companion file from the examples
 * folder.
 */
#include <QFile>
#include <QFileInfo>

#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/WindowSupport.h"
#include "windows/WindowTest.h"

using namespace zorodod;

using HelpWindowsTest = zorodod::testing::WindowTest;

TEST_F(HelpWindowsTest, InstructionsAreShownModallyWithTheirText) {
    Form4 form(*store, platform);
    // Arranged before the trigger, because the dialog is shown modally from within it.
    CloseNextModal();
    form.mnuInstrucoes->trigger();
    Form3* help = form.Instructions();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isModal());
    EXPECT_EQ(help->windowTitle().toStdString(), " Instruções");
    // The text is split on line feeds (character 10) so each line can be checked on its own.
    QStringList lines = help->Label1->text().split(QChar(10));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].toStdString(), "Zorodod versão 1.33 - 07/2007");
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(lines[2].contains(kFunctionsFile));
    EXPECT_TRUE(lines[2].contains(kConventionsFile));
    EXPECT_TRUE(lines[4].contains("Utilitários ->Editor ->Aquivo ->Abre(*.txt)"));
    // centred on the scripted 1280 x 1024 screen
    EXPECT_EQ(help->size(), QSize(440, 280));
    // (1280 − 440) / 2 = 420 and (1024 − 280) / 2 = 372.
    EXPECT_EQ(help->pos(), QPoint((1280 - 440) / 2, (1024 - 280) / 2));
}

TEST(CompanionFiles, LieBesideTheExamplesAndAreRealDocuments) {
    for (const char* name : {kFunctionsFile, kConventionsFile}) {
        QFile file(ExamplesFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString text = QString::fromUtf8(file.readAll());
        // Each file must hold more than 3000 characters as decoded from UTF-8, so an empty or
        // placeholder file fails.
        EXPECT_GT(text.size(), 3000) << name;
    }
}
