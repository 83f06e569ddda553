/*
 * Drives the display window through its menus against the scripted platform and checks what the
 * legend dialogs, the print commands and the blank-sheet commands leave behind. Display queues one
 * file answer per diagram, opens them, draws the diagram and returns the display window. The
 * shared store is checked for the legend fields and their counter. The platform's recorded
 * surfaces, dialogs and busy calls are checked for the print commands. TextsAt picks the texts
 * printed at one point of a recorded sheet, so a test can check what lands where.
 */
#include "print/PrintedSheets.h"
#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/LegendDialogs.h"
#include "windows/MainWindowTest.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

namespace {

class PrintingTest : public zorodod::testing::MainWindowTest {
protected:
    // The first file is opened through mnuDiagA and the second through mnuDiagB. Each trigger
    // takes the next queued file answer, so the answers are pushed in the same order.
    Form5* Display(const std::vector<std::string>& files) {
        QAction* open[] = {main->mnuDiagA, main->mnuDiagB};
        for (std::size_t i = 0; i < files.size(); ++i) {
            platform.fileAnswers.push_back(kPatterns + files[i]);
            open[i]->trigger();
        }
        main->mnuDesenhadiagrama->trigger();
        return main->Display();
    }
    // Coordinates are compared exactly as the surface recorded them, so callers pass the same
    // numbers the printout code uses, e.g. (25, 220) for the antenna line.
    static std::vector<std::string> TextsAt(const RecordingSurface& s, double x, double y) {
        std::vector<std::string> texts;
        for (const auto& c : s.Calls("Print"))
            if (c.x1 == x && c.y1 == y) texts.push_back(c.text);
        return texts;
    }
};

} // namespace

TEST_F(PrintingTest, ClientDialogStoresTheFilledFieldsAndLocksTheOtherKind) {
    Form5* form = Display({"quadrants.hor"});
    form->mnuGerarID->trigger();
    Form6* client = form->ClientDialog();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->windowTitle(), "ID Cliente");
    EXPECT_EQ(client->size(), QSize(205, 103));
    EXPECT_EQ(client->Label[0]->text(), "CLIENTE :");
    EXPECT_EQ(client->Label[1]->text(), " LOCAL :");
    // TypeInto returns the length the box ends with, so 21 and 10 are the limits of the client and
    // local boxes; the boxes are cleared again before the real input.
    EXPECT_EQ(TypeInto(client->Text[0], 30), 21);
    EXPECT_EQ(TypeInto(client->Text[3], 30), 10);
    client->Text[0]->clear();
    client->Text[3]->clear();
    // At the lower left corner of the display window's centred position.
    QSize display = form->frameGeometry().size();
    // The test takes the screen width as 1280, so the dialog's x equals the display window's
    // centred x.
    EXPECT_EQ(client->pos().x(), (1280 - display.width()) / 2);
    client->Text[0]->setText("ACME Rádio");
    client->Text[2]->setText("R-7");
    client->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(store->LegendFields[0], "ACME Rádio");
    // Two boxes were filled (Text[0] and Text[2]), so the counter is 2.
    EXPECT_EQ(store->FieldCounter, 2);
    EXPECT_EQ(form->State().Legend, LegendKind::Client);
    // A client legend disables the project dialog's menu but keeps its own menu open for edits.
    EXPECT_FALSE(form->mnuProjeto->isEnabled());
    EXPECT_TRUE(form->mnuGerarID->isEnabled());

    // Clearing Text[2] keeps "R-7" in the store, yet the counter drops to 1 because only Text[0]
    // is still filled.
    form->mnuGerarID->trigger(); // reopened: the stored values; an emptied box keeps its field
    client = form->ClientDialog();
    EXPECT_EQ(client->Text[2]->text(), "R-7");
    client->Text[2]->clear();
    client->Command1->click();
    EXPECT_EQ(store->LegendFields[2], "R-7");
    EXPECT_EQ(store->FieldCounter, 1);

    // Redrawing clears the stored fields and unlocks the project legend again.
    form->mnuRedesenha->trigger();
    EXPECT_EQ(store->LegendFields[0], "");
    EXPECT_TRUE(form->mnuProjeto->isEnabled());
}

TEST_F(PrintingTest, ProjectDialogWithoutFieldsShowsTheNotice) {
    Form5* form = Display({"quadrants.hor"});
    form->mnuProjeto->trigger();
    Form9* project = form->ProjectDialog();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->windowTitle(), "ID Projeto");
    EXPECT_EQ(project->Label[2]->text(), "ENG. PROJETO :");
    // The project's first box stops at 40 characters.
    EXPECT_EQ(TypeInto(project->Text[0], 50), 40);
    project->Text[0]->clear();
    project->Command1->click();
    // Submitting with every box empty shows one notice and leaves the legend kind, the counter and
    // the client menu untouched.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Não existem atributos de identificação\r\nDefinir o tipo de Legenda desejado");
    EXPECT_EQ(platform.messages[0].title, "ATENÇÃO");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(form->State().Legend, LegendKind::None);
    EXPECT_EQ(store->FieldCounter, 0);
    EXPECT_TRUE(form->mnuGerarID->isEnabled());
}

TEST_F(PrintingTest, PrintCommandsGoThroughThePrinterDialog) {
    Form5* form = Display({"quadrants.hor", "sector.ver"});
    // A false answer is a cancelled printer dialog: nothing is printed and no busy cursor is set.
    platform.printerAnswers = {false};
    form->mnuImprimir->trigger();
    EXPECT_TRUE(platform.printed.empty());
    EXPECT_TRUE(platform.busyCalls.empty());

    form->Option[5]->click();
    form->Option[2]->click();
    platform.printerAnswers = {true};
    form->mnuImprimir->trigger();
    ASSERT_EQ(platform.printed.size(), 1u);
    // With these options the scale caption is printed at (25, 208), and the document is closed
    // with EndDoc.
    EXPECT_EQ(TextsAt(*platform.printed[0], 25, 208), std::vector<std::string>{"escala 1dB/div."});
    EXPECT_EQ(platform.printed[0]->calls.back().op, "EndDoc");

    platform.printerAnswers = {true};
    // The dB table asks which diagram to use. The No answer decides which antenna name is printed
    // at (25, 220).
    platform.messageAnswers = {MessageAnswer::No};
    form->mnuTabeladB->trigger();
    ASSERT_EQ(platform.printed.size(), 2u);
    EXPECT_EQ(platform.messages.back().title, "Escolha DiagA ou DiagB");
    EXPECT_EQ(TextsAt(*platform.printed[1], 25, 220), std::vector<std::string>{"Antena   : Antena V"});

    // With an empty view key the print starts but never reaches EndDoc, and the print menu is left
    // disabled.
    form->State().ViewKey = ""; // a view outside the table: the document is abandoned
    platform.printerAnswers = {true};
    form->mnuImprimir->trigger();
    EXPECT_TRUE(platform.printed[2]->Calls("EndDoc").empty());
    EXPECT_FALSE(form->mnuImprimir->isEnabled());
}

TEST_F(PrintingTest, BlankSheetsFromTheMainWindow) {
    // Three dialogs are answered and the third is cancelled, so only two sheets print. The busy
    // cursor is set and cleared once per printed sheet.
    platform.printerAnswers = {true, true, false};
    main->mnuMolduraPolar->trigger();
    main->mnuMolduraRetangular->trigger();
    main->mnuMolduraPolar->trigger();
    ASSERT_EQ(platform.printed.size(), 2u);
    // The polar frame draws 10 circles; the rectangular frame draws none and pastes one picture.
    EXPECT_EQ(platform.printed[0]->Calls("Circle").size(), 10u);
    EXPECT_TRUE(platform.printed[1]->Calls("Circle").empty());
    EXPECT_EQ(platform.printed[1]->Calls("PaintPicture").size(), 1u);
    EXPECT_EQ(platform.printerDialogs, 3);
    EXPECT_EQ(platform.busyCalls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PrintingTest, OpeningTheCreationWindowDropsTheClientBlockFromThePrintout) {
    Form5* form = Display({"quadrants.hor"});
    form->mnuGerarID->trigger();
    form->ClientDialog()->Text[0]->setText("ACME");
    form->ClientDialog()->Command1->click();
    EXPECT_EQ(store->FieldCounter, 1);
    // The creation window shares the store, so its reset of FieldCounter also drops the client
    // block from this form's next printout.
    main->mnuCriadiagrama->trigger(); // its load resets the shared counter
    EXPECT_EQ(store->FieldCounter, 0);
    platform.printerAnswers = {true};
    form->mnuImprimir->trigger();
    ASSERT_EQ(platform.printed.size(), 1u);
    // Nothing is printed at the client block's point (120, 220), while the antenna line at (25,
    // 220) still is.
    EXPECT_TRUE(TextsAt(*platform.printed[0], 120, 220).empty());
    EXPECT_EQ(TextsAt(*platform.printed[0], 25, 220), std::vector<std::string>{"Antena   : Antena teste"});
}
