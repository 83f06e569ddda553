/*
 * Builds a modeless converter window. It has one radio button per source given to it, a format
 * list made from the writers that declare a format, and header boxes filled from the chosen source
 * for the user to check. Every change runs Refresh, which validates the boxes through Source,
 * builds the export with ExportPattern and previews the first lines of each file, or shows the
 * first reason there is none. cmdSalva_Click repeats those checks, asks for a name and saves every
 * file of the result in one call. syncing_ marks boxes being filled by code, so their signals
 * neither refresh each time nor convert the gain unit.
 */
#include "windows/frmExporta.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "files/export/ExportSources.h"
#include "pattern/Gain.h"
#include "platform/ConfirmAndSave.h"
#include "platform/FileFilters.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Converte Diagrama";
constexpr int kPreviewLines = 24;

} // namespace

const std::vector<PatternFormat>& PatternFormats() {
    // Built once, on the first call, in the order Writers() gives, skipping writers with no
    // format. Row i of cboFormato is entry i of this list.
    static const std::vector<PatternFormat> formats = [] {
        std::vector<PatternFormat> written;
        for (const auto& writer : Writers())
            if (writer.format) written.push_back(*writer.format);
        return written;
    }();
    return formats;
}

const char* ExportFilter(PatternFormat format) { return SaveFilter(format); }

frmExporta::frmExporta(Platform& platform, std::vector<ExportChoice> sources, PatternFormat format, QWidget* parent)
    : QDialog(parent), platform_(platform), sources_(std::move(sources)) {
    setObjectName("frmExporta");
    setWindowTitle(" Converte Diagrama");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* grid = new QGridLayout(this);

    auto* fonte = new QGroupBox("Fonte", this);
    auto* fonteLayout = new QVBoxLayout(fonte);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const QString& caption = sources_[i].caption; // with its own mnemonic
        auto* option = new QRadioButton(caption, fonte);
        option->setObjectName(QString("optFonte%1").arg(i));
        group->addButton(option);
        fonteLayout->addWidget(option);
        optFonte.push_back(option);
    }
    grid->addWidget(fonte, 0, 0);

    auto* opcoes = new QGroupBox("Opções", this);
    auto* form = new QFormLayout(opcoes);
    cboFormato = new QComboBox(opcoes);
    cboFormato->setObjectName("cboFormato");
    for (PatternFormat f : PatternFormats())
        cboFormato->addItem(QString("%1 (%2)").arg(PatternFormatName(f), ExportExtension(f)));
    // The combo's rows follow PatternFormats(), so the given format's position in that list is the
    // row to select.
    cboFormato->setCurrentIndex(static_cast<int>(std::find(PatternFormats().begin(), PatternFormats().end(), format) -
                                                 PatternFormats().begin()));
    auto box = [&](const char* name) {
        auto* edit = new QLineEdit(opcoes);
        edit->setObjectName(name);
        edit->setMinimumWidth(220);
        return edit;
    };
    txtGanho = box("txtGanho");
    cboUnidade = new QComboBox(opcoes);
    cboUnidade->setObjectName("cboUnidade");
    cboUnidade->addItems({"dBd", "dBi"});
    auto* ganho = new QHBoxLayout;
    ganho->addWidget(txtGanho);
    ganho->addWidget(cboUnidade);
    txtFrequencia = box("txtFrequencia");
    txtTilt = box("txtTilt");
    txtNome = box("txtNome");
    txtFabricante = box("txtFabricante");
    optAbaixo = new QRadioButton("abai&xo do horizonte", opcoes);
    optAcima = new QRadioButton("a&cima do horizonte", opcoes);
    optAbaixo->setObjectName("optAbaixo");
    optAcima->setObjectName("optAcima");
    optAbaixo->setChecked(true);
    auto* elevacao = new QHBoxLayout;
    elevacao->addWidget(optAbaixo);
    elevacao->addWidget(optAcima);
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, opcoes);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("&Formato", cboFormato), cboFormato);
    form->addRow(label("&Ganho", txtGanho), ganho);
    form->addRow(label("F&requência (MHz)", txtFrequencia), txtFrequencia);
    form->addRow(label("&Tilt elétrico (graus)", txtTilt), txtTilt);
    form->addRow(label("&Modelo", txtNome), txtNome);
    form->addRow(label("Fabrica&nte", txtFabricante), txtFabricante);
    form->addRow(new QLabel("Elevação positiva (TIA)", opcoes), elevacao);
    grid->addWidget(opcoes, 0, 1);

    txtPrevia = new QPlainTextEdit(this);
    txtPrevia->setObjectName("txtPrevia");
    txtPrevia->setReadOnly(true);
    txtPrevia->setFont(FixedPitchFont(8));
    txtPrevia->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPrevia->setMinimumSize(560, 260);
    grid->addWidget(txtPrevia, 1, 0, 1, 2);

    cmdSalva = new QPushButton("&Salva como...", this);
    cmdSalva->setObjectName("cmdSalva");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSalva);
    grid->addLayout(buttons, 2, 0, 1, 2);

    for (QRadioButton* option : optFonte)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires both for the button turning off and the one turning on; only the one
            // turning on reloads the boxes.
            if (on && !syncing_) SourceChanged();
        });
    connect(cboFormato, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // Switching dBd/dBi converts the typed gain: dBi = dBd + 2.15.
    connect(cboUnidade, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!syncing_)
            if (std::optional<double> gain = ReadTypedNumber(txtGanho->text().toStdString())) {
                double converted = *gain + (index == 1 ? kDbiOverDbd : -kDbiOverDbd);
                syncing_ = true;
                txtGanho->setText(QString::fromStdString(FormatMask(converted, "0.00")));
                syncing_ = false;
            }
        Refresh();
    });
    for (QLineEdit* edit : {txtGanho, txtFrequencia, txtTilt, txtNome, txtFabricante})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!syncing_) Refresh();
        });
    connect(optAcima, &QRadioButton::toggled, this, [this] { Refresh(); });
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    // Checking the first option fires its toggled signal, which fills the boxes and runs the first
    // Refresh.
    if (!optFonte.empty()) optFonte.front()->setChecked(true);
    adjustSize();
    NoDefaultButton(*this);
    CentreOnScreen(*this, platform_);
}

PatternFormat frmExporta::Format() const {
    // With no current row the index is -1, so this is clamped to 0 and the first format is used.
    int index = std::max(0, cboFormato->currentIndex());
    return PatternFormats()[static_cast<std::size_t>(index)];
}

// The chosen source's fields in the boxes, for the user to check or change.
void frmExporta::SourceChanged() {
    for (std::size_t i = 0; i < optFonte.size(); ++i) {
        if (!optFonte[i]->isChecked()) continue;
        const ExportSource& source = sources_[i].source;
        // syncing_ suppresses each box's refresh and keeps the unit change from converting the
        // source's gain, which comes in its own unit. Refresh then runs once after all the boxes
        // are filled.
        syncing_ = true;
        txtGanho->setText(QString::fromStdString(source.gain));
        cboUnidade->setCurrentIndex(source.gainUnit == "dBi" ? 1 : 0);
        txtFrequencia->setText(QString::fromStdString(source.frequency));
        txtTilt->setText(QString::fromStdString(source.tilt));
        txtNome->setText(QString::fromStdString(source.name));
        txtFabricante->setText(QString::fromStdString(source.maker));
        syncing_ = false;
    }
    Refresh();
}

// Starts from the checked source and replaces its header fields with what the boxes hold. An empty
// box gives an empty field without a complaint. A bad box also gives an empty field, but only the
// first refusal is kept in `why`. For example, "200" in the gain box gives "Ganho inválido: "200"
// está fora da faixa (dB, de -100 a 100)".
ExportSource frmExporta::Source(std::string* why) const {
    ExportSource source;
    for (std::size_t i = 0; i < optFonte.size(); ++i)
        if (optFonte[i]->isChecked()) source = sources_[i].source;
    std::string refused;
    // A box of one number, read as every window reads one; written with a decimal point.
    auto number = [&](const QLineEdit* box, const char* what, double low, double high, const char* range) {
        std::string typed = box->text().trimmed().toStdString();
        if (typed.empty()) return std::string();
        std::optional<double> value = ReadTypedNumber(typed);
        bool inRange = value && *value >= low && *value <= high;
        if (!inRange && refused.empty())
            refused = std::string(what) + ": \"" + typed + "\" " + (value ? "está fora da faixa" : "não é um número") +
                      " (" + range + ")";
        if (!inRange) return std::string();
        // The box was checked non-empty above, so front() is valid. For example, "+1,5" is stored
        // as "1.5".
        std::replace(typed.begin(), typed.end(), ',', '.');
        return typed.front() == '+' ? typed.substr(1) : typed;
    };
    source.gain = number(txtGanho, "Ganho inválido", -100, 100, "dB, de -100 a 100");
    source.gainUnit = cboUnidade->currentText().toStdString();
    // The lower bound of 1e-6 refuses a frequency of 0 or below.
    source.frequency = number(txtFrequencia, "Frequência inválida", 1e-6, 1e7, "MHz, mais que 0");
    source.tilt = number(txtTilt, "Tilt inválido", -90, 90, "graus, de -90 a 90");
    if (why) *why = refused;
    source.name = txtNome->text().trimmed().toStdString();
    source.maker = txtFabricante->text().trimmed().toStdString();
    source.elevationAbove = optAcima->isChecked();
    return source;
}

void frmExporta::Refresh() {
    // The elevation sign is only used by TIA, so the two options are greyed for every other
    // format.
    optAbaixo->setEnabled(Format() == PatternFormat::Tia);
    optAcima->setEnabled(Format() == PatternFormat::Tia);
    // Only the formats with a header take what the boxes hold; the others leave them greyed.
    bool header = Format() == PatternFormat::Msi || Format() == PatternFormat::Nsma || Format() == PatternFormat::Tia;
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtGanho, cboUnidade, txtFrequencia, txtTilt, txtNome, txtFabricante}) {
        box->setEnabled(header);
        box->setToolTip(header ? QString() : "Este formato não tem cabeçalho: só os níveis são gravados");
    }
    std::string why;
    ExportSource source = Source(&why);
    // A refusal goes into the preview and disables Save, so a bad value can be seen before saving.
    if (!why.empty()) {
        cmdSalva->setEnabled(false);
        txtPrevia->setPlainText(QString::fromStdString(why));
        return;
    }
    ExportResult result = ExportPattern(source, Format());
    cmdSalva->setEnabled(result.error.empty());
    if (!result.error.empty()) {
        txtPrevia->setPlainText(QString::fromStdString(result.error));
        return;
    }
    // The first lines of each file, as they will be written; a pair's second after the first.
    QString shown;
    // The preview shares 24 lines between the files: one file shows 24, a pair shows 12 each. "…"
    // marks that a file has more lines.
    std::size_t each = static_cast<std::size_t>(kPreviewLines) / result.files.size();
    for (std::size_t f = 0; f < result.files.size(); ++f) {
        // Headings are added only when there is more than one file, with a blank line before every
        // heading except the first.
        if (result.files.size() > 1)
            shown +=
                QString::fromStdString((f ? "\n— " : "— ") + std::string("arquivo ") + result.files[f].suffix + " —\n");
        // Each file is decoded from its own bytes, so the preview shows the text whatever encoding
        // the writer used.
        std::vector<std::string> lines = SplitLines(DecodeText(result.files[f].bytes).text);
        for (std::size_t i = 0; i < lines.size() && i < each; ++i) shown += QString::fromStdString(lines[i]) + "\n";
        if (lines.size() > each) shown += "…";
    }
    txtPrevia->setPlainText(shown);
}

void frmExporta::cmdSalva_Click() {
    // The checks repeat on the boxes as they are now, with a message box in place of the preview.
    PatternFormat format = Format();
    std::string why;
    ExportSource source = Source(&why);
    if (!why.empty()) {
        platform_.MessageBox(why, "ERRO", MessageIcon::Exclamation);
        return;
    }
    ExportResult result = ExportPattern(source, format);
    if (!result.error.empty()) {
        platform_.MessageBox(result.error, "ERRO", MessageIcon::Exclamation);
        return;
    }
    // The model names the file proposed, never its folder ("../../x" or "a/b" in a model).
    std::optional<std::string> chosen = platform_.SaveFileDialog(
        {ExportFilter(format), 1, ProposedFileName(txtNome->text().toStdString()), "Salva Diagrama"});
    if (!chosen || chosen->empty()) return;
    // A pair is saved whole or not at all.
    std::vector<std::pair<std::string, std::string>> files;
    // ExportPath derives each file's path from the chosen name, the file and how many files there
    // are. The bytes are moved out because result is only used afterwards for its notices.
    for (auto& file : result.files)
        files.emplace_back(ExportPath(*chosen, file, result.files.size()), std::move(file.bytes));
    SaveAttempt attempt = ConfirmAndSaveFiles(platform_, files, kProgramName);
    // A failure shows the save error; a declined overwrite returns quietly without writing
    // anything.
    if (attempt.outcome == SaveOutcome::Failed) ShowSaveError(platform_, attempt);
    if (attempt.outcome != SaveOutcome::Saved) return;
    std::string saved;
    // Every saved path gets its own CRLF-separated line, followed by any notices the writer
    // returned.
    for (const auto& file : files) saved += (saved.empty() ? "" : "\r\n") + ("Arquivo gravado: " + file.first);
    for (const auto& notice : result.notices) saved += "\r\n" + notice;
    platform_.MessageBox(saved, kTitle, MessageIcon::Information);
}

} // namespace zorodod
