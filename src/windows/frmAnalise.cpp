/*
 * Shows the analysis of one loaded cut, or of A minus B, in a modeless dialog with tables, a polar
 * preview, ERP per radial and an FM check, and copies, saves or prints the same results. The
 * constructor reads private copies of slots A and B, builds the controls and checks the first
 * loaded option, whose toggled signal runs Refresh. Refresh picks the cut, recomputes analysis_,
 * difference_ and check_, fills the tables and redraws the chart, then calls RefreshErp.
 * RefreshErp validates the ERP boxes through ErpTyped and fills erp_. Sections gathers whatever of
 * these holds a value into titled tables, which the copy, CSV and print commands all share.
 */
#include "windows/frmAnalise.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/AnalysisChart.h"
#include "display/Charts.h"
#include "formats/Registry.h"
#include "platform/ConfirmAndSave.h"
#include "platform/FileFilters.h"
#include "text/NumberForms.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Análise";
// Side of the square chart picture in logical pixels. The label is fixed to this size, and
// PolarPicture draws at it.
constexpr int kChartPx = 300;

// Returns an empty optional when ReadTypedNumber does not accept the box's text, and ErpTyped
// turns that into a message.
std::optional<double> TypedNumber(const QLineEdit* box) { return ReadTypedNumber(box->text().toStdString()); }

// Read-only tables without row numbers. Rows are the font height plus 6 pixels, the same pitch
// that grdFM's fixed height is computed from.
QTableWidget* MakeTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// Only the last path component, for the printed title and source line.
std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

} // namespace

// With header set, row 0 of a non-empty table becomes the column labels and is not shown as data,
// so a 3-row table gives 2 widget rows. The column count is the longest row's length, so shorter
// rows leave empty cells, and an empty table gives zero rows and columns.
void FillTable(QTableWidget* widget, const Table& table, bool header) {
    std::size_t first = header && !table.empty() ? 1 : 0;
    int columns = 0;
    for (const auto& row : table) columns = std::max(columns, static_cast<int>(row.size()));
    widget->clear();
    widget->setColumnCount(columns);
    widget->setRowCount(static_cast<int>(table.size() - first));
    widget->horizontalHeader()->setVisible(header);
    if (header && !table.empty()) {
        QStringList labels;
        for (const auto& cell : table[0]) labels << QString::fromStdString(cell);
        widget->setHorizontalHeaderLabels(labels);
    }
    for (std::size_t r = first; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            widget->setItem(static_cast<int>(r - first), static_cast<int>(c),
                            new QTableWidgetItem(QString::fromStdString(table[r][c])));
    widget->resizeColumnsToContents();
}

// Reads the widget back: header labels first when the header is visible, then every cell, with
// empty text for cells without an item. Each row has columnCount entries, so a short row given to
// FillTable comes back padded with empty strings.
Table TableOf(const QTableWidget* widget) {
    Table table;
    if (widget->horizontalHeader()->isVisible()) {
        std::vector<std::string> header;
        for (int c = 0; c < widget->columnCount(); ++c)
            header.push_back(widget->horizontalHeaderItem(c) ? widget->horizontalHeaderItem(c)->text().toStdString()
                                                             : std::string());
        table.push_back(header);
    }
    for (int r = 0; r < widget->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < widget->columnCount(); ++c)
            row.push_back(widget->item(r, c) ? widget->item(r, c)->text().toStdString() : std::string());
        table.push_back(row);
    }
    return table;
}

frmAnalise::frmAnalise(const PatternStore& store, Platform& platform, const std::string& fileA,
                       const std::string& fileB, QWidget* parent)
    : QDialog(parent), platform_(platform), fileA_(fileA), fileB_(fileB) {
    setObjectName("frmAnalise");
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The cuts as they are now: the window keeps its own copy.
    if (store.SlotALoaded) cutA_ = ReadSlotCut(store, kSlotA, fileA, false);
    // An unloaded slot leaves its cut empty, and the options below are greyed from that.
    if (store.SlotBLoaded) cutB_ = ReadSlotCut(store, kSlotB, fileB, false);

    auto* grid = new QGridLayout(this);
    auto* fonte = new QGroupBox("Diagrama", this);
    auto* fonteLayout = new QHBoxLayout(fonte);
    optDiagA = new QRadioButton("Diag &A", fonte);
    optDiagB = new QRadioButton("Diag &B", fonte);
    optDiferenca = new QRadioButton("A &menos B", fonte);
    optDiagA->setObjectName("optDiagA");
    optDiagB->setObjectName("optDiagB");
    optDiferenca->setObjectName("optDiferenca");
    // The group makes the three options exclusive, so checking one unchecks another, and toggled
    // fires on both buttons.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {optDiagA, optDiagB, optDiferenca}) {
        group->addButton(option);
        fonteLayout->addWidget(option);
    }
    // An option is usable only if its cut was read, so with neither slot loaded all three are off.
    optDiagA->setEnabled(cutA_.has_value());
    optDiagB->setEnabled(cutB_.has_value());
    // A - B compares two cuts of one plane.
    optDiferenca->setEnabled(cutA_ && cutB_ && cutA_->vertical == cutB_->vertical);
    // The tooltip explains the greyed option only when both cuts exist but lie in different
    // planes. With a cut missing, no hint is given.
    if (cutA_ && cutB_ && cutA_->vertical != cutB_->vertical)
        optDiferenca->setToolTip("A menos B compara dois cortes do mesmo plano");
    grid->addWidget(fonte, 0, 0, 1, 3);
    lblArquivo = new QLabel(this);
    lblArquivo->setObjectName("lblArquivo");
    fonteLayout->addWidget(lblArquivo, 1);

    // Left: the figures and the extremes; middle: the chart, ERP and the FM check.
    auto* left = new QVBoxLayout;
    auto* figurasLabel = new QLabel("&Figuras", this);
    grdFiguras = MakeTable(this, "grdFiguras");
    figurasLabel->setBuddy(grdFiguras);
    grdFiguras->setMinimumSize(330, 300);
    auto* extremosLabel = new QLabel("&Extremos (máximos e mínimos locais)", this);
    grdExtremos = MakeTable(this, "grdExtremos");
    extremosLabel->setBuddy(grdExtremos);
    grdExtremos->setMinimumSize(330, 160);
    left->addWidget(figurasLabel);
    left->addWidget(grdFiguras, 3);
    left->addWidget(extremosLabel);
    left->addWidget(grdExtremos, 2);
    grid->addLayout(left, 1, 0);

    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    picDiagrama = new QLabel(this);
    picDiagrama->setObjectName("picDiagrama");
    picDiagrama->setFixedSize(kChartPx, kChartPx);
    middle->addWidget(picDiagrama, 0, Qt::AlignHCenter);
    // The markers' legend, each in its marker's colour.
    auto* legenda = new QHBoxLayout;
    legenda->addStretch();
    const std::pair<const char*, Rgb> keys[] = {{"● meia potência", kHalfPowerMarker},
                                                {"● primeiros nulos", kNullMarker},
                                                {"● lóbulos laterais", kSideLobeMarker}};
    int k = 0;
    for (const auto& [text, colour] : keys) {
        auto* key = new QLabel(text, this);
        key->setObjectName(QString("lblLegenda%1").arg(k++));
        key->setStyleSheet(QString("color: rgb(%1, %2, %3)").arg(colour.r).arg(colour.g).arg(colour.b));
        legenda->addWidget(key);
    }
    legenda->addStretch();
    middle->addLayout(legenda);

    fraERP = new QGroupBox("ERP por radial", this);
    fraERP->setObjectName("fraERP");
    auto* erpLayout = new QVBoxLayout(fraERP);
    auto* erpForm = new QGridLayout;
    auto box = [&](const char* name, const char* text) {
        auto* edit = new QLineEdit(text, fraERP);
        edit->setObjectName(name);
        edit->setFixedWidth(80);
        return edit;
    };
    txtPotencia = box("txtPotencia", "1");
    cboPotencia = new QComboBox(fraERP);
    cboPotencia->setObjectName("cboPotencia");
    cboPotencia->addItems({"kW", "W"});
    txtPerdas = box("txtPerdas", "0");
    txtGanho = box("txtGanho", "0");
    cboGanho = new QComboBox(fraERP);
    cboGanho->setObjectName("cboGanho");
    cboGanho->addItems({"dBd", "dBi"});
    txtPasso = box("txtPasso", "10");
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, fraERP);
        l->setBuddy(buddy);
        return l;
    };
    erpForm->addWidget(label("&Potência", txtPotencia), 0, 0);
    erpForm->addWidget(txtPotencia, 0, 1);
    erpForm->addWidget(cboPotencia, 0, 2);
    erpForm->addWidget(label("&Ganho", txtGanho), 0, 3);
    erpForm->addWidget(txtGanho, 0, 4);
    erpForm->addWidget(cboGanho, 0, 5);
    erpForm->addWidget(label("Pe&rdas (dB)", txtPerdas), 1, 0);
    erpForm->addWidget(txtPerdas, 1, 1);
    erpForm->addWidget(label("Pa&sso (graus)", txtPasso), 1, 3);
    erpForm->addWidget(txtPasso, 1, 4);
    erpLayout->addLayout(erpForm);
    lblERP = new QLabel(fraERP);
    lblERP->setObjectName("lblERP");
    erpLayout->addWidget(lblERP);
    grdERP = MakeTable(fraERP, "grdERP");
    grdERP->setMinimumSize(300, 300);
    erpLayout->addWidget(grdERP);
    right->addWidget(fraERP);
    grid->addLayout(right, 1, 2);

    fraFM = new QGroupBox("Verificação FM (47 CFR 73.316)", this);
    fraFM->setObjectName("fraFM");
    auto* fmLayout = new QVBoxLayout(fraFM);
    grdFM = MakeTable(fraFM, "grdFM");
    // Six rows at the MakeTable pitch plus 4 pixels: with a 13-pixel font, 6 × 19 + 4 = 118
    // pixels.
    grdFM->setFixedHeight(6 * (grdFM->fontMetrics().height() + 6) + 4);
    fmLayout->addWidget(grdFM);
    middle->addWidget(fraFM);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    cmdCopiar = new QPushButton("&Copiar", this);
    cmdSalvaCSV = new QPushButton("Sa&lva CSV", this);
    cmdImprime = new QPushButton("&Imprime", this);
    cmdFecha = new QPushButton("Fec&ha", this);
    cmdCopiar->setObjectName("cmdCopiar");
    cmdSalvaCSV->setObjectName("cmdSalvaCSV");
    cmdImprime->setObjectName("cmdImprime");
    cmdFecha->setObjectName("cmdFecha");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdCopiar, cmdSalvaCSV, cmdImprime, cmdFecha}) {
        // Set off so that Enter in an ERP box presses no command. NoDefaultButton repeats this for
        // every button once all of them exist.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, 3);

    for (QRadioButton* option : {optDiagA, optDiagB, optDiferenca})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Only the option being checked refreshes. The one being unchecked also fires toggled,
            // with false.
            if (on) Refresh();
        });
    // Each edit of an ERP box reruns only the ERP part, not the whole analysis.
    for (QLineEdit* edit : {txtPotencia, txtPerdas, txtGanho, txtPasso})
        connect(edit, &QLineEdit::textChanged, this, [this] { RefreshErp(); });
    for (QComboBox* combo : {cboPotencia, cboGanho})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RefreshErp(); });
    connect(cmdCopiar, &QPushButton::clicked, this, [this] { cmdCopiar_Click(); });
    connect(cmdSalvaCSV, &QPushButton::clicked, this, [this] { cmdSalvaCSV_Click(); });
    connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
    connect(cmdFecha, &QPushButton::clicked, this, [this] { close(); });

    // Checking an option runs Refresh through toggled. Refresh is called directly only when no cut
    // is loaded, so the window still shows an empty chart and cleared tables.
    if (cutA_) optDiagA->setChecked(true);
    else if (cutB_) optDiagB->setChecked(true);
    else Refresh();
    adjustSize();
    NoDefaultButton(*this);
    // Centred after adjustSize, so the size it centres is the final one.
    CentreOnScreen(*this, platform_);
}

void frmAnalise::Refresh() {
    // cut_ points into cutA_ or cutB_, never into the store. It is null when A minus B is chosen
    // or no option is checked.
    cut_ = optDiagA->isChecked() && cutA_ ? &*cutA_ : optDiagB->isChecked() && cutB_ ? &*cutB_ : nullptr;
    bool difference = optDiferenca->isChecked() && cutA_ && cutB_;
    // Every result is cleared first, so nothing from the previous choice outlives it.
    analysis_.reset();
    difference_.reset();
    check_.reset();
    if (cut_) analysis_ = AnalyzeCut(cut_->points, cut_->vertical);
    auto name = [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); };
    if (difference) lblArquivo->setText(name(fileA_) + " − " + name(fileB_));
    else if (cut_) lblArquivo->setText(name(cutA_ && cut_ == &*cutA_ ? fileA_ : fileB_));
    else lblArquivo->clear();
    if (difference) difference_ = Difference(cutA_->samples, cutB_->samples);

    if (analysis_) {
        // analysis_ and difference_ never both hold a value: analysis_ needs cut_, which is null
        // whenever A minus B is checked.
        FillTable(grdFiguras, FiguresTable(AnalysisFigures(*analysis_, cut_->directivityDbi, cut_->vertical)), false);
        FillTable(grdExtremos, ExtremesTable(*analysis_, cut_->vertical), true);
    } else if (difference_) {
        FillTable(grdFiguras, FiguresTable(DifferenceFigures(*difference_)), false);
        FillTable(grdExtremos, DifferenceTable(*difference_), true);
    } else {
        FillTable(grdFiguras, {}, false);
        FillTable(grdExtremos, {}, true);
    }
    // The ERP and the FM rules are of the horizontal plane.
    bool horizontal = analysis_ && !cut_->vertical;
    if (horizontal) check_ = CheckFmDirectional(cut_->points);
    FillTable(grdFM, check_ ? FiguresTable(FmCheckFigures(*check_)) : Table{}, false);
    fraFM->setEnabled(horizontal);
    fraERP->setEnabled(horizontal);
    // Greyed, each says why.
    QString horizontalOnly = horizontal || !analysis_ ? QString() : "Só para um diagrama horizontal";
    fraFM->setToolTip(horizontalOnly);
    fraERP->setToolTip(horizontalOnly);
    // RefreshErp runs last because it reads analysis_ and cut_ as set above.
    RefreshErp();

    picDiagrama->setPixmap(
        PolarPicture(kChartPx, devicePixelRatioF(), [&](DrawingSurface& surface, const ChartFrame& frame) {
            // A minus B draws both cuts without markers, and a single cut draws its analysis
            // markers. With neither, an empty polar chart on the analysis scale is drawn.
            if (difference_) DrawAnalysisChart(surface, frame, cutA_->samples, &cutB_->samples, {}, 1.0);
            else if (analysis_)
                DrawAnalysisChart(surface, frame, cut_->samples, nullptr, AnalysisMarkers(*analysis_), 1.0);
            else DrawPolarChart(surface, frame, kAnalysisScale, CurveSource{}, CurveSource{});
        }));
    bool any = analysis_ || difference_;
    // Copy, save and print need a result, while Fecha always stays enabled.
    for (QPushButton* b : {cmdCopiar, cmdSalvaCSV, cmdImprime}) b->setEnabled(any);
}

std::optional<ErpInput> frmAnalise::ErpTyped(std::string& why) const {
    std::optional<double> power = TypedNumber(txtPotencia), loss = TypedNumber(txtPerdas), gain = TypedNumber(txtGanho),
                          step = TypedNumber(txtPasso);
    std::optional<double> powerKw;
    if (power) powerKw = cboPotencia->currentText() == "W" ? *power / 1000 : *power;
    // Power above 0 and up to 1000000 kW is accepted. Losses may be 0 but not negative, and the
    // gain may be any number.
    if (!powerKw || *powerKw <= 0) why = "Potência inválida: dê um número positivo";
    else if (*powerKw > 1e6) why = "Potência inválida: passa de 1000000 kW";
    else if (!gain) why = "Ganho inválido: dê um número";
    else if (!loss || *loss < 0) why = "Perdas inválidas: dê 0 ou mais dB";
    else if (!step || *step != std::floor(*step) || *step < 1 || *step > 360) why = "Passo inválido: de 1 a 360 graus";
    // Each caller shown passes a fresh empty why, so a non-empty why means a check failed.
    if (!why.empty()) return std::nullopt;
    ErpInput input;
    input.powerKw = *powerKw;
    input.gainDbd = cboGanho->currentText() == "dBi" ? *gain - kDbiOverDbd : *gain;
    input.lossDb = *loss;
    input.step = static_cast<int>(*step);
    return input;
}

void frmAnalise::RefreshErp() {
    // erp_ is cleared first. With no analysis, or with a vertical cut, why stays empty, so the
    // label is cleared along with the table.
    erp_.reset();
    std::string why;
    std::optional<ErpInput> input;
    if (analysis_ && !cut_->vertical) input = ErpTyped(why);
    if (input) erp_ = ComputeErp(cut_->points, *input);
    // Valid input that ComputeErp still cannot turn into a result gets its own message, apart from
    // the box messages.
    if (input && !erp_) why = "A ERP máxima passa do que se pode calcular: confira a potência, o ganho e as perdas";
    if (erp_) {
        Figures figures = ErpFigures(*erp_);
        // The label shows only the first two ERP figures, while Sections lists all of them.
        lblERP->setText(QString::fromStdString(figures[0].first + ": " + figures[0].second + "   " + figures[1].first +
                                               ": " + figures[1].second));
        FillTable(grdERP, ErpRowsTable(*erp_), true);
    } else {
        lblERP->setText(QString::fromStdString(why));
        FillTable(grdERP, {}, true);
    }
}

// A minus B gives exactly two sections. A single cut gives figures and extremes, then ERP and
// per-radial rows when erp_ holds a value, then the FM check when check_ does. With no result the
// list is empty, which the save and print commands treat as nothing to do.
std::vector<AnalysisSection> frmAnalise::Sections() const {
    std::vector<AnalysisSection> sections;
    if (difference_) {
        sections.push_back({"Diferença A - B", FiguresTable(DifferenceFigures(*difference_))});
        sections.push_back({"A - B por grau", DifferenceTable(*difference_)});
        return sections;
    }
    if (!analysis_) return sections;
    sections.push_back({"Figuras", FiguresTable(AnalysisFigures(*analysis_, cut_->directivityDbi, cut_->vertical))});
    sections.push_back({"Extremos", ExtremesTable(*analysis_, cut_->vertical)});
    if (erp_) {
        std::string why;
        // ErpTyped is run again to list the inputs beside the ERP. erp_ exists only after these
        // boxes passed it, and each edit reruns RefreshErp, so the text is still what produced
        // erp_.
        std::optional<ErpInput> input = ErpTyped(why);
        Figures figures = {
            {"Potência (kW)", KilowattText(input->powerKw)},
            {"Ganho (dBd)", HundredthText(input->gainDbd)},
            {"Perdas (dB)", HundredthText(input->lossDb)},
        };
        for (const auto& f : ErpFigures(*erp_)) figures.push_back(f);
        sections.push_back({"ERP", FiguresTable(figures)});
        sections.push_back({"ERP por radial", ErpRowsTable(*erp_)});
    }
    if (check_) sections.push_back({"Verificação FM (47 CFR 73.316)", FiguresTable(FmCheckFigures(*check_))});
    return sections;
}

void frmAnalise::cmdCopiar_Click() {
    std::string text;
    for (const AnalysisSection& section : Sections())
        text += (text.empty() ? "" : "\n") + section.title + "\n" + TableText(section.table);
    platform_.ClearClipboard();
    platform_.SetClipboardText(text);
}

void frmAnalise::cmdSalvaCSV_Click() {
    std::vector<AnalysisSection> sections = Sections();
    if (sections.empty()) return;
    Table all;
    for (const AnalysisSection& section : sections) {
        // All sections go into one CSV: a title row, then the table's rows, with an empty row
        // between sections.
        if (!all.empty()) all.push_back({});
        all.push_back({section.title});
        all.insert(all.end(), section.table.begin(), section.table.end());
    }
    // The suggested name is diferenca for A minus B. Otherwise it is the shown file's base name
    // plus _analise, so antena.pad gives antena_analise.
    std::string name =
        difference_ ? "diferenca"
                    : QFileInfo(QString::fromStdString(ShowingA() ? fileA_ : fileB_)).completeBaseName().toStdString() +
                          "_analise";
    std::optional<std::string> chosen =
        platform_.SaveFileDialog({SaveFilter(PatternFormat::Csv), 1, name, "Salva Análise"});
    // A cancelled dialog or an empty name ends here with nothing written.
    if (!chosen || chosen->empty()) return;
    std::string bytes = CsvText(all);
    // The CSV text is built once before ConfirmAndSave, and the callback only hands it over.
    SaveAttempt attempt =
        ConfirmAndSave(platform_, *chosen, kProgramName, [&] { return std::optional<std::string>(bytes); });
    // Only Failed and Saved produce a message; any other outcome ends silently.
    if (attempt.outcome == SaveOutcome::Failed) ShowSaveError(platform_, attempt);
    if (attempt.outcome == SaveOutcome::Saved)
        platform_.MessageBox("Arquivo gravado: " + *chosen, kTitle, MessageIcon::Information);
}

void frmAnalise::cmdImprime_Click() {
    std::vector<AnalysisSection> sections = Sections();
    if (sections.empty()) return;
    std::unique_ptr<PrintDocument> document = platform_.ShowPrinter();
    // No document means printing was not started, so nothing is printed.
    if (!document) return;
    AnalysisSheetContent content;
    content.sections = std::move(sections);
    // A minus B prints both cuts' samples, as samples and other, without markers. A single cut
    // prints its samples with the analysis markers, and ShowingA names its slot.
    if (difference_) {
        content.title = "Análise de diagrama: A - B";
        content.source = "A: " + FileName(fileA_) + "   B: " + FileName(fileB_);
        content.samples = cutA_->samples;
        content.other = cutB_->samples;
    } else {
        bool a = ShowingA();
        content.title = std::string("Análise de diagrama: Diag ") + (a ? "A" : "B");
        content.source = FileName(a ? fileA_ : fileB_);
        content.samples = cut_->samples;
        // analysis_ holds a value here, because Sections was not empty and difference_ is empty.
        content.markers = AnalysisMarkers(*analysis_);
    }
    PrintAnalysisSheet(document->Surface(), platform_, content);
}

} // namespace zorodod
