/*
 * Builds a modeless window that combines several horizontal cuts into one. Each table row is a
 * file, its azimuth and its relative power, and cuts_ holds that file's samples at the same index,
 * so every add or remove changes both together. Any edit, removal or change of combination runs
 * Refresh, which asks Composite for the combined cut and redraws the status line and the preview.
 * cmdSalva_Click computes the composite again and writes it with the rows' sources. saved_ records
 * whether the rows have changed since then, and closeEvent asks MayClose before letting the window
 * go.
 */
#include "windows/frmComposicao.h"

#include "text/SafeSave.h"

#include "files/import/PatternImport.h"

#include <QCloseEvent>

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "analysis/AnalysisChart.h"
#include "display/Charts.h"
#include "files/SlotOpening.h"
#include "platform/ConfirmAndSave.h"
#include "platform/FileFilters.h"
#include "text/NumberForms.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Composição";
constexpr int kPreviewPx = 280;
enum Column { kFile, kAzimuth, kPower };

// A missing cell gives no number. Any other cell's text goes through ReadTypedNumber, and each
// caller decides what an unreadable value means: a fallback in Sources, a refusal in Composite.
std::optional<double> CellNumber(const QTableWidgetItem* item) {
    if (!item) return std::nullopt;
    return ReadTypedNumber(item->text().toStdString());
}

} // namespace

frmComposicao::frmComposicao(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("frmComposicao");
    setWindowTitle(kTitle);
    // The window deletes itself once closed, so refusing the close in closeEvent is the only thing
    // that keeps unsaved rows.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* grid = new QGridLayout(this);

    auto* partesLabel = new QLabel("&Diagramas horizontais, azimutes (graus, horário) e potências relativas", this);
    grdPartes = new QTableWidget(0, 3, this);
    grdPartes->setObjectName("grdPartes");
    grdPartes->setHorizontalHeaderLabels({"Arquivo", "Azimute (°)", "Potência relativa"});
    grdPartes->verticalHeader()->hide();
    grdPartes->horizontalHeader()->setStretchLastSection(true);
    grdPartes->setMinimumSize(420, 220);
    grdPartes->setColumnWidth(kFile, 200);
    partesLabel->setBuddy(grdPartes);
    grid->addWidget(partesLabel, 0, 0);
    grid->addWidget(grdPartes, 1, 0);

    auto* tools = new QHBoxLayout;
    cmdAdiciona = new QPushButton("&Adiciona...", this);
    cmdRemove = new QPushButton("&Remove", this);
    cmdAdiciona->setObjectName("cmdAdiciona");
    cmdRemove->setObjectName("cmdRemove");
    optEnvoltoria = new QRadioButton("&Envoltória", this);
    optSoma = new QRadioButton("S&oma das potências", this);
    optEnvoltoria->setObjectName("optEnvoltoria");
    optSoma->setObjectName("optSoma");
    auto* group = new QButtonGroup(this);
    group->addButton(optEnvoltoria);
    group->addButton(optSoma);
    // Envelope is the default. Only optSoma's toggled signal is connected, and in one exclusive
    // group it also fires when optEnvoltoria is picked, because optSoma turns off.
    optEnvoltoria->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdiciona, cmdRemove, optEnvoltoria, optSoma})
        tools->addWidget(w);
    tools->addStretch();
    grid->addLayout(tools, 2, 0);

    picPrevia = new QLabel(this);
    picPrevia->setObjectName("picPrevia");
    picPrevia->setFixedSize(kPreviewPx, kPreviewPx);
    grid->addWidget(picPrevia, 0, 1, 3, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName("lblSituacao");
    grid->addWidget(lblSituacao, 3, 0, 1, 2);

    cmdSalva = new QPushButton("&Salva como...", this);
    cmdFecha = new QPushButton("Fec&ha", this);
    cmdSalva->setObjectName("cmdSalva");
    cmdFecha->setObjectName("cmdFecha");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSalva, cmdFecha}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    cmdAdiciona->setAutoDefault(false);
    cmdRemove->setAutoDefault(false);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(cmdAdiciona, &QPushButton::clicked, this, [this] { cmdAdiciona_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        // Removing at the same index in cuts_ and in the table keeps them aligned. With no current
        // row (-1), nothing happens.
        int row = grdPartes->currentRow();
        if (row < 0 || row >= static_cast<int>(cuts_.size())) return;
        cuts_.erase(cuts_.begin() + row);
        grdPartes->removeRow(row);
        Refresh();
    });
    connect(optSoma, &QRadioButton::toggled, this, [this] {
        saved_ = false;
        Refresh();
    });
    connect(grdPartes, &QTableWidget::itemChanged, this, [this] {
        // setItem also emits itemChanged, so AddFile sets filling_ while it fills a row. Adding a
        // row then refreshes once, at the end of AddFile, instead of once per cell.
        if (filling_) return;
        saved_ = false;
        Refresh();
    });
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdFecha, &QPushButton::clicked, this, [this] { close(); });
    // With no rows this shows "Adicione os diagramas", an empty chart, and Remove and Save
    // disabled.
    Refresh();
    adjustSize();
    NoDefaultButton(*this);
    CentreOnScreen(*this, platform_);
}

bool frmComposicao::AddFile(const std::string& path) {
    // The store is local and is dropped on return, so the file passes through its slot A without
    // touching any other store.
    auto store = std::make_unique<PatternStore>();
    std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    // A maker's file gives its first horizontal cut, as every command takes it; the program's own
    // files go the open command's way.
    std::string bytes;
    bool read = ReadWholeFile(path, bytes);
    // A file that can't be read whole skips the maker-format attempt. For a NotAMakersFile result,
    // the pattern is then opened by path instead of from the bytes.
    MakersOpening makers = read ? OpenMakersFileIntoSlot(*store, platform_, kSlotA, path, bytes) : MakersOpening{};
    // Refused means the maker's opener recognized the file but turned it down; its reason is shown
    // here. For the program's own formats, any result other than Loaded just returns false.
    if (makers.kind == MakersOpening::Kind::Refused) {
        platform_.MessageBox(name + ": " + makers.said, "ERRO", MessageIcon::Exclamation);
        return false;
    }
    if (makers.kind == MakersOpening::Kind::NotAMakersFile &&
        (read ? OpenPatternBytesIntoSlot(*store, platform_, kSlotA, bytes)
              : OpenPatternIntoSlot(*store, platform_, kSlotA, path)) != OpenOutcome::Loaded)
        return false;
    std::optional<SlotCut> cut = ReadSlotCut(*store, kSlotA, path, false);
    if (!cut) {
        platform_.MessageBox(name + ": o diagrama não tem nível positivo", "ERRO", MessageIcon::Exclamation);
        return false;
    }
    // A vertical cut is refused here, before any row is added.
    if (cut->vertical) {
        platform_.MessageBox(name + ": a composição leva diagramas horizontais", "ERRO", MessageIcon::Exclamation);
        return false;
    }
    // The samples are stored before the row is inserted, so cuts_ and the table have the same
    // count again once the row exists. Azimuth 0 and power 1 leave the file as it was read.
    cuts_.push_back(cut->samples);
    filling_ = true;
    int row = grdPartes->rowCount();
    grdPartes->insertRow(row);
    auto* file = new QTableWidgetItem(QString::fromStdString(name));
    // Only the name is shown, read-only; the full path stays in the tooltip.
    file->setFlags(file->flags() & ~Qt::ItemIsEditable);
    file->setToolTip(QString::fromStdString(path));
    grdPartes->setItem(row, kFile, file);
    grdPartes->setItem(row, kAzimuth, new QTableWidgetItem("0"));
    grdPartes->setItem(row, kPower, new QTableWidgetItem("1"));
    filling_ = false;
    saved_ = false;
    Refresh();
    return true;
}

void frmComposicao::cmdAdiciona_Click() {
    std::optional<std::string> chosen = platform_.OpenFileDialog({kPatternFilter, 1, {}, "Adiciona Diagrama"});
    // A cancelled dialog or an empty name adds nothing.
    if (chosen && !chosen->empty()) AddFile(*chosen);
}

// Unreadable cells fall back to azimuth 0 and power 1. cmdSalva_Click runs Composite first, which
// refuses such rows, so only valid rows reach the saved file.
std::vector<CompositeSource> frmComposicao::Sources() const {
    std::vector<CompositeSource> sources;
    for (int row = 0; row < grdPartes->rowCount(); ++row) {
        CompositeSource source;
        source.name = grdPartes->item(row, kFile)->text().toStdString();
        source.azimuth = CellNumber(grdPartes->item(row, kAzimuth)).value_or(0);
        source.power = CellNumber(grdPartes->item(row, kPower)).value_or(1);
        sources.push_back(source);
    }
    return sources;
}

// Checks rows in order and stops at the first bad one, numbering it from 1. For example, power "0"
// in the second row gives "linha 2: potência relativa inválida (um número positivo)". The azimuth
// may be any number; the power must be above zero.
std::optional<CutSamples> frmComposicao::Composite(std::string& why) const {
    if (cuts_.empty()) {
        why = "Adicione os diagramas";
        return std::nullopt;
    }
    std::vector<CompositePart> parts;
    for (int row = 0; row < grdPartes->rowCount(); ++row) {
        std::optional<double> azimuth = CellNumber(grdPartes->item(row, kAzimuth));
        std::optional<double> power = CellNumber(grdPartes->item(row, kPower));
        std::string line = "linha " + std::to_string(row + 1) + ": ";
        if (!azimuth) {
            why = line + "azimute inválido (um número)";
            return std::nullopt;
        }
        if (!power || *power <= 0) {
            why = line + "potência relativa inválida (um número positivo)";
            return std::nullopt;
        }
        parts.push_back({cuts_[static_cast<std::size_t>(row)], *azimuth, *power});
    }
    // Compose gives no cut when the combination has no positive level, which becomes the reason
    // shown.
    std::optional<CutSamples> composite =
        Compose(parts, optSoma->isChecked() ? Combination::Sum : Combination::Envelope);
    if (!composite) why = "A composição não tem nível positivo";
    return composite;
}

void frmComposicao::Refresh() {
    std::string why;
    std::optional<CutSamples> composite = Composite(why);
    // Remove needs a row, and Save needs a valid composite. The status line shows either the
    // reason Composite gave, or the peak and HPBW, with kNoFigure when there is no HPBW.
    cmdRemove->setEnabled(!cuts_.empty());
    cmdSalva->setEnabled(composite.has_value());
    std::optional<PatternAnalysis> analysis;
    if (composite) analysis = AnalyzePattern(*composite, false);
    if (analysis) {
        std::string hpbw = analysis->hpbwDeg ? TenthText(*analysis->hpbwDeg) + "°" : std::string(kNoFigure);
        why = "pico em " + AngleText(analysis->peakDeg) + "°, HPBW " + hpbw;
    }
    lblSituacao->setText(QString::fromStdString(why));
    // The preview is drawn at the screen's device pixel ratio. With no composite, it shows an
    // empty chart on the same analysis scale.
    picPrevia->setPixmap(
        PolarPicture(kPreviewPx, devicePixelRatioF(), [&](DrawingSurface& surface, const ChartFrame& frame) {
            if (composite) DrawAnalysisChart(surface, frame, *composite, nullptr, {}, 1.0);
            else DrawPolarChart(surface, frame, kAnalysisScale, CurveSource{}, CurveSource{});
        }));
}

void frmComposicao::cmdSalva_Click() {
    std::string why;
    // The composite is recomputed rather than kept, so the file holds what the rows say at the
    // moment of saving.
    std::optional<CutSamples> composite = Composite(why);
    if (!composite) {
        platform_.MessageBox(why, "ERRO", MessageIcon::Exclamation);
        return;
    }
    std::optional<std::string> chosen =
        platform_.SaveFileDialog({kHorizontalFilter, 1, "composicao", "Salva Composição"});
    if (!chosen || chosen->empty()) return;
    // The bytes are built before ConfirmAndSave, whose callback only hands them over. A declined
    // or failed save leaves saved_ as it was.
    std::string bytes =
        CompositeFileBytes(*composite, Sources(), optSoma->isChecked() ? Combination::Sum : Combination::Envelope);
    SaveAttempt attempt =
        ConfirmAndSave(platform_, *chosen, kProgramName, [&] { return std::optional<std::string>(bytes); });
    if (attempt.outcome == SaveOutcome::Failed) ShowSaveError(platform_, attempt);
    if (attempt.outcome == SaveOutcome::Saved) {
        saved_ = true;
        platform_.MessageBox("Arquivo gravado: " + *chosen, kTitle, MessageIcon::Information);
    }
}

bool frmComposicao::MayClose() {
    // No rows, or rows saved, closes quietly. Otherwise a Yes/No question decides, with No as the
    // default answer.
    if (saved_ || grdPartes->rowCount() == 0) return true;
    return platform_.MessageBox("A composição não foi gravada. Fechar assim mesmo?", kTitle, MessageIcon::Question,
                                MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes;
}

void frmComposicao::closeEvent(QCloseEvent* event) {
    if (MayClose()) event->accept();
    else event->ignore();
}

} // namespace zorodod
