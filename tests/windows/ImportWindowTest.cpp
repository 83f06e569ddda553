#include <QListWidget>

#include "windows/Form4.h"
#include "windows/MainWindowTest.h"
#include "windows/frmImporta.h"

using namespace zorodod;

using ImportWindowTest = zorodod::testing::MainWindowTest;

// A refused maker's file is offered to the import; the cut is chosen, turned, saved and opened.
TEST_F(ImportWindowTest, ARefusedMakersFileIsImportedSavedAndOpened) {
    const std::string tia = test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf");
    platform.fileAnswers = {tia};
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
    main->mnuDiagA->trigger();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, "O arquivo parece ser NSMA/TIA.\r\nAbrir no importador?");
    frmImporta* window = main->Importer();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), " Importa Diagrama");
    ASSERT_EQ(window->lstCortes->count(), 2);
    EXPECT_EQ(window->lblPico->text(), "pico em 303°");
    EXPECT_FALSE(window->Preview->pixmap().isNull());
    EXPECT_EQ(window->Field[2]->text(), "H");
    EXPECT_EQ(window->Field[3]->text(), "791.0 MHz");
    EXPECT_EQ(window->Field[1]->text(), "Tongyu Communication Inc.");

    window->lstCortes->setCurrentRow(1); // the vertical cut: +1° below the horizon
    EXPECT_TRUE(window->optVertical->isChecked());
    EXPECT_EQ(window->lblPico->text(), "pico em 91°");
    EXPECT_TRUE(window->optAcima->isEnabled());
    window->optAcima->click();
    EXPECT_EQ(window->lblPico->text(), "pico em 89°");
    window->spnGirar->setValue(10);
    EXPECT_EQ(window->lblPico->text(), "pico em 99°");
    EXPECT_FALSE(window->cmdAbreA->isEnabled());

    std::string saved = (dir / "tongyu.ver").string();
    platform.messages.clear();
    platform.fileAnswers = {saved};
    window->cmdSalva->click();
    ASSERT_EQ(platform.fileDialogs.back().request.filter, "Arquivos vertical (*.ver)|*.ver");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "máximo do corte: +10.0 dB");
    EXPECT_TRUE(window->cmdAbreB->isEnabled());
    window->cmdAbreB->click();
    EXPECT_EQ(store->DiagBState, "OK");
    EXPECT_EQ(store->IdentityFields(kSlotB, 2), "V");
    EXPECT_EQ(store->PatternSamples(kSlotB, 100).Number(), 1.0); // the peak at 99°

    EXPECT_FALSE(window->LoadFile(test::Fixture("patterns/quadrants.hor"))); // the program's own: not an import
    EXPECT_EQ(platform.messages.back().text, "Formato incompativel #4\r\n! importação !");
}
