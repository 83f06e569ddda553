#include <QApplication>
#include <QLabel>
#include <QMap>

#include "files/export/ExportSources.h"
#include "text/SafeSave.h"
#include "windows/Form4.h"
#include "windows/MainWindowTest.h"
#include "windows/frmExporta.h"
#include "windows/frmImporta.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

using ExportWindowTest = zorodod::testing::MainWindowTest;

// "&NSMA" on a loaded pair: the window offers the pair and each slot, previews the file, and saves
// the same bytes the convert command writes for the same choices.
TEST_F(ExportWindowTest, ThePairSavedAsNsmaIsWhatTheCommandWrites) {
    platform.fileAnswers = {kPatterns + "quadrants.hor", kPatterns + "sector.ver"};
    main->mnuDiagA->trigger();
    main->mnuDiagB->trigger();
    main->mnuFerramentas_Click();
    EXPECT_TRUE(main->mnuconvNSMA->isEnabled());
    main->mnuconvNSMA->trigger();
    frmExporta* window = main->Exporter();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), " Converte Diagrama");
    ASSERT_EQ(window->optFonte.size(), 3u);
    EXPECT_EQ(window->optFonte[0]->text(), "&Par carregado");
    EXPECT_TRUE(window->optFonte[0]->isChecked());
    EXPECT_EQ(window->Format(), PatternFormat::Nsma);
    // A pair's preview shows both files, each headed by its name.
    EXPECT_EQ(window->txtPrevia->toPlainText().section('\n', 0, 3),
              "— arquivo _h.pat —\nREVNUM:,NSMA WG16.99.050\nREVDAT:,19990520\nANTMAN:,Antena teste");
    EXPECT_TRUE(window->txtPrevia->toPlainText().contains("\n— arquivo _v.pat —\nREVNUM:,NSMA WG16.99.050\n"));
    window->txtGanho->setText("8.5");

    platform.fileAnswers = {(dir / "par.pat").string()};
    window->cmdSalva->click();
    ASSERT_EQ(platform.fileDialogs.back().request.filter, "Diagramas NSMA (*.pat)|*.pat");
    EXPECT_EQ(platform.messages.back().text.rfind("Arquivo gravado: " + (dir / "par_h.pat").string() +
                                                      "\r\nArquivo gravado: " + (dir / "par_v.pat").string(),
                                                  0),
              0u);
    ExportSource expected;
    AddSlot(expected, *store, kSlotA, kPatterns + "quadrants.hor");
    AddSlot(expected, *store, kSlotB, kPatterns + "sector.ver");
    SetGain(expected, "8.5 dBd");
    ExportResult files = ExportPattern(expected, PatternFormat::Nsma);
    ASSERT_EQ(files.files.size(), 2u);
    EXPECT_EQ(test::ReadFile((dir / "par_h.pat").string()), files.files[0].bytes);
    EXPECT_EQ(test::ReadFile((dir / "par_v.pat").string()), files.files[1].bytes);

    window->optFonte[2]->click(); // slot B alone: one file, as named
    window->cboFormato->setCurrentIndex(5);
    EXPECT_EQ(window->Format(), PatternFormat::Csv);
    EXPECT_EQ(window->txtPrevia->toPlainText().section('\n', 0, 0),
              "angulo_vertical,campo,nivel_db"); // slot B is vertical
    platform.fileAnswers = {(dir / "so_b.csv").string()};
    window->cmdSalva->click();
    EXPECT_TRUE(std::filesystem::exists(dir / "so_b.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "so_b_v.csv"));
}

// The model proposes a plain file name, never a folder; a pair that cannot be saved whole leaves
// both old files and says so.
TEST_F(ExportWindowTest, AProposedNameIsPlainAndAPairIsSavedWhole) {
    platform.fileAnswers = {kPatterns + "quadrants.hor", kPatterns + "sector.ver"};
    main->mnuDiagA->trigger();
    main->mnuDiagB->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvNSMA->trigger();
    frmExporta* window = main->Exporter();
    ASSERT_NE(window, nullptr);
    for (const auto& [model, proposed] : std::vector<std::pair<std::string, std::string>>{
             {"../../x", "x"}, {"a/b", "a_b"}, {"..", ""}, {"SV460 .pat", "SV460 .pat"}}) {
        window->txtNome->setText(QString::fromStdString(model));
        platform.fileAnswers = {std::nullopt};
        window->cmdSalva->click();
        EXPECT_EQ(platform.fileDialogs.back().request.fileName, proposed) << model;
    }
    test::WriteFile((dir / "par_h.pat").string(), "velho h");
    test::WriteFile((dir / "par_v.pat").string(), "velho v");
    platform.fileAnswers = {(dir / "par.pat").string()};
    platform.messageAnswers = {MessageAnswer::Yes};
    SetSaveFaultsForTesting({3000, {}});
    window->cmdSalva->click();
    SetSaveFaultsForTesting({});
    // The question names both files; the error names the file and its folder.
    EXPECT_EQ(platform.messages[platform.messages.size() - 2].text, "Escrever sobre os arquivos já existentes?\r\n" +
                                                                        (dir / "par_h.pat").string() + "\r\n" +
                                                                        (dir / "par_v.pat").string());
    EXPECT_EQ(platform.messages.back().text,
              "Erro ao gravar o arquivo " + (dir / "par_h.pat").string() +
                  "\r\nnão há espaço no disco (par_h.pat e par_v.pat ficaram como estavam)");
    EXPECT_EQ(test::ReadFile((dir / "par_h.pat").string()), "velho h");
    EXPECT_EQ(test::ReadFile((dir / "par_v.pat").string()), "velho v");
}

// The import window's "&Converte..." opens it on the cut shown and on the file's two planes.
TEST_F(ExportWindowTest, TheImportWindowConvertsWhatItRead) {
    main->mnuImporta->trigger();
    frmImporta* import = main->Importer();
    ASSERT_TRUE(import->LoadFile(test::Fixture("real/msi_Sinclair_SV460_890.msi")));
    import->cmdConverte->click();
    frmExporta* window = import->Exporter();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->optFonte.size(), 2u);
    EXPECT_EQ(window->txtNome->text(), "SV460-SF2SNM_0890");
    EXPECT_EQ(window->txtGanho->text(), "15.0");
    EXPECT_EQ(window->txtFrequencia->text(), "890");
    EXPECT_TRUE(window->Source().horizontal && !window->Source().vertical);
    window->optFonte[1]->click();
    EXPECT_TRUE(window->Source().horizontal && window->Source().vertical);
    EXPECT_EQ(window->txtPrevia->toPlainText().section('\n', 0, 0), "NAME SV460-SF2SNM_0890");
    // Every control of the import window still has a mnemonic of its own.
    QMap<QChar, int> keys;
    for (QAbstractButton* button : import->findChildren<QAbstractButton*>()) {
        qsizetype amp = button->text().indexOf('&');
        if (amp >= 0) ++keys[button->text().at(amp + 1).toLower()];
    }
    for (QLabel* label : import->findChildren<QLabel*>())
        if (label->buddy()) ++keys[label->text().at(label->text().indexOf('&') + 1).toLower()];
    for (auto it = keys.begin(); it != keys.end(); ++it) EXPECT_EQ(it.value(), 1) << QString(it.key()).toStdString();
}

// A CSV table whose levels the values cannot tell: read again as the window's choice says.
TEST_F(ExportWindowTest, TheImportWindowReadsACsvTableAsChosen) {
    std::string csv = (dir / "tabela.csv").string();
    test::WriteFile(csv, "angulo;nivel\n0;0\n90;6\n180;20\n270;6\n");
    main->mnuImporta->trigger();
    frmImporta* import = main->Importer();
    ASSERT_TRUE(import->LoadFile(csv));
    EXPECT_TRUE(import->cboNiveis->isEnabled());
    EXPECT_EQ(import->lblPico->text(), "pico em 180°"); // by the values: dB, 20 the largest
    import->cboNiveis->setCurrentIndex(2);              // attenuation: 0 the largest
    EXPECT_EQ(import->lblPico->text(), "pico em 0°");
    ASSERT_TRUE(import->LoadFile(test::Fixture("real/msi_Sinclair_SV460_890.msi")));
    EXPECT_FALSE(import->cboNiveis->isEnabled());
}

// The boxes' numbers read as every window reads one: a decimal comma is the decimal mark, what is
// no number or out of its range is refused with its reason before anything is written; the unit
// switch converts the gain; a comma in the maker never reaches a comma-separated record.
TEST_F(ExportWindowTest, TypedNumbersAreReadAsNumbers) {
    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvNSMA->trigger();
    frmExporta* window = main->Exporter();
    ASSERT_NE(window, nullptr);
    window->cboFormato->setCurrentIndex(0);
    ASSERT_EQ(window->Format(), PatternFormat::Msi);
    auto preview = [&] { return window->txtPrevia->toPlainText().toStdString(); };
    window->txtGanho->setText("8,5");
    window->txtFrequencia->setText(" 98,1 ");
    window->txtTilt->setText("-2,5");
    EXPECT_NE(preview().find("\nFREQUENCY 98.1\n"), std::string::npos) << preview();
    EXPECT_NE(preview().find("\nGAIN 8.5 dBd\n"), std::string::npos) << preview();
    EXPECT_NE(preview().find("\nTILT -2.5\n"), std::string::npos) << preview();
    EXPECT_TRUE(window->cmdSalva->isEnabled());

    window->cboUnidade->setCurrentIndex(1); // dBi: 8.5 dBd is 10.65 dBi
    EXPECT_EQ(window->txtGanho->text().toStdString(), "10.65");
    EXPECT_NE(preview().find("\nGAIN 10.65 dBi\n"), std::string::npos) << preview();

    const std::pair<QLineEdit*, std::pair<const char*, const char*>> refused[] = {
        {window->txtGanho, {"1e9", "Ganho inválido: \"1e9\" está fora da faixa (dB, de -100 a 100)"}},
        {window->txtFrequencia, {"abc", "Frequência inválida: \"abc\" não é um número (MHz, mais que 0)"}},
        {window->txtFrequencia, {"-5", "Frequência inválida: \"-5\" está fora da faixa (MHz, mais que 0)"}},
        {window->txtTilt, {"400", "Tilt inválido: \"400\" está fora da faixa (graus, de -90 a 90)"}},
        {window->txtTilt, {"2,5,1", "Tilt inválido: \"2,5,1\" não é um número (graus, de -90 a 90)"}}};
    for (const auto& [box, typed] : refused) {
        QString before = box->text();
        box->setText(typed.first);
        EXPECT_EQ(preview(), typed.second);
        EXPECT_FALSE(window->cmdSalva->isEnabled()) << typed.first;
        box->setText(before);
    }
    EXPECT_TRUE(window->cmdSalva->isEnabled());

    window->cboFormato->setCurrentIndex(1);
    ASSERT_EQ(window->Format(), PatternFormat::Nsma);
    window->txtFabricante->setText("Acme, Inc.");
    EXPECT_NE(preview().find("ANTMAN:,Acme  Inc.\n"), std::string::npos) << preview();
}

// A format without a header (Radio Mobile, SPLAT!, CSV) leaves the header's boxes greyed, saying why.
TEST_F(ExportWindowTest, FieldsAFormatIgnoresAreGreyed) {
    platform.fileAnswers = {kPatterns + "quadrants.hor"};
    main->mnuDiagA->trigger();
    main->mnuFerramentas_Click();
    main->mnuconvNSMA->trigger();
    frmExporta* window = main->Exporter();
    ASSERT_NE(window, nullptr);
    for (int index = 0; index < window->cboFormato->count(); ++index) {
        window->cboFormato->setCurrentIndex(index);
        PatternFormat format = window->Format();
        bool header = format == PatternFormat::Msi || format == PatternFormat::Nsma || format == PatternFormat::Tia;
        for (QWidget* box : std::initializer_list<QWidget*>{window->txtGanho, window->txtFrequencia, window->txtTilt,
                                                            window->txtNome, window->txtFabricante}) {
            EXPECT_EQ(box->isEnabled(), header) << index;
            EXPECT_EQ(box->toolTip().isEmpty(), header) << index;
        }
    }
}
