// The analysis window ("&Ferramentas" > "&Análise...") and the composition window ("&Utilitários" >
// "&Composição..."): their tables are the commands' output for the same files, their copy, CSV and
// printed sheet hold those tables, and neither touches the slots.
#include <QApplication>
#include <QFile>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "formats/Registry.h"
#include "qt/PrinterDocument.h"
#include "windows/Form4.h"
#include "windows/MainWindowTest.h"
#include "windows/frmAnalise.h"
#include "windows/frmComposicao.h"
#include "windows/frmExporta.h"
#include "windows/frmImporta.h"

using namespace zorodod;

namespace {

// The fixture folder ends in '/', so file names are appended directly.
const std::string kAnalysis = test::Fixture("analysis/");

// What a command prints on stdout.
std::string Command(const std::vector<std::string>& args) { return test::Zorodod(args).out; }

using test::Lines;

// A command's text: the blocks separated by an empty line.
std::vector<std::string> Blocks(const std::string& text) {
    // Starting with one block puts the text before the first empty line in block 0. Each empty
    // line opens the next block.
    std::vector<std::string> blocks(1);
    for (const std::string& line : Lines(text)) {
        if (line.empty()) blocks.emplace_back();
        else blocks.back() += line + "\n";
    }
    return blocks;
}

// Turns a widget's cells into the same tab-separated text the commands print, so a table is
// compared as one string.
std::string Shown(const QTableWidget* table) { return TableText(TableOf(table)); }

class AnalysisWindowTest : public zorodod::testing::MainWindowTest {
protected:
    // Loads `a` into slot A through the scripted file answer, and `b` into slot B unless it is
    // empty. The Tools menu is opened first so its items' enabled state reflects the loaded slots;
    // with nothing loaded the analysis item is disabled.
    frmAnalise* Open(const std::string& a, const std::string& b) {
        platform.fileAnswers = {a};
        main->mnuDiagA->trigger();
        if (!b.empty()) {
            platform.fileAnswers = {b};
            main->mnuDiagB->trigger();
        }
        main->mnuFerramentas_Click();
        EXPECT_TRUE(main->mnuAnalise->isEnabled());
        main->mnuAnalise->trigger();
        return main->Analysis();
    }
};

} // namespace

TEST_F(AnalysisWindowTest, TheTablesAreTheCommandsOutputAndTheSlotsStayAsTheyWere) {
    main->mnuFerramentas_Click();
    EXPECT_FALSE(main->mnuAnalise->isEnabled()); // nothing loaded
    std::string a = kAnalysis + "uniform_array_4.hor", b = kAnalysis + "tilted_array.ver";
    frmAnalise* window = Open(a, b);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Análise");
    // Samples 0 to 361 of both slots are recorded so that, at the end, the analysis is shown to
    // have changed no slot data.
    std::vector<double> before;
    for (int row : {kSlotA, kSlotB})
        for (int i = 0; i <= 361; ++i) before.push_back(store->PatternSamples(row, i).Number());

    EXPECT_TRUE(window->optDiagA->isChecked());
    // The analyze command prints the figures block first and the extremes block second.
    std::vector<std::string> analysis = Blocks(Command({"analyze", a}));
    EXPECT_EQ(Shown(window->grdFiguras), analysis[0]);
    EXPECT_EQ(Shown(window->grdExtremos), analysis[1]);
    EXPECT_EQ(Shown(window->grdFM), Command({"check", a}));
    // The window takes 8.15 dBi and the command 6 dBd, the same gain, since 8.15 - 6 is the 2.15
    // dB between the two units. Then 10 kW + 6 dB - 1.5 dB = 4.5 dB, and 10 × 10^0.45 gives 28.18
    // kW, which is 14.50 dBk.
    window->txtPotencia->setText("10");
    window->txtGanho->setText("8.15");
    window->cboGanho->setCurrentIndex(1); // dBi
    window->txtPerdas->setText("1.5");
    window->txtPasso->setText("45");
    std::vector<std::string> erp =
        Blocks(Command({"erp", a, "--power", "10kW", "--gain", "6dBd", "--loss", "1.5", "--step", "45"}));
    EXPECT_EQ(window->lblERP->text().toStdString(), "ERP máxima (kW): 28.18   ERP máxima (dBk): 14.50");
    EXPECT_EQ(erp[0], "ERP máxima (kW)\t28.18\nERP máxima (dBk)\t14.50\n");
    EXPECT_EQ(Shown(window->grdERP), erp[1]);
    // A single decimal comma reads as the point, so the label is unchanged.
    window->txtPotencia->setText("10,0"); // a decimal comma is the decimal mark in a box of one number
    EXPECT_EQ(window->lblERP->text().toStdString(), "ERP máxima (kW): 28.18   ERP máxima (dBk): 14.50");
    // Powers above 1000000 kW are refused rather than printed as a huge ERP.
    window->txtPotencia->setText("1e300"); // no 301-digit ERP
    EXPECT_EQ(window->lblERP->text().toStdString(), "Potência inválida: passa de 1000000 kW");
    // A text that is not one number empties the per-radial table as well as the label.
    window->txtPotencia->setText("1,0,5");
    EXPECT_EQ(window->lblERP->text().toStdString(), "Potência inválida: dê um número positivo");
    EXPECT_EQ(window->grdERP->rowCount(), 0);

    // The vertical cut: its own figures; the ERP and the FM rules are of the horizontal plane.
    window->optDiagB->click();
    std::vector<std::string> vertical = Blocks(Command({"analyze", b}));
    EXPECT_EQ(Shown(window->grdFiguras), vertical[0]);
    // The figures block's sixteenth line (index 15) holds the tilt of this vertical cut.
    EXPECT_EQ(Lines(vertical[0])[15], "Tilt do feixe (°, positivo para baixo)\t4.0");
    EXPECT_EQ(Shown(window->grdExtremos), vertical[1]);
    EXPECT_FALSE(window->fraERP->isEnabled());
    EXPECT_FALSE(window->fraFM->isEnabled());
    EXPECT_EQ(window->fraERP->toolTip().toStdString(), "Só para um diagrama horizontal"); // greyed, it says why
    // A - B compares two cuts of one plane: not a horizontal and a vertical one.
    EXPECT_FALSE(window->optDiferenca->isEnabled());
    EXPECT_EQ(window->optDiferenca->toolTip().toStdString(), "A menos B compara dois cortes do mesmo plano");

    std::vector<double> after;
    for (int row : {kSlotA, kSlotB})
        for (int i = 0; i <= 361; ++i) after.push_back(store->PatternSamples(row, i).Number());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(store->SlotALoaded);
    EXPECT_TRUE(store->SlotBLoaded);
}

TEST_F(AnalysisWindowTest, CopySavesAndPrintsItsTables) {
    // Only slot A is loaded, so choosing B or A minus B is disabled.
    frmAnalise* window = Open(kAnalysis + "sector_65.hor", "");
    EXPECT_FALSE(window->optDiagB->isEnabled());
    EXPECT_FALSE(window->optDiferenca->isEnabled());
    // A 90° step gives radials at 0, 90 and 180. At 180 the level is -25 dB, so the field is
    // 10^(-25/20) ≈ 0.0562 and the ERP is 1 kW × 10^(-2.5) ≈ 0.003162 kW, which is -25.00 dBk.
    window->txtPasso->setText("90");
    window->cmdCopiar->click();
    ASSERT_FALSE(platform.clipboardCalls.empty());
    const std::string& copied = platform.clipboard;
    // rfind at position 0 returning 0 means the copy starts with this text.
    EXPECT_EQ(copied.rfind("Figuras\nPico (°)\t0.0\nHPBW interpolada (°)\t65.1\n", 0), 0u) << copied;
    EXPECT_NE(copied.find("\nExtremos\nextremo\tazimute (°)\tnível (dB)\nmáximo\t0.0\t0.00\nmínimo\t180.0\t-25.00\n"),
              std::string::npos);
    EXPECT_NE(
        copied.find("\nERP\nPotência (kW)\t1.000\nGanho (dBd)\t0.00\nPerdas (dB)\t0.00\nERP máxima (kW)\t1.000\n"),
        std::string::npos);
    EXPECT_NE(copied.find("\nERP por radial\nazimute (°)\tcampo\tERP (kW)\tERP (dBk)\n0.0\t1.0000\t1.000\t0.00\n"
                          "90.0\t0.0707\t0.005005\t-23.01\n180.0\t0.0562\t0.003162\t-25.00\n"),
              std::string::npos);
    // The 25 dB between maximum and minimum is more than the 15 dB the check allows, hence "não
    // atende".
    EXPECT_NE(
        copied.find("\nVerificação FM (47 CFR 73.316)\nMáximo/mínimo (dB)\t25.00\nMáximo/mínimo ≤ 15 dB\tnão atende\n"),
        std::string::npos);

    // The CSV uses commas and CR LF, with an empty line between sections. The save dialog proposes
    // the pattern's base name followed by "_analise".
    std::string csv = (dir / "analise.csv").string();
    platform.fileAnswers = {csv};
    window->cmdSalvaCSV->click();
    EXPECT_EQ(platform.fileDialogs.back().request.filter, "Tabelas CSV (*.csv)|*.csv");
    EXPECT_EQ(platform.fileDialogs.back().request.fileName, "sector_65_analise");
    EXPECT_EQ(platform.messages.back().text, "Arquivo gravado: " + csv);
    std::string bytes = Read(csv);
    EXPECT_EQ(bytes.rfind("Figuras\r\nPico (°),0.0\r\nHPBW interpolada (°),65.1\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\n\r\nExtremos\r\nextremo,azimute (°),nível (dB)\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Primeiro lóbulo lateral (dB),\r\n"), std::string::npos); // "—" as an empty cell

    // Only when the variable names a folder: the sheet is written there as a PDF for a person to
    // look at, and nothing about it is asserted.
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS")) { // the sheet as a real PDF, to look at
        std::unique_ptr<PrinterDocument> pdf = PrinterDocument::InMemoryPdf();
        AnalysisSheetContent content;
        content.title = "Análise de diagrama: Diag A";
        content.source = "sector_65.hor";
        content.sections = window->Sections();
        content.markers = {{327.4, -3.01, MarkerKind::HalfPower}, {180, -25, MarkerKind::FirstNull}};
        PrintAnalysisSheet(pdf->Surface(), platform, content);
        QFile file(QString(shots) + "/analise.pdf");
        if (file.open(QIODevice::WriteOnly)) file.write(pdf->Bytes());
    }
    // The scripted printer dialog is answered yes, so exactly one sheet is recorded.
    platform.printerAnswers = {true};
    window->cmdImprime->click();
    ASSERT_EQ(platform.printed.size(), 1u);
    const RecordingSurface& sheet = *platform.printed[0];
    std::vector<std::string> texts = sheet.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Análise de diagrama: Diag A"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "sector_65.hor"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pico (°)                           0.0"), texts.end());
    // The markers: both half-power edges at -3.01 dB and the one first null (180° both ways).
    EXPECT_EQ(sheet.Calls("Circle", kHalfPowerMarker).size(), 2u);
    EXPECT_EQ(sheet.Calls("Circle", kNullMarker).size(), 1u);
    // The recorded sheet must end its document last.
    EXPECT_EQ(sheet.calls.back().op, "EndDoc");
}

// A difference's table of 360 degrees runs over several pages of a real PDF.
TEST_F(AnalysisWindowTest, ALongTablePrintsOnSeveralPagesOfARealPdf) {
    // A minus B needs two cuts of the same plane, so both files are horizontal.
    frmAnalise* window = Open(kAnalysis + "sector_65.hor", kAnalysis + "cardioid.hor");
    window->optDiferenca->click();
    std::unique_ptr<PrinterDocument> pdf = PrinterDocument::InMemoryPdf();
    AnalysisSheetContent content;
    content.title = "Análise de diagrama: A - B";
    content.sections = window->Sections();
    ASSERT_EQ(content.sections.size(), 2u);
    // One row per degree, 0 to 360 inclusive.
    EXPECT_EQ(content.sections[1].table.size(), 361u);
    PrintAnalysisSheet(pdf->Surface(), platform, content);
    ASSERT_TRUE(pdf->Ended());
    QByteArray bytes = pdf->Bytes();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // 2 + 361 lines and the gap: a column of the first page holds 33, a column of the others 67.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 4);
}

TEST_F(AnalysisWindowTest, TheCompositionSavesWhatTheCommandWrites) {
    main->mnuComposicao->trigger();
    // The composition window needs no loaded slot.
    frmComposicao* window = main->Composition();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->cmdSalva->isEnabled());
    std::string panel = kAnalysis + "sector_65.hor";
    for (int k = 0; k < 3; ++k) {
        platform.fileAnswers = {panel};
        window->cmdAdiciona->click();
    }
    ASSERT_EQ(window->grdPartes->rowCount(), 3);
    // Column 1 holds the azimuth and column 2 the value the command takes after ':' (0.5 for the
    // third part).
    window->grdPartes->item(1, 1)->setText("120");
    window->grdPartes->item(2, 1)->setText("240");
    window->grdPartes->item(2, 2)->setText("0.5");
    window->optSoma->click();
    window->grdPartes->item(1, 1)->setText("x");
    EXPECT_FALSE(window->cmdSalva->isEnabled());
    // The message names the table row counting from 1, and saving stays disabled until the cell is
    // a number again.
    EXPECT_EQ(window->lblSituacao->text().toStdString(), "linha 2: azimute inválido (um número)");
    window->grdPartes->item(1, 1)->setText("120");

    std::string saved = (dir / "tres.hor").string(), made = (dir / "comando.hor").string();
    platform.fileAnswers = {saved};
    window->cmdSalva->click();
    EXPECT_EQ(platform.fileDialogs.back().request.filter, kHorizontalFilter);
    EXPECT_EQ(platform.messages.back().text, "Arquivo gravado: " + saved);
    // The same three parts and --sum given to the command must produce byte-identical files.
    ASSERT_EQ(test::Zorodod({"compose", panel + "@0", panel + "@120", panel + "@240:0.5", "--sum", "-o", made}).code,
              0);
    EXPECT_EQ(Read(saved), Read(made));
    // The preview's figures are the composite's.
    std::string hpbw = Lines(Command({"analyze", made}))[1];
    EXPECT_EQ(window->lblSituacao->text().toStdString(),
              "pico em 0.0°, HPBW " + hpbw.substr(hpbw.find('\t') + 1) + "°");

    platform.fileAnswers = {kAnalysis + "tilted_array.ver"};
    window->cmdAdiciona->click();
    // A vertical file is refused with a message, and the rows stay three.
    EXPECT_EQ(platform.messages.back().text, "tilted_array.ver: a composição leva diagramas horizontais");
    EXPECT_EQ(window->grdPartes->rowCount(), 3);
    EXPECT_FALSE(store->SlotALoaded); // the slots stay empty
}

// The composition reads a maker's file as every command does, asks before its unsaved rows are
// dropped, and closes with the main window.
TEST_F(AnalysisWindowTest, TheCompositionTakesMakersFilesAndKeepsItsRows) {
    main->mnuComposicao->trigger();
    frmComposicao* window = main->Composition();
    ASSERT_NE(window, nullptr);
    // AddFile reads the path directly, without going through the file dialog.
    ASSERT_TRUE(window->AddFile(test::Fixture("real/msi_Sinclair_SV460_890.msi")));
    EXPECT_EQ(window->grdPartes->rowCount(), 1);
    EXPECT_EQ(window->grdPartes->item(0, 0)->text().toStdString(), "msi_Sinclair_SV460_890.msi");
    window->show();
    std::size_t asked = platform.messages.size();
    // Answering No to the unsaved-rows question keeps the window open.
    platform.messageAnswers = {MessageAnswer::No};
    window->cmdFecha->click();
    ASSERT_EQ(platform.messages.size(), asked + 1);
    EXPECT_EQ(platform.messages.back().text, "A composição não foi gravada. Fechar assim mesmo?");
    EXPECT_TRUE(window->isVisible()); // kept

    platform.fileAnswers = {zorodod::testing::kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuAnalise->trigger();
    ASSERT_NE(main->Analysis(), nullptr);
    main->Analysis()->show();
    // Yes answers the main window's closing question. Both tool windows must be hidden with it.
    platform.messageAnswers = {MessageAnswer::Yes};
    main->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(main->Analysis()->isVisible());
}

// An open analysis follows its slots and names its file: a slot replaced is read again, and the
// window closes when both slots are empty.
TEST_F(AnalysisWindowTest, TheAnalysisFollowsItsSlots) {
    const std::string& patterns = zorodod::testing::kPatterns;
    // The two answers are used in order, one by each open command.
    platform.fileAnswers = {patterns + "quadrants.hor", patterns + "sector.ver"};
    main->mnuDiagA->trigger();
    main->mnuDiagB->trigger();
    main->mnuFerramentas_Click();
    main->mnuAnalise->trigger();
    ASSERT_NE(main->Analysis(), nullptr);
    main->Analysis()->show();
    main->Analysis()->optDiagB->click();
    EXPECT_EQ(main->Analysis()->lblArquivo->text().toStdString(), "sector.ver");
    std::string before = Shown(main->Analysis()->grdFiguras);

    // The Yes answers the question asked when slot B is cleared. The slot is then loaded again
    // with another file, and the open analysis must reread it.
    platform.messageAnswers = {MessageAnswer::Yes};
    main->mnuNovoB->trigger();
    platform.fileAnswers = {patterns + "tia_v.pat"};
    main->mnuDiagB->trigger();
    ASSERT_NE(main->Analysis(), nullptr);
    main->Analysis()->optDiagB->click();
    EXPECT_EQ(main->Analysis()->lblArquivo->text().toStdString(), "tia_v.pat");
    EXPECT_NE(Shown(main->Analysis()->grdFiguras), before);

    // With both slots emptied, the analysis is either gone or hidden.
    main->mnuNovoAB->trigger();
    EXPECT_TRUE(main->Analysis() == nullptr || !main->Analysis()->isVisible());
}

// On a screen smaller than a window, the window opens within it: its title bar never above or
// left of the screen.
TEST_F(AnalysisWindowTest, OnASmallScreenTheWindowsOpenWithinIt) {
    // A 683×384 logical screen. Four tool windows are opened on it, and each one's top-left corner
    // must lie inside the screen.
    platform.screen = {683, 384}; // 1366×768 at 2×
    platform.fileAnswers = {zorodod::testing::kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuAnalise->trigger();
    main->mnuComposicao->trigger();
    main->mnuconvOutros->trigger();
    main->mnuImporta->trigger();
    const std::vector<QWidget*> windows = {main->Analysis(), main->Composition(), main->Exporter(), main->Importer()};
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        EXPECT_GE(window->x(), 0) << window->windowTitle().toStdString();
        EXPECT_GE(window->y(), 0) << window->windowTitle().toStdString();
    }
}
