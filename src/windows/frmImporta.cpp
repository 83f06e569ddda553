/*
 * Reads a maker's pattern file, lists its cuts, and lets the user pick a cut's plane, elevation
 * sense, mirroring and turn while a polar preview shows the result. From there the pattern can be
 * saved as a point file, opened in slot A or B, or handed to the conversion window. Control runs
 * from cmdArquivo_Click to LoadFile, which fills the list and calls CutChanged; CutChanged resets
 * the orientation and fills the identification, and any later edit goes through Changed to
 * Refresh. The flag syncing_ silences the signal handlers while code sets controls. The path in
 * saved_ is kept only while the window still shows what was saved.
 */
#include "windows/frmImporta.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/Charts.h"
#include "files/export/ExportSources.h"
#include "platform/ConfirmAndSave.h"
#include "qt/PainterSurface.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "windows/Form1.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

// The title of the information boxes, both for the reader's notices and for the message after a
// save.
constexpr const char* kTitle = "Importa Diagrama";
// The side of the square preview in pixels; the hint label below it gets the same width, and
// PolarPicture draws at this size.
constexpr int kPreviewPx = 260;

} // namespace

// Builds and lays out every control, then wires the signals. openInSlot_ is later called with
// kSlotA or kSlotB and the path in saved_.
frmImporta::frmImporta(Platform& platform, std::function<void(int, const std::string&)> openInSlot, QWidget* parent)
    : QDialog(parent), platform_(platform), openInSlot_(std::move(openInSlot)) {
    setObjectName("frmImporta");
    setWindowTitle(" Importa Diagrama");
    // The window frees itself when closed. Being non-modal, it leaves the main window usable.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* grid = new QGridLayout(this);

    cmdArquivo = new QPushButton("Ar&quivo...", this);
    cmdArquivo->setObjectName("cmdArquivo");
    lblArquivo = new QLabel(this);
    lblArquivo->setObjectName("lblArquivo");
    lblArquivo->setWordWrap(true);
    grid->addWidget(cmdArquivo, 0, 0);
    grid->addWidget(lblArquivo, 0, 1, 1, 2);

    lstCortes = new QListWidget(this);
    lstCortes->setObjectName("lstCortes");
    lstCortes->setFont(FixedPitchFont(8));
    lstCortes->setMaximumHeight(90);
    grid->addWidget(lstCortes, 1, 0, 1, 3);

    auto* type = new QGroupBox("Tipo", this);
    auto* typeLayout = new QVBoxLayout(type);
    optHorizontal = new QRadioButton("&horizontal", type);
    optVertical = new QRadioButton("&vertical", type);
    typeLayout->addWidget(optHorizontal);
    typeLayout->addWidget(optVertical);
    auto* elevation = new QGroupBox("Elevação positiva", this);
    auto* elevationLayout = new QVBoxLayout(elevation);
    optAbaixo = new QRadioButton("abai&xo do horizonte", elevation);
    optAcima = new QRadioButton("acima do hori&zonte", elevation);
    // Below the horizon is the default sense; CutChanged puts it back for every new cut.
    optAbaixo->setChecked(true);
    elevationLayout->addWidget(optAbaixo);
    elevationLayout->addWidget(optAcima);
    auto* orientation = new QGroupBox("Orientação", this);
    auto* orientationLayout = new QGridLayout(orientation);
    chkEspelhar = new QCheckBox("&Espelhar", orientation);
    spnGirar = new QSpinBox(orientation);
    // The turn may be up to a full circle less one degree, in either direction.
    spnGirar->setRange(-359, 359);
    auto* girar = new QLabel("&Girar (graus)", orientation);
    girar->setBuddy(spnGirar);
    txtTilt = new QLineEdit(orientation);
    txtGanho = new QLineEdit(orientation);
    for (QLineEdit* box : {txtTilt, txtGanho}) {
        // Tilt and gain only show what the file states; nothing typed here reaches the pattern.
        box->setReadOnly(true);
        box->setMinimumWidth(110);
    }
    orientationLayout->addWidget(chkEspelhar, 0, 0, 1, 2);
    orientationLayout->addWidget(girar, 1, 0);
    orientationLayout->addWidget(spnGirar, 1, 1);
    orientationLayout->addWidget(new QLabel("Tilt", orientation), 2, 0);
    orientationLayout->addWidget(txtTilt, 2, 1);
    orientationLayout->addWidget(new QLabel("Ganho", orientation), 3, 0);
    orientationLayout->addWidget(txtGanho, 3, 1);
    cboNiveis = new QComboBox(orientation);
    cboNiveis->setObjectName("cboNiveis");
    // The handler casts the index straight to CsvUnits, so these items must stay in the order of
    // that enumeration.
    cboNiveis->addItems({"pelos valores", "dB", "atenuação", "campo"});
    auto* niveis = new QLabel("Níveis (tabe&la CSV)", orientation);
    niveis->setBuddy(cboNiveis);
    orientationLayout->addWidget(niveis, 4, 0);
    orientationLayout->addWidget(cboNiveis, 4, 1);
    optHorizontal->setObjectName("optHorizontal");
    optVertical->setObjectName("optVertical");
    optAbaixo->setObjectName("optAbaixo");
    optAcima->setObjectName("optAcima");
    chkEspelhar->setObjectName("chkEspelhar");
    spnGirar->setObjectName("spnGirar");
    txtTilt->setObjectName("txtTilt");
    txtGanho->setObjectName("txtGanho");
    auto* choices = new QVBoxLayout;
    choices->addWidget(type);
    choices->addWidget(elevation);
    choices->addWidget(orientation);
    grid->addLayout(choices, 2, 0);

    auto* identity = new QGroupBox("Identificação", this);
    auto* identityLayout = new QGridLayout(identity);
    // The window's own mnemonics: each control of it has one of its own.
    const char* const labels[10] = {"",
                                    "An&tena",
                                    "&Diagrama",
                                    "&Frequência",
                                    "&Polarização",
                                    "&Montagem",
                                    "&NS / ID #",
                                    "Configu&ração de sistema",
                                    "M&odelo #",
                                    "&Informação adicional"};
    // Only indices 1..9 are filled, so Field[0] stays null. Field f goes on grid row f-1.
    for (int f = 1; f <= 9; ++f) {
        auto* label = new QLabel(labels[f], identity);
        Field[f] = new QLineEdit(identity);
        Field[f]->setObjectName(QString("Text%1").arg(f));
        LimitTyping(Field[f], IdentityLimit(f));
        Field[f]->setMinimumWidth(330); // what a maker writes fits, as in the identification window
        Field[f]->setEnabled(false);    // until a file is read
        label->setBuddy(Field[f]);
        identityLayout->addWidget(label, f - 1, 0);
        identityLayout->addWidget(Field[f], f - 1, 1);
    }
    grid->addWidget(identity, 2, 1);

    auto* previewColumn = new QVBoxLayout;
    Preview = new QLabel(this);
    Preview->setObjectName("Preview");
    Preview->setFixedSize(kPreviewPx, kPreviewPx);
    lblPico = new QLabel(this);
    lblPico->setObjectName("lblPico");
    lblDica = new QLabel(this);
    lblDica->setObjectName("lblDica");
    lblDica->setWordWrap(true);
    lblDica->setFixedWidth(kPreviewPx);
    // The orientation hint is shown in red under the preview.
    lblDica->setStyleSheet("color: rgb(192,0,0);");
    previewColumn->addWidget(Preview);
    previewColumn->addWidget(lblPico);
    previewColumn->addWidget(lblDica);
    previewColumn->addStretch();
    grid->addLayout(previewColumn, 2, 2);

    auto* buttons = new QHBoxLayout;
    cmdSalva = new QPushButton("&Salva como...", this);
    cmdAbreA = new QPushButton("Abrir em Diag &A", this);
    cmdAbreB = new QPushButton("Abrir em Diag &B", this);
    cmdConverte = new QPushButton("&Converte...", this);
    cmdConverte->setObjectName("cmdConverte");
    cmdSalva->setObjectName("cmdSalva");
    cmdAbreA->setObjectName("cmdAbreA");
    cmdAbreB->setObjectName("cmdAbreB");
    buttons->addStretch();
    for (QPushButton* button : {cmdSalva, cmdAbreA, cmdAbreB, cmdConverte}) buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(cmdArquivo, &QPushButton::clicked, this, [this] { cmdArquivo_Click(); });
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdConverte, &QPushButton::clicked, this, [this] { cmdConverte_Click(); });
    // A CSV table read again with the levels as chosen.
    connect(cboNiveis, &QComboBox::currentIndexChanged, this, [this](int index) {
        // units_ is stored first because LoadFile passes it to ReadImportFile.
        units_ = static_cast<CsvUnits>(index);
        // Only a CSV table is read again. It gets a copy of path_, because LoadFile assigns path_
        // while it still reads its argument.
        if (!syncing_ && file_ && file_->format == ImportFormat::Csv) LoadFile(std::string(path_));
    });
    // Both open buttons are enabled only while saved_ holds a path; Refresh sees to that.
    connect(cmdAbreA, &QPushButton::clicked, this, [this] { openInSlot_(kSlotA, saved_); });
    connect(cmdAbreB, &QPushButton::clicked, this, [this] { openInSlot_(kSlotB, saved_); });
    // LoadFile's clear and setCurrentRow fire this signal. syncing_ holds it back, so CutChanged
    // runs once, after the list is full.
    connect(lstCortes, &QListWidget::currentRowChanged, this, [this] {
        if (!syncing_) CutChanged();
    });
    for (int f = 1; f <= 9; ++f)
        connect(Field[f], &QLineEdit::textEdited, this, [this] {
            if (!syncing_) Changed();
        });
    for (QAbstractButton* option :
         {static_cast<QAbstractButton*>(optHorizontal), static_cast<QAbstractButton*>(optVertical),
          static_cast<QAbstractButton*>(optAbaixo), static_cast<QAbstractButton*>(optAcima),
          static_cast<QAbstractButton*>(chkEspelhar)})
        connect(option, &QAbstractButton::toggled, this, [this] {
            if (!syncing_) Changed();
        });
    connect(spnGirar, &QSpinBox::valueChanged, this, [this] {
        if (!syncing_) Changed();
    });
    // With no file loaded, this disables the plane, orientation, save and convert controls and
    // leaves the preview empty.
    Refresh();
    adjustSize();
    NoDefaultButton(*this);
    CentreOnScreen(*this, platform_);
}

void frmImporta::cmdArquivo_Click() {
    std::optional<std::string> chosen = platform_.OpenFileDialog({ImportFilter(), 1, {}, {}});
    // A cancelled dialog, whether it returns nothing or an empty name, leaves the current file as
    // it is.
    if (chosen && !chosen->empty()) LoadFile(*chosen);
}

bool frmImporta::LoadFile(const std::string& path) {
    std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    std::string reason = ReadFailureReason(path);
    // For a .az or .el file, a read failure does not stop the import; ReadImportFile is still
    // tried.
    if (!reason.empty() && suffix != "az" && suffix != "el") { // a SPLAT! pair may lack one half
        platform_.MessageBox(TwoLines("Não foi possível ler o arquivo", name + ": " + reason), "ERRO",
                             MessageIcon::Critical);
        return false;
    }
    // There are three outcomes: not recognised shows the refusal, recognised without a file shows
    // the error, and otherwise the file is taken.
    ImportResult result = ReadImportFile(path, units_);
    if (!result.recognised) {
        platform_.MessageBox(TwoLines(kImportRefusal1, name + ": " + result.refusal), "ERRO", MessageIcon::Critical);
        return false;
    }
    if (!result.file) {
        platform_.MessageBox(TwoLines("Erro na importação", name + ": " + result.error), "ERRO", MessageIcon::Critical);
        return false;
    }
    for (const auto& notice : result.file->notices) platform_.MessageBox(notice, kTitle, MessageIcon::Information);
    // file_ is replaced only after every check has passed, so a failed load keeps the previous
    // file and its cuts.
    file_ = std::move(result.file);
    // A file that names no antenna (Radio Mobile, SPLAT!, a table) is named by its file.
    if (file_->model.empty() && file_->maker.empty())
        file_->model = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    for (int f = 1; f <= 9; ++f) Field[f]->setEnabled(true);
    path_ = path;
    // A newly read file has not been saved yet, so the open buttons go off.
    saved_.clear();
    // From here to the end of the fill, the list's row signal and the fields' edit signals must
    // not call CutChanged or Changed.
    syncing_ = true;
    lblArquivo->setText(
        QString("%1 (%2)").arg(QFileInfo(QString::fromStdString(path)).fileName(), ImportFormatName(file_->format)));
    lstCortes->clear();
    // Entries are numbered from 1, as is ImportChoice::cut (the row plus 1).
    int n = 0;
    for (const ImportedCut& cut : file_->cuts) {
        // Built by concatenation: a "%1" in the file's text stays text.
        QString first = cut.points.empty() ? "" : QString::fromStdString(PlainNumberText(cut.points.front().angle));
        QString last = cut.points.empty() ? "" : QString::fromStdString(PlainNumberText(cut.points.back().angle));
        // A cut without a frequency shows a dash instead of a number with MHz.
        QString frequency = cut.frequency.empty() ? "–" : QString::fromStdString(cut.frequency) + " MHz";
        lstCortes->addItem(QString::number(++n) + "  " + frequency + "  " + QString::fromStdString(cut.cut) + "  " +
                           QString::fromStdString(cut.polarisation) + "  " + QString::number(cut.points.size()) +
                           " pontos  " + first + " … " + last);
    }
    txtTilt->setText(QString::fromStdString(file_->tilt));
    // The unit follows the gain only when there is one: "15" with "dBi" shows "15 dBi", and an
    // empty gain shows nothing.
    txtGanho->setText(QString::fromStdString(file_->gain + (file_->gain.empty() ? "" : " " + file_->gainUnit)));
    // With no cuts the row stays -1, and Pattern() then gives nothing.
    lstCortes->setCurrentRow(0);
    syncing_ = false;
    // This is called directly, because the row change above was silenced.
    CutChanged();
    return true;
}

ImportChoice frmImporta::Choice() const {
    ImportChoice choice;
    // The list row is 0-based and the cut number 1-based: row 0 is cut 1.
    choice.cut = lstCortes->currentRow() + 1;
    choice.vertical = optVertical->isChecked();
    choice.elevationAbove = optAcima->isChecked();
    choice.mirror = chkEspelhar->isChecked();
    choice.turn = spnGirar->value();
    return choice;
}

std::optional<ImportedPattern> frmImporta::Pattern() const {
    // Without a file or a selected row there is no pattern. Otherwise MakePattern's own result,
    // empty or not, is returned.
    if (!file_ || lstCortes->currentRow() < 0) return std::nullopt;
    return MakePattern(*file_, Choice());
}

// A new cut: its own type, orientation reset, the identification filled from the file.
void frmImporta::CutChanged() {
    if (!file_ || lstCortes->currentRow() < 0) return;
    // The row indexes file_->cuts directly, since the list was filled from it in the same order.
    const ImportedCut& cut = file_->cuts[static_cast<std::size_t>(lstCortes->currentRow())];
    syncing_ = true;
    (cut.vertical ? optVertical : optHorizontal)->setChecked(true);
    optAbaixo->setChecked(true);
    chkEspelhar->setChecked(false);
    spnGirar->setValue(0);
    // Pattern() reads the controls, so the orientation must be reset before it is called for the
    // identity. Identity entries 0..8 go into fields 1..9.
    if (std::optional<ImportedPattern> pattern = Pattern())
        for (int f = 1; f <= 9; ++f) Field[f]->setText(QString::fromStdString(pattern->identity[f - 1]));
    syncing_ = false;
    // Called after syncing_ is cleared, so the saved path is dropped and the preview redrawn once.
    Changed();
}

void frmImporta::Changed() {
    // Any change makes the saved file differ from what is shown, so its path is dropped before
    // Refresh disables the open buttons.
    saved_.clear();
    Refresh();
}

void frmImporta::Refresh() {
    bool loaded = file_.has_value();
    // The elevation sense can be chosen only for a vertical cut of a Tagged file.
    bool taggedVertical = loaded && file_->format == ImportFormat::Tagged && optVertical->isChecked();
    optAbaixo->setEnabled(taggedVertical);
    optAcima->setEnabled(taggedVertical);
    cboNiveis->setEnabled(loaded && file_->format == ImportFormat::Csv);
    for (QWidget* w :
         std::initializer_list<QWidget*>{optHorizontal, optVertical, chkEspelhar, spnGirar, cmdSalva, cmdConverte})
        w->setEnabled(loaded);
    cmdAbreA->setEnabled(!saved_.empty());
    cmdAbreB->setEnabled(!saved_.empty());
    std::optional<ImportedPattern> pattern = Pattern();
    // Every refresh overwrites field 2 with the plane of the pattern as it now stands.
    if (pattern) Field[2]->setText(pattern->vertical ? "vertical" : "horizontal");

    // The preview: the polar chart of the window, E/Emax, scaled into the box.
    Preview->setPixmap(PolarPicture(kPreviewPx, devicePixelRatioF(), [&](DrawingSurface& surface, const ChartFrame&) {
        SampleGrid samples;
        // There are 361 samples, 0° through 360° inclusive, stored from index 1 of slot A. With no
        // pattern the curve is marked empty.
        CurveSource curve{pattern.has_value(), &samples, kSlotA, 361};
        if (pattern)
            for (int d = 0; d <= 360; ++d) samples(kSlotA, d + 1) = pattern->levels[static_cast<std::size_t>(d)];
        PlotPolar(surface, "Abs", curve, CurveSource{});
    }));
    lblPico->setText(pattern ? QString("pico em %1°").arg(PeakDegree(*pattern)) : QString());
    // Safe to dereference file_ here, because a pattern exists only when file_ does.
    lblDica->setText(pattern ? QString::fromStdString(OrientationHint(*file_, Choice())) : QString());
}

void frmImporta::cmdSalva_Click() {
    std::optional<ImportedPattern> pattern = Pattern();
    // Pattern() is empty both without a file and when MakePattern finds no usable values.
    if (!pattern) {
        platform_.MessageBox(TwoLines("Diagrama sem valores positivos", "Importação não realizada"), "ERRO",
                             MessageIcon::Exclamation);
        return;
    }
    // The identification is taken from the fields as typed, so edits made after CutChanged reach
    // the saved file.
    for (int f = 1; f <= 9; ++f) pattern->identity[f - 1] = Field[f]->text().toStdString();
    bool vertical = pattern->vertical;
    std::string base = QFileInfo(QString::fromStdString(path_)).completeBaseName().toStdString();
    // The default name is the imported file's base name with the plane's extension: "antena.csv"
    // with a horizontal cut suggests "antena.hor".
    FileDialogRequest request{vertical ? kVerticalFilter : kHorizontalFilter, 1, base + (vertical ? ".ver" : ".hor"),
                              "Salva Diagrama"};
    std::optional<std::string> chosen = platform_.SaveFileDialog(request);
    if (!chosen || chosen->empty()) return;
    SaveAttempt saved = ConfirmAndSave(platform_, *chosen, kProgramName,
                                       [&] { return std::optional<std::string>(PointFileBytes(*pattern)); });
    // Only a failure shows an error. Any other outcome that is not Saved returns without a
    // message.
    if (saved.outcome == SaveOutcome::Failed) ShowSaveError(platform_, saved);
    if (saved.outcome != SaveOutcome::Saved) return;
    // Recording the path enables the open buttons when Refresh runs below.
    saved_ = *chosen;
    std::string notices = "Arquivo gravado: " + *chosen;
    // Each of the pattern's notices is added on its own CRLF-separated line.
    for (const auto& notice : PatternNotices(*pattern)) notices += "\r\n" + notice;
    platform_.MessageBox(notices, kTitle, MessageIcon::Information);
    Refresh();
}

void frmImporta::cmdConverte_Click() {
    std::optional<ImportedPattern> pattern = Pattern();
    if (!file_ || !pattern) return;
    std::vector<ExportChoice> sources;
    ExportSource shown;
    // The cut's levels fill the plane it belongs to; the other plane of this source keeps its
    // default value.
    Cut levels{};
    std::copy(pattern->levels.begin(), pattern->levels.end(), levels.begin());
    (pattern->vertical ? shown.vertical : shown.horizontal) = levels;
    AddImportedNames(shown, *file_, file_->cuts[static_cast<std::size_t>(lstCortes->currentRow())]);
    sources.push_back({"Corte m&ostrado", shown});
    bool horizontal = false, vertical = false;
    // The second source is offered only when the file holds at least one cut of each plane.
    for (const ImportedCut& cut : file_->cuts) (cut.vertical ? vertical : horizontal) = true;
    if (horizontal && vertical) {
        ExportSource both;
        // The elevation sense comes from optAcima, as in this window's preview.
        AddImportedCuts(both, *file_, 0, 0, optAcima->isChecked());
        sources.push_back({"Cortes do arq&uivo", both});
    }
    // export_ is a QPointer, so it reads null once that window has been destroyed, and deleting
    // null does nothing. Any earlier conversion window is replaced by a new one.
    delete export_;
    export_ = new frmExporta(platform_, std::move(sources), PatternFormat::Msi);
    export_->show();
    export_->raise();
}

} // namespace zorodod
