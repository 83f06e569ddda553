/*
 * Exercises the main window Form4 through a fixture that builds it on the shared store and a
 * scripted platform, then opens files into slots A and B by menu, command line or drop. After each
 * action the tests compare the enabled menu entries, the four status labels, the file-name panel
 * and the messages and dialogs the platform recorded. Answers to file dialogs and messages must be
 * queued on the platform before the command that asks for them runs. The extension-pair table is
 * checked both through the window's tools menu and directly through PairStateFor.
 */
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <map>

#include "files/SlotOpening.h"
#include "windows/Form4.h"
#include "windows/WindowTest.h"
#include "windows/frmAbout.h"
#include "windows/frmEditor.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

namespace {

// A maker's file the import recognises and cannot read: refused by the open command, offered to the import.
const std::string kRefused = test::Fixture("patterns/broken_tagged.adf");

// Fixture holding one Form4 per test, created after the base fixture has set up the store,
// platform and temporary folder it uses.
class Form4Test : public zorodod::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The window is built on the store and platform the base SetUp has just prepared, so the
        // base call must come first.
        form = std::make_unique<Form4>(*store, platform);
    }
    void TearDown() override {
        // Destroys the window before the base teardown runs, undoing SetUp in reverse order.
        form.reset();
        WindowTest::TearDown();
    }
    void Open(QAction* command, const std::optional<std::string>& answer) {
        // Queues the answer the next file dialog will give, then fires the command; std::nullopt
        // plays a cancelled dialog and an empty string a dialog closed on an empty name.
        platform.fileAnswers.push_back(answer);
        command->trigger();
    }
    // The enabled entries among those whose state follows the slots.
    std::string EnabledEntries() {
        // Object names joined by single spaces in the fixed order of the list below, so an
        // expected string must keep that order, e.g. only slot A loaded gives "mnuDiagB mnuNovoA
        // mnuEspecificacoes mnuIDDiagA mnuDesenhadiagrama".
        std::string names;
        for (QAction* a :
             {form->mnuDiagA, form->mnuDiagB, form->mnuNovoA, form->mnuNovoB, form->mnuNovoAB, form->mnuEspecificacoes,
              form->mnuIDDiagA, form->mnuIDDiagB, form->mnuDesenhadiagrama, form->mnuConverte, form->mnuconvEDX})
            if (a->isEnabled()) names += (names.empty() ? "" : " ") + a->objectName().toStdString();
        return names;
    }
    std::string Lamps() {
        // One character per label Picture1..Picture4, "1" when visible relative to Frame1;
        // isVisibleTo works while the window itself is never shown, e.g. "0101" means Picture2 and
        // Picture4.
        std::string lamps;
        for (QLabel* l : {form->Picture1, form->Picture2, form->Picture3, form->Picture4})
            lamps += l->isVisibleTo(form->Frame1) ? "1" : "0";
        return lamps;
    }
    // Rebuilt in each SetUp and released in TearDown, so no slot state carries from one test into
    // the next.
    std::unique_ptr<Form4> form;
};

} // namespace

TEST_F(Form4Test, StartsWithTheMenuOfThePatternTool) {
    struct Entry {
        QAction* action;
        const char* name;
        const char* caption;
        bool enabled;
        bool visible;
    };
    // Every menu entry with its name, caption, enabled and visible state as the window starts;
    // only the tool-menu and file-menu entries that act on loaded slots start disabled.
    const Entry entries[] = {
        {form->mnuFile, "mnuFile", "&Diagrama", true, true},
        {form->mnuFOpen, "mnuFOpen", "&Abre", true, true},
        {form->mnuDiagA, "mnuDiagA", "Diag &A", true, true},
        {form->mnuDiagB, "mnuDiagB", "Diag &B", true, true},
        {form->mnuNovo, "mnuNovo", "&Novo", true, true},
        {form->mnuNovoA, "mnuNovoA", "Diag &A", false, true},
        {form->mnuNovoB, "mnuNovoB", "Diag &B", false, true},
        {form->mnuNovoAB, "mnuNovoAB", "Diag A &+ Diag B", false, true},
        {form->mnuFExit, "mnuFExit", "&Sai", true, true},
        {form->mnuseparator2, "mnuseparator2", "", false, false},
        {form->mnuFerramentas, "mnuFerramentas", "&Ferramentas", true, true},
        {form->mnuEspecificacoes, "mnuEspecificacoes", "&Especificação", false, true},
        {form->mnuIDDiagA, "mnuIDDiagA", "Diag &A", false, true},
        {form->mnuIDDiagB, "mnuIDDiagB", "Diag &B", false, true},
        {form->mnuDesenhadiagrama, "mnuDesenhadiagrama", "&Desenha diagrama", false, true},
        {form->mnuConverte, "mnuConverte", "&Converte diagrama", false, true},
        {form->mnuconvEDX, "mnuconvEDX", "&EDX", false, true},
        {form->mnuconvNSMA, "mnuconvNSMA", "&NSMA", false, true},
        {form->mnuconvTXT, "mnuconvTXT", "&TXT", false, true},
        {form->mnuconvOutros, "mnuconvOutros", "&Outros formatos...", false, true},
        {form->mnuUtilitarios, "mnuUtilitarios", "&Utilitários", true, true},
        {form->mnuCriadiagrama, "mnuCriadiagrama", "C&ria diagrama", true, true},
        {form->mnuMolduraPolar, "mnuMolduraPolar", "Gera carta &Polar", true, true},
        {form->mnuMolduraRetangular, "mnuMolduraRetangular", "Gera carta &Retangular", true, true},
        {form->mnuNotepad, "mnuNotepad", "&Editor de Texto", true, true},
        {form->mnuAjuda, "mnuAjuda", "&Ajuda", true, true},
        {form->mnuInstrucoes, "mnuInstrucoes", "&Instruções", true, true},
        {form->mnuSobreitem, "mnuSobreitem", "&Sobre", true, true},
    };
    // The entry name goes into each failure message so a mismatch points at its row.
    for (const auto& e : entries) {
        EXPECT_EQ(e.action->objectName().toStdString(), e.name);
        EXPECT_EQ(e.action->text().toStdString(), e.caption) << e.name;
        EXPECT_EQ(e.action->isEnabled(), e.enabled) << e.name << " enabled";
        EXPECT_EQ(e.action->isVisible(), e.visible) << e.name;
    }
    // mnuseparator1 is checked only as a separator, without a row in the table.
    EXPECT_TRUE(form->mnuseparator1->isSeparator());
    EXPECT_FALSE(form->Text1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Frame1->isVisibleTo(form.get()));
    // No label shows before any open has been attempted.
    EXPECT_EQ(Lamps(), "0000");
    EXPECT_EQ(form->Text1->geometry(), QRect(0, 288, 249, 89));
    EXPECT_EQ(form->Frame1->geometry(), QRect(160, 200, 89, 89));
    EXPECT_FALSE(store->SlotALoaded);
    EXPECT_EQ(form->Frame1->title().toStdString(), "Status");
}

TEST_F(Form4Test, CommandsFollowTheSlotStates) {
    // Both answers go to the refused open: Ok closes its error, No declines the offer to open the
    // file in the importer.
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No}; // the refusal; the import not wanted
    struct Step {
        const char* event;
        std::function<void()> run;
        const char* enabled;
        const char* lamps;
        bool text1;
    };
    Form4* f = form.get();
    // Steps run in order on one window, each starting from the state the step before left; the
    // Converte and EDX entries appear only after mnuFerramentas_Click, which works out the pair of
    // loaded files.
    const Step steps[] = {
        {"open A cancelled", [&] { Open(f->mnuDiagA, std::nullopt); }, "mnuDiagA mnuDiagB", "1000", false},
        {"open A empty name", [&] { Open(f->mnuDiagA, ""); }, "mnuDiagA mnuDiagB", "1000", false},
        {"open A refused", [&] { Open(f->mnuDiagA, kRefused); }, "mnuDiagA mnuDiagB", "1000", false},
        {"open A succeeded", [&] { Open(f->mnuDiagA, kPatterns + "quadrants.hor"); },
         "mnuDiagB mnuNovoA mnuEspecificacoes mnuIDDiagA mnuDesenhadiagrama", "0100", true},
        {"open B succeeded", [&] { Open(f->mnuDiagB, kPatterns + "sector.ver"); },
         "mnuNovoA mnuNovoB mnuNovoAB mnuEspecificacoes mnuIDDiagA mnuIDDiagB mnuDesenhadiagrama", "0101", true},
        {"novo B", [&] { f->mnuNovoB->trigger(); }, "mnuDiagB mnuNovoA mnuEspecificacoes mnuIDDiagA mnuDesenhadiagrama",
         "0100", true},
        {"novo A", [&] { f->mnuNovoA->trigger(); }, "mnuDiagA mnuDiagB", "0000", true},
        {"open B again", [&] { Open(f->mnuDiagB, kPatterns + "sector.ver"); },
         "mnuDiagA mnuNovoB mnuEspecificacoes mnuIDDiagB mnuDesenhadiagrama", "0001", true},
        {"open A after B", [&] { Open(f->mnuDiagA, kPatterns + "quadrants.hor"); },
         "mnuNovoA mnuNovoB mnuNovoAB mnuEspecificacoes mnuIDDiagA mnuIDDiagB mnuDesenhadiagrama", "0101", true},
        {"ferramentas opened", [&] { f->mnuFerramentas_Click(); },
         "mnuNovoA mnuNovoB mnuNovoAB mnuEspecificacoes mnuIDDiagA mnuIDDiagB mnuDesenhadiagrama mnuConverte "
         "mnuconvEDX",
         "0101", true},
        {"novo A+B", [&] { f->mnuNovoAB->trigger(); }, "mnuDiagA mnuDiagB mnuConverte", "0000", false},
    };
    // After each step the enabled entries, the labels and the panel's visibility are compared,
    // with the step's name in any failure.
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(EnabledEntries(), step.enabled) << step.event;
        EXPECT_EQ(Lamps(), step.lamps) << step.event;
        EXPECT_EQ(form->Text1->isVisibleTo(form.get()), step.text1) << step.event;
    }
    // The cancelled and the empty-name opens raise no message; only the refused file does, twice.
    ASSERT_EQ(platform.messages.size(), 2u); // the refusal, then the offer of the import (declined)
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #1\r\n! versão !");
    EXPECT_FALSE(store->SlotALoaded);
    EXPECT_EQ(store->SampleCountA, 0);
    // After "novo A+B" slot 0 reads back zero samples, so clearing empties the data as well as the
    // flags.
    EXPECT_EQ(store->PatternSamples(0, 46).Number(), 0.0);
    // Every dialog in the run was an open dialog with the same three-filter list preselected on
    // the first filter, whichever slot asked.
    for (const auto& call : platform.fileDialogs) {
        EXPECT_FALSE(call.save);
        EXPECT_EQ(call.request.filter, "Arquivos de diagrama horizontal (*.hor)|*.hor|Arquivos de diagrama vertical "
                                       "(*.ver)|*.ver|Arquivos NSMA (*.pat)|*.pat");
        EXPECT_EQ(call.request.filterIndex, 1);
    }
}

TEST_F(Form4Test, AnUnreadableFileIsReportedAndLeavesTheSlotOpenable) {
    // A file that starts like a pattern file but is too short to read, written into the test
    // folder by the base fixture's Write.
    std::string broken = Write("broken.hor", "Vidavuz1.0\r\ncriahorizontal\r\n0\r\n1\r\n");
    Open(form->mnuDiagA, kPatterns + "sector.ver");
    form->mnuFerramentas_Click();
    // With only a vertical file in slot A the tools menu still enables Converte.
    ASSERT_TRUE(form->mnuConverte->isEnabled());
    Open(form->mnuDiagB, broken);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #0\r\n! problema no arquivo !");
    EXPECT_EQ(platform.messages[0].title, "ERRO");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(EnabledEntries(), "mnuDiagB mnuNovoA mnuEspecificacoes mnuIDDiagA mnuDesenhadiagrama");
    // The failed open of slot B leaves the third label showing and slot A's commands as they were.
    EXPECT_EQ(Lamps(), "0110");
    EXPECT_FALSE(store->SlotBLoaded);
    // The failed read leaves no file name behind in slot B's dialog.
    EXPECT_EQ(form->CMDialog2.FileName, "");

    // The same slot then accepts a readable file, and the pair enables "novo A+B".
    Open(form->mnuDiagB, kPatterns + "quadrants.hor");
    EXPECT_TRUE(store->SlotBLoaded);
    EXPECT_TRUE(form->mnuNovoAB->isEnabled());
}

TEST_F(Form4Test, AFailedReadLeavesNothingForTheNextFileOfItsSlot) {
    // The walk from 90° to 100000° fails past the last column, after 0°..360° were written.
    std::string broken = Write("broken.hor", "Vidavuz1.0\r\ncriahorizontal\r\n0\r\n1\r\n90\r\n.5\r\n100000\r\n1\r\n"
                                             "\r\n\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n");
    // This file fails only after part of its data was stored, so it tests what a later file in the
    // same slot sees.
    Open(form->mnuDiagB, broken);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #0\r\n! problema no arquivo !");
    // sector.ver has points from 80° to 100° only: the other degrees are empty, not the broken file's.
    Open(form->mnuDiagB, kPatterns + "sector.ver");
    EXPECT_TRUE(store->SlotBLoaded);
    // Degrees outside sector.ver's 80°..100° read zero, so nothing the broken file wrote survives;
    // degree 91 holds sector.ver's own value.
    EXPECT_EQ(store->PatternSamples(kSlotB, 1).Number(), 0.0);
    EXPECT_EQ(store->PatternSamples(kSlotB, 181).Number(), 0.0);
    EXPECT_GT(store->PatternSamples(kSlotB, 91).Number(), 0.0);
}

TEST_F(Form4Test, FileNamePanelListsBothSlots) {
    std::string fileA = Write("a.hor", Read(kPatterns + "quadrants.hor"));
    // A deep folder with long names makes slot B's path wider than the panel.
    std::string folder = (dir / "uma pasta de projetos com um nome bem comprido" / "antenas").string();
    std::filesystem::create_directories(folder);
    std::string longB = folder + "/painel_setorial_12dBi.ver";
    std::filesystem::copy_file(kPatterns + "sector.ver", longB);
    Open(form->mnuDiagA, fileA);
    EXPECT_TRUE(form->Text1->toPlainText().startsWith("DiagA :\n/"));
    EXPECT_TRUE(form->Text1->toPlainText().endsWith("/a.hor\n\nDiagB :\n"));
    EXPECT_TRUE(form->Text1->isReadOnly());
    Open(form->mnuDiagB, longB);
    // The long path loses its middle and keeps both ends; the tip holds both paths whole.
    QStringList lines = form->Text1->toPlainText().split('\n');
    // Five lines: "DiagA :", A's path, an empty line, "DiagB :", B's path.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].startsWith(QString::fromStdString(longB.substr(0, 5)))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].endsWith("_12dBi.ver")) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].contains(QChar(0x2026))) << lines[4].toStdString();
    // The shortened path fits the panel's width in its own font; the tooltip keeps both paths
    // whole.
    EXPECT_LE(QFontMetrics(form->Text1->font()).horizontalAdvance(lines[4]), form->Text1->width());
    EXPECT_EQ(form->Text1->toolTip().toStdString(), "DiagA :\n" + fileA + "\n\nDiagB :\n" + longB);
    form->mnuNovoA->trigger();
    // Clearing slot A empties its path line while the headings stay.
    EXPECT_TRUE(form->Text1->toPlainText().startsWith("DiagA :\n\n\nDiagB :\n"));
}

TEST_F(Form4Test, TheMainWindowKeepsItsSize) {
    // Equal minimum and maximum sizes fix the window's size; no maximize button is offered either.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Form4Test, FerramentasComputesThePairOfLoadedFiles) {
    // Upper-case name and extension, to show that extension matching ignores case.
    std::string upper = Write("PAINEL.HOR", Read(kPatterns + "quadrants.hor"));
    struct Case {
        std::string fileA;
        std::string fileB;
        EdxPair pair;
        bool edx;
    };
    const Case cases[] = {
        {kPatterns + "quadrants.hor", "", EdxPair::HorizontalA, true},
        {upper, "", EdxPair::HorizontalA, true},
        {kPatterns + "sector.ver", "", EdxPair::None, false},
        {"", kPatterns + "quadrants.hor", EdxPair::HorizontalB, true},
        {kPatterns + "quadrants.hor", kPatterns + "sector.ver", EdxPair::HorizontalAVerticalB, true},
        {kPatterns + "sector.ver", kPatterns + "quadrants.hor", EdxPair::VerticalAHorizontalB, true},
        {kPatterns + "quadrants.hor", kPatterns + "nsma73.pat", EdxPair::HorizontalA, true},
    };
    for (const auto& c : cases) {
        // Both slots are cleared before each case so no earlier file counts in the pair.
        form->mnuNovoAB_Click();
        if (!c.fileA.empty()) Open(form->mnuDiagA, c.fileA);
        if (!c.fileB.empty()) Open(form->mnuDiagB, c.fileB);
        // Emitting aboutToShow recomputes the pair as opening the menu does.
        emit form->mnuFerramentasMenu->aboutToShow();
        // E.g. quadrants.hor in A and sector.ver in B gives HorizontalAVerticalB; a .pat in B
        // beside a .hor in A leaves just HorizontalA.
        EXPECT_EQ(store->PairState, c.pair) << c.fileA << " + " << c.fileB;
        EXPECT_EQ(form->mnuconvEDX->isEnabled(), c.edx) << c.fileA;
        // Converte stays enabled even when the pair is None; only EDX depends on the pair.
        EXPECT_TRUE(form->mnuConverte->isEnabled());
    }
    // A file whose extension is outside the table offers no conversion (the pair before was a horizontal slot A).
    form->mnuNovoAB_Click();
    // Same content as quadrants.hor under a .txt name, so only the extension decides.
    Open(form->mnuDiagA, Write("painel.txt", Read(kPatterns + "quadrants.hor")));
    form->mnuFerramentas_Click();
    EXPECT_EQ(store->PairState, EdxPair::None);
    EXPECT_FALSE(form->mnuconvEDX->isEnabled());
}

TEST(PairState, TableOfExtensionPairs) {
    // Rows follow slot A's extension and columns slot B's, e.g. row "hor", column "ver" gives
    // HorizontalAVerticalB while "ver" with "ver" gives None.
    const char* ext[] = {"hor", "ver", "pat", " "};
    EdxPair expected[4][4] = {
        {EdxPair::BothHorizontal, EdxPair::HorizontalAVerticalB, EdxPair::HorizontalA, EdxPair::HorizontalA},
        {EdxPair::VerticalAHorizontalB, EdxPair::None, EdxPair::None, EdxPair::None},
        {EdxPair::HorizontalB, EdxPair::None, EdxPair::None, EdxPair::None},
        {EdxPair::HorizontalB, EdxPair::None, EdxPair::None, EdxPair::None}};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(PairStateFor(ext[a], ext[b]), expected[a][b]) << a << b;
    // An unknown extension in A gives None, although the " " row pairs with "hor" as HorizontalB.
    EXPECT_EQ(PairStateFor("txt", "hor"), EdxPair::None); // outside the table: no conversion
    // PairExtension takes the last extension of a path and lowers its case.
    EXPECT_EQ(PairExtension("/a/b/PAINEL.Hor"), "hor");
    EXPECT_FALSE(PairAllowsEdx(EdxPair::None));
}

TEST_F(Form4Test, FilesFromTheCommandLineOpenIntoAThenB) {
    form->OpenFromCommandLine(kSlotA, kPatterns + "quadrants.hor");
    // Queued before the second call, whose refusal and importer offer consume them.
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    form->OpenFromCommandLine(kSlotB, kRefused);
    EXPECT_TRUE(store->SlotALoaded);
    EXPECT_FALSE(store->SlotBLoaded);
    // Slot A stays loaded while the refused slot B shows its third label.
    EXPECT_EQ(Lamps(), "0110");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #1\r\n! versão !");
    EXPECT_EQ(platform.messages[1].text, "O arquivo parece ser NSMA/TIA.\r\nAbrir no importador?");
    // The importer offer defaults to No, and declining opens no importer.
    EXPECT_EQ(platform.messages[1].defaultButton, MessageAnswer::No);
    EXPECT_EQ(form->Importer(), nullptr);
    // Files named on the command line open without any dialog.
    EXPECT_TRUE(platform.fileDialogs.empty());
}

// Files dropped on the window go into the first empty slot, through the open path and its
// messages; a third file finds no empty slot and is not opened.
TEST_F(Form4Test, DroppedFilesOpenIntoTheFirstEmptySlot) {
    EXPECT_TRUE(form->acceptDrops());
    // Builds mime data with one local-file URL per path and sends an enter event, which must be
    // accepted, then a drop at the window's centre.
    auto drop = [&](const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        data.setUrls(urls);
        QPoint centre = form->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
    };
    // The first empty slot is A, even for a vertical file.
    drop({kPatterns + "sector.ver"});
    EXPECT_TRUE(store->SlotALoaded);
    EXPECT_FALSE(store->SlotBLoaded);
    EXPECT_EQ(Lamps(), "0100");
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    // The refused file goes to slot B through the normal open path and its two messages, leaving B
    // empty.
    drop({kRefused});
    EXPECT_FALSE(store->SlotBLoaded);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #1\r\n! versão !");
    // A missing file is named with its reason; the file with no slot left is named too.
    drop({kPatterns + "naoexiste.hor", kPatterns + "quadrants.hor", kPatterns + "optimised.hor"});
    EXPECT_TRUE(store->SlotBLoaded);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text,
              "Arquivos não abertos:\r\nnaoexiste.hor: o arquivo não existe\r\nOs dois slots "
              "estão em uso; não foram abertos:\r\noptimised.hor");
    EXPECT_EQ(platform.messages[2].title, "Zorodod");
    // With both slots full the dropped file is only named, and no file dialog was ever opened.
    drop({kPatterns + "sector.ver"}); // on full slots
    ASSERT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[3].text, "Os dois slots estão em uso; não foram abertos:\r\nsector.ver");
    EXPECT_TRUE(platform.fileDialogs.empty());
}

// Files given on the command line open as dropped ones: three files fill both slots and name the third.
TEST_F(Form4Test, ThreeFilesGivenFillBothSlotsAndNameTheThird) {
    // OpenDropped is the path the drop uses; three files fill both slots and leave the third
    // unopened.
    form->OpenDropped({kPatterns + "quadrants.hor", kPatterns + "sector.ver", kPatterns + "optimised.hor"});
    EXPECT_TRUE(store->SlotALoaded);
    EXPECT_TRUE(store->SlotBLoaded);
    ASSERT_EQ(platform.messages.size(), 1u);
    // A single message names only the file left out.
    EXPECT_EQ(platform.messages[0].text, "Os dois slots estão em uso; não foram abertos:\r\noptimised.hor");
}

TEST_F(Form4Test, ClosingTheMainWindowUnloadsTheAboutWindow) {
    form->mnuSobreitem->trigger();
    QPointer<frmAbout> first = form->About();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    // Triggering About again unloads the open window before making a new one, so the guard on the
    // first goes null.
    form->mnuSobreitem->trigger(); // the open one is unloaded first
    EXPECT_FALSE(first);
    QPointer<frmAbout> second = form->About();
    ASSERT_TRUE(second);
    form->mnuNotepad->trigger();
    QPointer<frmEditor> editor = form->Editor();
    form->show();
    // Closing the main window unloads the About window, while the editor stays open and visible.
    form->close();
    EXPECT_FALSE(second);
    ASSERT_TRUE(editor); // the other windows stay
    EXPECT_TRUE(editor->isVisible());
}
