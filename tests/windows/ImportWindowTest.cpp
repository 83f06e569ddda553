#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <cmath>
#include <functional>

#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/MainWindowTest.h"
#include "windows/frmImporta.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

using ImportWindowTest = zorodod::testing::MainWindowTest;

// "&Abre" opens a maker's file as its first horizontal cut and says so; the import window takes
// any cut: chosen, turned, saved and opened.
TEST_F(ImportWindowTest, AMakersFileOpensAndItsCutsAreImportedSavedAndOpened) {
    const std::string tia = test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf");
    platform.fileAnswers = {tia};
    main->mnuDiagA->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf: corte 1 de 2, horizontal, 791.0 MHz\r\n"
              "Os outros cortes estão no importador.");
    EXPECT_TRUE(store->SlotALoaded);
    EXPECT_EQ(store->IdentityFields(kSlotA, 2), "horizontal");
    EXPECT_FALSE(main->mnuDiagA->isEnabled());
    main->mnuImporta->trigger();
    frmImporta* window = main->Importer();
    ASSERT_TRUE(window->LoadFile(tia));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), " Importa Diagrama");
    ASSERT_EQ(window->lstCortes->count(), 2);
    EXPECT_EQ(window->lblPico->text(), "pico em 303°");
    EXPECT_FALSE(window->Preview->pixmap().isNull());
    EXPECT_EQ(window->Field[2]->text(), "horizontal");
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
    EXPECT_EQ(platform.messages[0].text, "Arquivo gravado: " + saved + "\r\nmáximo do corte: +10.0 dB");
    EXPECT_TRUE(window->cmdAbreB->isEnabled());
    window->cmdAbreB->click();
    EXPECT_TRUE(store->SlotBLoaded);
    EXPECT_EQ(store->IdentityFields(kSlotB, 2), "vertical");
    EXPECT_EQ(store->PatternSamples(kSlotB, 100).Number(), 1.0); // the peak at 99°

    EXPECT_FALSE(window->LoadFile(test::Fixture("patterns/quadrants.hor"))); // the program's own: not an import
    EXPECT_EQ(
        platform.messages.back().text,
        "Formato incompativel #4\r\nquadrants.hor: não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem "
        "HORIZONTAL/VERTICAL), nem Radio Mobile (21 valores; esperava 360, 541 ou 720), nem CSV (0 linhas de ângulo e "
        "nível)");
}

// The example maker's file through the window's own dialog: each saved cut opens as the window
// shows it, a loaded slot only after the question, and the display window follows.
TEST_F(ImportWindowTest, EachSavedCutOpensAsShownWithTheDisplayWindowOpen) {
    platform.fileAnswers = {test::Fixture("real/msi_Sinclair_SV460_890.msi")};
    main->mnuImporta->trigger();
    frmImporta* window = main->Importer();
    window->cmdArquivo->click();
    EXPECT_EQ(platform.fileDialogs.back().request.filter,
              "Todos os diagramas (*.adf;*.nsm;*.pat;*.txt;*.msi;*.pln;*.ant;*.az;*.el;*.csv)|*.adf;*.nsm;*.pat;*.txt;"
              "*.msi;*.pln;*.ant;*.az;*.el;*.csv|"
              "Diagramas NSMA/TIA (*.adf;*.nsm;*.pat;*.txt)|*.adf;*.nsm;*.pat;*.txt|Diagramas MSI/Planet "
              "(*.msi;*.pln;*.txt)|*.msi;*.pln;*.txt|Diagramas Radio Mobile (*.ant)|*.ant|Diagramas SPLAT! "
              "(*.az;*.el)|*.az;*.el|Tabelas CSV (*.csv;*.txt)|*.csv;*.txt|Diagramas EDX (*.pat)|*.pat|Todos os "
              "arquivos (*.*)|*.*");
    EXPECT_EQ(window->Field[1]->text(), "Sinclair Technologies Inc.");
    EXPECT_EQ(window->Field[8]->text(), "SV460-SF2SNM_0890");
    EXPECT_EQ(window->Field[9]->text(), "Ganho 15.0 dBd, tilt 0");

    auto save = [&](const std::string& name) {
        platform.fileAnswers = {(dir / name).string()};
        platform.messages.clear();
        window->cmdSalva->click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.rfind("Arquivo gravado: " + (dir / name).string(), 0), 0u);
    };
    // The slot's samples against the pattern the window showed, to the file's 15 digits.
    auto same = [&](int slot, const std::vector<double>& shown) {
        for (int d = 1; d <= 361; ++d)
            if (std::fabs(store->PatternSamples(slot, d).Number() - shown.at(d - 1)) > 1e-12) return false;
        return true;
    };
    auto shown = [&] {
        std::vector<double> v;
        std::optional<ImportedPattern> pattern = window->Pattern();
        if (pattern)
            for (double level : pattern->levels) v.push_back(level);
        return v;
    };

    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuDesenhadiagrama->trigger();
    Form5* display = main->Display();
    ASSERT_NE(display, nullptr);

    save("sv460_h.hor");
    std::vector<double> cut1 = shown();
    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::No};
    window->cmdAbreA->click(); // slot A holds another pattern: asked, and kept
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Diag A já está carregado. Substituir?");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(main->CMDialog1.FileName, kPatterns + "quadrants.hor");
    platform.messageAnswers = {MessageAnswer::Yes};
    window->cmdAbreA->click();
    EXPECT_EQ(main->CMDialog1.FileName, (dir / "sv460_h.hor").string());
    EXPECT_TRUE(same(kSlotA, cut1));
    EXPECT_EQ(display->windowTitle().toStdString(), " DiagA= " + (dir / "sv460_h.hor").string());

    window->lstCortes->setCurrentRow(1); // cut 2: what was saved is no longer shown
    EXPECT_FALSE(window->cmdAbreA->isEnabled());
    EXPECT_FALSE(window->cmdAbreB->isEnabled());
    save("sv460_v.ver");
    std::vector<double> cut2 = shown();
    EXPECT_NE(cut1, cut2);
    platform.messages.clear();
    window->cmdAbreB->click(); // an empty slot: no question
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(same(kSlotB, cut2));
    EXPECT_TRUE(same(kSlotA, cut1));
    EXPECT_TRUE(display->Option[10]->isVisibleTo(display));
    display->ClickOption(9);
    EXPECT_EQ(display->windowTitle().toStdString(), " DiagB= " + (dir / "sv460_v.ver").string());
    EXPECT_EQ(display->State().ViewKey, "AbsB");

    // Any change since the save disables both buttons until the next save.
    int saves = 0;
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { window->spnGirar->setValue(5); }, [&] { window->chkEspelhar->click(); },
             [&] { window->optHorizontal->click(); },
             [&] {
                 QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
                 QApplication::sendEvent(window->Field[8], &typed);
             }}) {
        save("outro" + std::to_string(++saves) + ".ver");
        EXPECT_TRUE(window->cmdAbreA->isEnabled());
        change();
        EXPECT_FALSE(window->cmdAbreA->isEnabled());
        EXPECT_FALSE(window->cmdAbreB->isEnabled());
    }
}

// Every control of the window has a mnemonic of its own.
TEST_F(ImportWindowTest, EveryControlHasItsOwnMnemonic) {
    main->mnuImporta->trigger();
    frmImporta* window = main->Importer();
    QStringList texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) texts << button->text();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy()) texts << label->text();
    QMap<QChar, QStringList> byKey;
    for (const QString& text : texts) {
        qsizetype amp = text.indexOf('&');
        ASSERT_GE(amp, 0) << text.toStdString() << " has no mnemonic";
        byKey[text.at(amp + 1).toLower()] << text;
    }
    for (auto it = byKey.begin(); it != byKey.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.value().join(" / ").toStdString();
    EXPECT_GE(texts.size(), 19);
}

// The list of cuts shows a file's text as text: a "%1" in it is not a place for another field.
TEST_F(ImportWindowTest, TheListOfCutsShowsTheFilesTextAsItIs) {
    std::string tagged = (dir / "percent.adf").string();
    test::WriteFile(tagged, "REVNUM:,NSMA WG16.99.050\r\nPATFRE:,%1%2\r\nPATCUT:,H\r\nPOLARI:,%3\r\nFSTLST:,0,180\r\n"
                            "0,0\r\n180,-3\r\n");
    main->mnuImporta->trigger();
    ASSERT_TRUE(main->Importer()->LoadFile(tagged));
    EXPECT_EQ(main->Importer()->lstCortes->item(0)->text().toStdString(), "1  %1%2 MHz  H  %3  2 pontos  0 … 180");
}

// An empty half of a SPLAT! pair is named and the other half read, never a crash.
TEST_F(ImportWindowTest, AnEmptySplatHalfIsNamedAndTheOtherRead) {
    test::WriteFile((dir / "x.az").string(), "0\n0 1\n90 0.5\n180 0.25\n270 0.5\n");
    test::WriteFile((dir / "x.el").string(), "; nada\n");
    main->mnuImporta->trigger();
    ASSERT_TRUE(main->Importer()->LoadFile((dir / "x.el").string()));
    EXPECT_EQ(main->Importer()->lstCortes->count(), 1);
    EXPECT_EQ(platform.messages.back().text, "x.el: arquivo vazio");
}

// Enter in a field does nothing there: no button is pressed, no file chooser opens, what was
// typed stays.
TEST_F(ImportWindowTest, EnterInAFieldPressesNoButton) {
    main->mnuImporta->trigger();
    frmImporta* window = main->Importer();
    ASSERT_TRUE(window->LoadFile(test::Fixture("real/msi_Sinclair_SV460_890.msi")));
    window->show();
    std::size_t dialogs = platform.fileDialogs.size();
    window->Field[7]->setText("Modelo digitado");
    window->Field[7]->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window->Field[7], &enter);
    EXPECT_EQ(platform.fileDialogs.size(), dialogs);
    EXPECT_EQ(window->Field[7]->text().toStdString(), "Modelo digitado");
    for (QPushButton* button : window->findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());
}

// The identification waits for a file; a file that names no antenna is named by its file.
TEST_F(ImportWindowTest, TheIdentificationWaitsForAFileAndNamesItsAntenna) {
    main->mnuImporta->trigger();
    frmImporta* window = main->Importer();
    for (int f = 1; f <= 9; ++f) EXPECT_FALSE(window->Field[f]->isEnabled()) << f;
    ASSERT_TRUE(window->LoadFile(test::Fixture("real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant")));
    for (int f = 1; f <= 9; ++f) EXPECT_TRUE(window->Field[f]->isEnabled()) << f;
    EXPECT_EQ(window->Field[8]->text().toStdString(), "radiomobile_Ubiquiti_AM-V5G"); // the field holds 27
}
