/*
 * Tests that drive the main window's menus to open the pattern-creation window (Form2), the
 * identification window (Form1) and the EDX conversion window (Form8). Each test queues answers
 * for file and message dialogs on the fixture's platform, presses the windows' buttons, and checks
 * the store, the files written under dir and the messages shown. Windows closed by a button or Esc
 * are deleted on the deferred-delete pass, so the tests watch them through QPointer guards and
 * flush posted DeferredDelete events. Written files are compared as exact strings, CRLF line ends
 * included.
 */
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "support/TestSupport.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form4.h"
#include "windows/Form8.h"
#include "windows/MainWindowTest.h"
#include "windows/frmEditor.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

using CreationWindowsTest = zorodod::testing::MainWindowTest;

// Loading slot A and asking for its identification shows the file's fields and points; Command1
// copies the fields into store row 2 while row 0, the loaded slot, keeps its own values.
TEST_F(CreationWindowsTest, EspecificacaoShowsTheSlotAndStoresIntoTheCreationRow) {
    platform.fileAnswers.push_back(kPatterns + "quadrants.hor");
    main->mnuDiagA->trigger();
    main->mnuIDDiagA->trigger();
    Form1* spec = main->Form1Window();
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->windowTitle().toStdString(), " DiagA= " + kPatterns + "quadrants.hor");
    EXPECT_EQ(spec->size(), QSize(617, 192)); // wider than laid out: the table shows its columns whole
    EXPECT_TRUE(spec->Label1->isVisibleTo(spec));
    EXPECT_EQ(spec->FieldText(1), "Antena teste");
    EXPECT_EQ(spec->FieldText(7), "sistema 1");
    // Text10 lists one point per line; SkipEmptyParts drops the empty piece after the final
    // newline, so five points give five rows.
    QStringList rows = spec->Text10->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], "0   1.00    0.0");
    EXPECT_EQ(rows[1], "90   0.50    -6.0");
    EXPECT_TRUE(QFontInfo(spec->Text10->font()).fixedPitch());
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS")) spec->grab().save(QString(shots) + "/Form1.png");
    // Blanking field 3 before storing checks that an empty field is stored as empty, not kept from
    // the loaded file.
    spec->SetFieldText(3, "");
    spec->Command1->click();
    EXPECT_EQ(store->IdentityFields(2, 1), "Antena teste");
    EXPECT_EQ(store->IdentityFields(2, 3), "");
    EXPECT_EQ(store->IdentityFields(0, 3), "100 MHz"); // the loaded slot is not changed
    EXPECT_EQ(store->FieldCounter, 8);
}

// Command4 adds a point and is enabled only once both Text4 and Text5 hold text; filling Text4
// alone leaves it disabled.
TEST_F(CreationWindowsTest, TypingPointsAndTheIdentificationEntry) {
    main->mnuCriadiagrama->trigger();
    Form2* form = main->Creation();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), " Cria Diagrama");
    EXPECT_FALSE(form->Command4->isEnabled());
    EXPECT_EQ(form->Combo1->currentText(), "E/Emax");
    form->Option1->click();
    form->Text4->setText("0");
    EXPECT_FALSE(form->Command4->isEnabled());
    form->Text5->setText("1");
    EXPECT_TRUE(form->Command4->isEnabled());
    form->Command4->click();
    form->Text4->setText("90");
    form->Text5->setText(".5");
    form->Command4->click();
    // The newest point is listed first, as angle, level and level in decibels: 0.5 gives
    // 20·log10(0.5) ≈ −6.0, and 1 gives 0.0.
    EXPECT_EQ(form->Text6->toPlainText(), "90   0.5    -6.0\n0   1.0    0.0\n");
    EXPECT_TRUE(QFontInfo(form->Text6->font()).fixedPitch()); // the list's columns line up
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS")) form->grab().save(QString(shots) + "/Form2.png");
    // Adding a point clears Text4 for the next angle.
    EXPECT_EQ(form->Text4->text(), "");

    // Space on the focused "&Identidade" presses it: the identification opens, the points stay.
    form->show();
    // Press and release go straight to the focused button; a QAbstractButton clicks on the Space
    // release, so both events are needed.
    form->Command1->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(form->Command1, &space);
    QApplication::sendEvent(form->Command1, &release);
    Form1* identity = main->Form1Window();
    ASSERT_NE(identity, nullptr);
    EXPECT_TRUE(identity->isVisible());
    EXPECT_EQ(identity->windowTitle(), "Identidade do Diagrama");
    // Opened from the creation window, the identification is 426 px wide and hides the point table
    // Text10, unlike the 617 px one opened for a loaded slot.
    EXPECT_EQ(identity->width(), 426);
    EXPECT_FALSE(identity->Text10->isVisibleTo(identity));
    // NextPoint 3 shows that both typed points survive the identification window.
    EXPECT_EQ(form->State().NextPoint, 3);
    identity->SetFieldText(1, "Painel");
    identity->Command1->click();
    EXPECT_EQ(store->FieldCounter, 1);

    std::string path = (dir / "novo.hor").string();
    platform.fileAnswers.push_back(path);
    form->Command3->click();
    std::string file = Read(path);
    // The first 46 characters are the two fixed lines and the two points: 12 + 16 + 4 + 4 + 5 + 5.
    // Points are written in entry order, not the list's newest-first order, each with a leading
    // space and as typed (".5", not "0.5").
    EXPECT_EQ(file.substr(0, 46), "Vidavuz1.0\r\ncriahorizontal\r\n 0\r\n 1\r\n 90\r\n .5\r\n");
    // A successful save empties the list and unchecks Option1, starting a new diagram.
    EXPECT_EQ(form->Text6->toPlainText(), "");
    EXPECT_FALSE(form->Option1->isChecked());

    // Command2 closes the window, which is only deleted on the deferred-delete pass; flushing it
    // makes the guard null.
    QPointer<Form2> guard = form;
    form->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(CreationWindowsTest, EdxWindowConvertsTheLoadedPair) {
    platform.fileAnswers = {kPatterns + "quadrants.hor", kPatterns + "sector.ver"};
    main->mnuDiagA->trigger();
    main->mnuDiagB->trigger();
    main->mnuFerramentas_Click();
    ASSERT_TRUE(main->mnuconvEDX->isEnabled());
    main->mnuconvEDX->trigger();
    Form8* form = main->Edx();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), " Converte para EDX");
    // With a horizontal and a vertical slot loaded, Option[3] is shown and the text box for slot
    // B, Text2, starts disabled.
    EXPECT_TRUE(form->Option[3]->isVisibleTo(form));
    EXPECT_FALSE(form->Option[2]->isEnabled());
    EXPECT_FALSE(form->Text2->isEnabled()); // slot B alone cannot be converted, and looks so
    EXPECT_TRUE(form->Text1->isEnabled());
    EXPECT_FALSE(form->Option[4]->isEnabled());
    EXPECT_EQ(form->Text1->text().toStdString(), kPatterns + "quadrants.hor");
    // Text4 and Text5 limit typing to 20 and 4 characters.
    EXPECT_EQ(form->Text4->maxLength(), 20);
    EXPECT_EQ(form->Text5->maxLength(), 4);
    // Choosing Option[3] enables Option[4] and checks it; moving to Option[1] then disables
    // Option[8].
    form->Option[3]->click();
    EXPECT_TRUE(form->Option[4]->isEnabled());
    EXPECT_TRUE(form->Option[4]->isChecked());
    form->Option[1]->click();
    EXPECT_FALSE(form->Option[8]->isEnabled());
    form->Option[3]->click();
    form->Text4->setText("Antena X");
    form->Text5->setText("12.5");
    std::string path = (dir / "antena.pat").string();
    platform.fileAnswers.push_back(path);
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS")) form->grab().save(QString(shots) + "/Form8.png");
    form->Command1->click();
    // The written file must match the stored fixture exactly, byte for byte.
    EXPECT_EQ(Read(path), Read(test::Fixture("edx/antena_x.pat")));
    EXPECT_EQ(platform.messages.back().title, "Conversão EDX OK");
}

// The helper passes a path to each lambda, which saves there and returns whether the window
// treated the save as done.
TEST_F(CreationWindowsTest, PointAndEdxFilesAreSavedThroughALinkKeepingTheMode) {
    main->mnuCriadiagrama->trigger();
    Form2* form = main->Creation();
    ASSERT_NE(form, nullptr);
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        form->Option1->click();
        form->Text4->setText("0");
        form->Text5->setText("1");
        form->Command4->click();
        platform.fileAnswers.push_back(path);
        // The notice of a diagram without identification, then the question: the link's target exists.
        platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
        form->Command3->click();
        return form->Text6->toPlainText().isEmpty(); // a saved diagram starts a new one
    });

    // The same check for the EDX window, converting slot A alone with Option[1].
    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvEDX->trigger();
    Form8* edx = main->Edx();
    ASSERT_NE(edx, nullptr);
    edx->Option[1]->click();
    edx->Text4->setText("Antena X");
    edx->Text5->setText("12.5");
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        platform.fileAnswers.push_back(path);
        // One Yes answers the question that the link's target already exists.
        platform.messageAnswers.push_back(MessageAnswer::Yes);
        edx->Command1->click();
        return platform.messages.back().title == "Conversão EDX OK";
    });
}

TEST_F(CreationWindowsTest, TheEdxWindowFollowsThePairAndOffersNothingOutsideTheTable) {
    platform.fileAnswers = {kPatterns + "quadrants.hor", kPatterns + "sector.ver"};
    main->mnuDiagA->trigger();
    main->mnuDiagB->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvEDX->trigger();
    Form8* form = main->Edx();
    ASSERT_NE(form, nullptr);
    form->Option[3]->click();
    ASSERT_TRUE(form->Option[3]->isChecked());

    main->mnuNovoB->trigger(); // the pair is now slot A alone: the pair's choice goes with it
    EXPECT_FALSE(form->Option[3]->isVisibleTo(form));
    // All eight options are checked one by one, so no choice made for the pair survives the
    // change.
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(form->Option[i]->isChecked()) << i;
    EXPECT_TRUE(form->Option[1]->isVisibleTo(form));
    EXPECT_TRUE(form->Command1->isEnabled());

    // Write stores the vertical pattern under a .txt name, so the loaded pair becomes "hor" plus
    // "txt".
    platform.fileAnswers = {Write("painel.txt", Read(kPatterns + "sector.ver"))};
    main->mnuDiagB->trigger(); // "hor" + "txt": outside the table
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(form->Option[i]->isVisibleTo(form)) << i;
    // With no option offered, Command1 is disabled as well.
    EXPECT_FALSE(form->Command1->isEnabled());
    form->Text4->setText("X");
    form->Text5->setText("1.5");
    form->State().Convert();                    // even when pressed by code: no dialog, no file
    EXPECT_EQ(platform.fileDialogs.size(), 3u); // the three open dialogs only
}

TEST_F(CreationWindowsTest, RefusalsComeBeforeTheSaveDialogAndFailedSavesSaySo) {
    // A pattern without a positive level: refused before any dialog (none is scripted).
    platform.fileAnswers = {Write("zero.hor", "Vidavuz1.0\r\ncriahorizontal\r\n0\r\n0\r\n360\r\n0\r\n\r\n\r\n"
                                              "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n")};
    // Both points of zero.hor, at 0 and 360, have level 0.
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvEDX->trigger();
    Form8* edx = main->Edx();
    edx->Option[1]->click();
    edx->Text4->setText("X");
    edx->Text5->setText("1.5");
    platform.messages.clear();
    edx->Command1->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Diagrama sem valores positivos\r\nConversão EDX não realizada");
    EXPECT_EQ(platform.fileDialogs.size(), 1u); // the open dialog only

    // A save that fails says so, in the window's words and the system's reason.
    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    // Slot A is renewed and reloaded with quadrants.hor while the EDX window stays open.
    main->mnuNovoA->trigger();
    main->mnuDiagA->trigger();
    edx->Option[1]->click();
    platform.messages.clear();
    // The sem-pasta folder is never created, so the write fails and the message carries the file
    // name and the reason.
    std::string nowhere = (dir / "sem-pasta" / "x.pat").string();
    platform.fileAnswers = {nowhere};
    edx->Command1->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Erro ao gravar o arquivo " + nowhere + "\r\na pasta não existe");
    EXPECT_EQ(platform.messages[0].title, "ERRO");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);

    main->mnuCriadiagrama->trigger();
    Form2* creation = main->Creation();
    creation->Option1->click();
    creation->Text4->setText("0");
    creation->Text5->setText("1");
    creation->Command4->click();
    platform.messages.clear();
    platform.fileAnswers = {(dir / "sem-pasta" / "x.hor").string()};
    creation->Command3->click();
    // The points must stay so that another save can be tried.
    ASSERT_EQ(platform.messages.size(), 2u); // the notice of a diagram without identification, then the error
    EXPECT_EQ(platform.messages[1].text,
              "Erro ao gravar o arquivo " + (dir / "sem-pasta" / "x.hor").string() + "\r\na pasta não existe");
    EXPECT_FALSE(creation->Text6->toPlainText().isEmpty()); // the points stay for another try
}

TEST_F(CreationWindowsTest, ClosedWindowsAreUnloadedAndOpenFresh) {
    main->mnuCriadiagrama->trigger();
    Form2* form = main->Creation();
    form->Option1->click();
    form->Text4->setText("0");
    form->Text5->setText("1");
    form->Command4->click();
    form->Command1->click(); // "&Identidade"
    Form1* first = main->Form1Window();
    first->SetFieldText(1, "Painel");
    first->Command1->click();
    EXPECT_EQ(store->FieldCounter, 1);
    platform.fileAnswers.push_back((dir / "um.hor").string());
    form->Command3->click(); // saved: a new diagram starts

    form->Option1->click();
    form->Text4->setText("0");
    form->Text5->setText("1");
    form->Command4->click();
    form->Command1->click();
    Form1* second = main->Form1Window();
    // Each press of "&Identidade" opens a fresh window, so the first diagram's fields are not
    // carried over.
    EXPECT_EQ(second->FieldText(1), ""); // not the first diagram's identification
    second->Command1->click();           // nothing filled
    platform.messages.clear();
    platform.fileAnswers.push_back((dir / "dois.hor").string());
    form->Command3->click();
    ASSERT_FALSE(platform.messages.empty());
    // The second diagram was saved with nothing filled in, so the save shows the notice of a
    // missing identification first.
    EXPECT_EQ(platform.messages[0].text, "O Diagrama não tem\r\ninformação de Identidade");

    // A field longer than its box's limit is shown whole, and typing cannot lengthen it again.
    std::string identity = std::string(40, 'A') + "\r\nH\r\nf\r\np\r\nm\r\nn\r\nc\r\nM\r\no\r\n";
    platform.fileAnswers = {
        Write("longo.hor", "Vidavuz1.0\r\ncriahorizontal\r\n0\r\n1\r\n360\r\n1\r\n\r\n\r\n" + identity)};
    main->mnuDiagA->trigger();
    main->mnuIDDiagA->trigger();
    auto* antenna = static_cast<QLineEdit*>(main->Form1Window()->Box[1]);
    // The box shows all 40 characters; an insert at 40, and again at 39 after one backspace,
    // leaves the text no longer.
    EXPECT_EQ(antenna->text().size(), 40);
    antenna->insert("B");
    EXPECT_EQ(antenna->text().size(), 40);
    antenna->backspace();
    antenna->insert("B");
    EXPECT_EQ(antenna->text().size(), 39);

    main->mnuNotepad->trigger();
    // Closing deletes the editor, as the null guard shows; the next open starts untitled and
    // empty, so the draft "rascunho" is gone.
    QPointer<frmEditor> editor = main->Editor();
    editor->txtEdit->setPlainText("rascunho");
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
    main->mnuNotepad->trigger();
    EXPECT_EQ(main->Editor()->windowTitle(), " Editor de Texto: sem título");
    EXPECT_EQ(main->Editor()->txtEdit->toPlainText(), "");
}

// Esc, wherever the focus is, closes the creation and conversion windows without saving.
TEST_F(CreationWindowsTest, EscClosesTheCreationAndConversionWindows) {
    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvEDX->trigger();
    main->mnuCriadiagrama->trigger();
    for (QWidget* window : std::initializer_list<QWidget*>{main->Edx(), main->Creation()}) {
        ASSERT_NE(window, nullptr);
        QPointer<QWidget> guard = window;
        window->show();
        // Esc goes to the window's first QLineEdit, not the window itself, to check it works
        // wherever the focus is.
        QWidget* inner = window->findChild<QLineEdit*>();
        ASSERT_NE(inner, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(inner, &escape);
        // The check passes whether the window was deleted or only hidden.
        EXPECT_FALSE(guard && guard->isVisible()) << window->objectName().toStdString();
    }
    EXPECT_TRUE(platform.fileDialogs.size() == 1u); // the open dialog only: nothing saved
}
