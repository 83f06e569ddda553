/*
 * Builds the program's main window and routes its commands. It holds a menu bar of named actions,
 * a fixed background with a file-name panel and status lamps, and windows for display, identity,
 * creation, conversion, import, export, analysis, composition, editing, instructions and about,
 * each created when first asked for. A file can enter slot A or B by menu, drop, command line or
 * import; every route passes through OpenChosenFile. That method loads the file into the shared
 * PatternStore, then sets menu enablement, lamps and the file-name panel. Each load, failed load
 * and clearing of a slot ends in PairChanged, which recomputes the pair state and updates the
 * windows that depend on it.
 */
#include "windows/Form4.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>

#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "files/export/ExportSources.h"
#include "files/import/PatternImport.h"
#include "print/PrintedSheets.h"
#include "qt/Artwork.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form5.h"
#include "windows/Form8.h"
#include "windows/WindowSupport.h"
#include "windows/frmAbout.h"
#include "windows/frmAnalise.h"
#include "windows/frmComposicao.h"
#include "windows/frmEditor.h"
#include "windows/frmExporta.h"
#include "windows/frmImporta.h"

namespace zorodod {

// Each window pointer is null until its command has first opened it. Some are set back to null
// when their window is unloaded.
frmEditor* Form4::Editor() const { return editor_; }
frmAbout* Form4::About() const { return about_; }
Form3* Form4::Instructions() const { return instructions_; }
Form5* Form4::Display() const { return display_; }
Form1* Form4::Form1Window() const { return form1_; }
Form2* Form4::Creation() const { return creation_; }
Form8* Form4::Edx() const { return edx_; }
frmImporta* Form4::Importer() const { return import_; }
frmExporta* Form4::Exporter() const { return export_; }
frmAnalise* Form4::Analysis() const { return analysis_; }
frmComposicao* Form4::Composition() const { return composition_; }

namespace {

// The client area: wide enough for the menu bar, as tall as the file-name panel reaches.
constexpr int kClientWidth = 5040;
// Fixed size of the central picture. 5655 is where the file-name panel ends: its top at 4320 plus
// its height of 1335.
constexpr int kClientHeight = 5655;

// Adds a named menu command, enabled unless told otherwise.
QAction* Entry(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(enabled);
    return action;
}

QAction* Separator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

// Adds a submenu and hands back, through action, the entry that opens it; disabling that entry
// greys the whole submenu. The menu gets the name with "Menu" appended, and the entry gets the
// plain name.
QMenu* Submenu(QMenu* parent, const char* name, const QString& caption, QAction*& action, bool enabled = true) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString(name) + "Menu");
    action = menu->menuAction();
    action->setObjectName(name);
    action->setEnabled(enabled);
    return menu;
}

} // namespace

// Menus and controls must be built before Form_Load, because its adjustSize measures them to fix
// the window size.
Form4::Form4(PatternStore& store, Platform& platform, QWidget* parent)
    : QMainWindow(parent), store_(store), platform_(platform) {
    setObjectName("Form4");
    setWindowTitle("Zorodod");
    setAcceptDrops(true); // pattern files dropped from the file manager
    BuildMenus();
    BuildControls();
    Form_Load();
}

// Deletes the windows created without a parent. The instructions dialog has this window as its
// parent, so Qt deletes it along with the window.
Form4::~Form4() {
    delete export_;
    delete import_;
    delete edx_;
    delete creation_;
    delete form1_;
    delete display_;
    delete editor_;
    delete about_;
}

void Form4::BuildMenus() {
    QMenuBar* bar = menuBar();

    mnuFileMenu = bar->addMenu("&Diagrama");
    mnuFile = mnuFileMenu->menuAction();
    mnuFile->setObjectName("mnuFile");
    QMenu* open = Submenu(mnuFileMenu, "mnuFOpen", "&Abre", mnuFOpen);
    mnuDiagA = Entry(open, "mnuDiagA", "Diag &A");
    mnuDiagB = Entry(open, "mnuDiagB", "Diag &B");
    QMenu* novo = Submenu(mnuFileMenu, "mnuNovo", "&Novo", mnuNovo);
    // The three clearing commands start disabled and are enabled as slots load.
    mnuNovoA = Entry(novo, "mnuNovoA", "Diag &A", false);
    mnuNovoB = Entry(novo, "mnuNovoB", "Diag &B", false);
    mnuNovoAB = Entry(novo, "mnuNovoAB", "Diag A &+ Diag B", false);
    mnuseparator1 = Separator(mnuFileMenu, "mnuseparator1");
    mnuFExit = Entry(mnuFileMenu, "mnuFExit", "&Sai");
    mnuseparator2 = Separator(mnuFileMenu, "mnuseparator2");
    mnuseparator2->setVisible(false);

    mnuFerramentasMenu = bar->addMenu("&Ferramentas");
    mnuFerramentas = mnuFerramentasMenu->menuAction();
    mnuFerramentas->setObjectName("mnuFerramentas");
    // Specification, drawing, conversion and analysis start disabled. Specification and drawing
    // are enabled by a load; the Ferramentas entries are also set each time that menu opens.
    QMenu* spec = Submenu(mnuFerramentasMenu, "mnuEspecificacoes", "&Especificação", mnuEspecificacoes, false);
    mnuIDDiagA = Entry(spec, "mnuIDDiagA", "Diag &A", false);
    mnuIDDiagB = Entry(spec, "mnuIDDiagB", "Diag &B", false);
    mnuDesenhadiagrama = Entry(mnuFerramentasMenu, "mnuDesenhadiagrama", "&Desenha diagrama", false);
    mnuseparator3 = Separator(mnuFerramentasMenu, "mnuseparator3");
    QMenu* convert = Submenu(mnuFerramentasMenu, "mnuConverte", "&Converte diagrama", mnuConverte, false);
    mnuconvEDX = Entry(convert, "mnuconvEDX", "&EDX", false);
    mnuconvNSMA = Entry(convert, "mnuconvNSMA", "&NSMA", false);
    mnuconvTXT = Entry(convert, "mnuconvTXT", "&TXT", false);
    mnuconvOutros = Entry(convert, "mnuconvOutros", "&Outros formatos...", false);
    mnuseparator4 = Separator(mnuFerramentasMenu, "mnuseparator4");
    mnuAnalise = Entry(mnuFerramentasMenu, "mnuAnalise", "&Análise...", false);

    mnuUtilitariosMenu = bar->addMenu("&Utilitários");
    mnuUtilitarios = mnuUtilitariosMenu->menuAction();
    mnuUtilitarios->setObjectName("mnuUtilitarios");
    mnuCriadiagrama = Entry(mnuUtilitariosMenu, "mnuCriadiagrama", "C&ria diagrama");
    mnuImporta = Entry(mnuUtilitariosMenu, "mnuImporta", "&Importa diagrama...");
    mnuComposicao = Entry(mnuUtilitariosMenu, "mnuComposicao", "&Composição...");
    mnuseparator6 = Separator(mnuUtilitariosMenu, "mnuseparator6");
    mnuMolduraPolar = Entry(mnuUtilitariosMenu, "mnuMolduraPolar", "Gera carta &Polar");
    mnuMolduraRetangular = Entry(mnuUtilitariosMenu, "mnuMolduraRetangular", "Gera carta &Retangular");
    mnuseparator7 = Separator(mnuUtilitariosMenu, "mnuseparator7");
    mnuNotepad = Entry(mnuUtilitariosMenu, "mnuNotepad", "&Editor de Texto");

    mnuAjudaMenu = bar->addMenu("&Ajuda");
    mnuAjuda = mnuAjudaMenu->menuAction();
    mnuAjuda->setObjectName("mnuAjuda");
    mnuInstrucoes = Entry(mnuAjudaMenu, "mnuInstrucoes", "&Instruções");
    mnuSobreitem = Entry(mnuAjudaMenu, "mnuSobreitem", "&Sobre");

    connect(mnuDiagA, &QAction::triggered, this, [this] { mnuDiagA_Click(); });
    connect(mnuDiagB, &QAction::triggered, this, [this] { mnuDiagB_Click(); });
    connect(mnuNovoA, &QAction::triggered, this, [this] { mnuNovoA_Click(); });
    connect(mnuNovoB, &QAction::triggered, this, [this] { mnuNovoB_Click(); });
    connect(mnuNovoAB, &QAction::triggered, this, [this] { mnuNovoAB_Click(); });
    connect(mnuFExit, &QAction::triggered, this, [this] { mnuFExit_Click(); });
    // Bound to aboutToShow rather than to a command, so the conversion and analysis entries are
    // recomputed each time the menu opens.
    connect(mnuFerramentasMenu, &QMenu::aboutToShow, this, [this] { mnuFerramentas_Click(); });
    connect(mnuDesenhadiagrama, &QAction::triggered, this, [this] { mnuDesenhadiagrama_Click(); });
    connect(mnuIDDiagA, &QAction::triggered, this, [this] { mnuIDDiagA_Click(); });
    connect(mnuIDDiagB, &QAction::triggered, this, [this] { mnuIDDiagB_Click(); });
    connect(mnuconvEDX, &QAction::triggered, this, [this] { mnuconvEDX_Click(); });
    // The other three conversions share OpenExport and differ only in the format passed.
    connect(mnuconvNSMA, &QAction::triggered, this, [this] { OpenExport(PatternFormat::Nsma); });
    connect(mnuconvTXT, &QAction::triggered, this, [this] { OpenExport(PatternFormat::Csv); });
    connect(mnuconvOutros, &QAction::triggered, this, [this] { OpenExport(PatternFormat::Msi); });
    connect(mnuCriadiagrama, &QAction::triggered, this, [this] { mnuCriadiagrama_Click(); });
    connect(mnuImporta, &QAction::triggered, this, [this] { mnuImporta_Click(); });
    connect(mnuAnalise, &QAction::triggered, this, [this] { mnuAnalise_Click(); });
    connect(mnuComposicao, &QAction::triggered, this, [this] { mnuComposicao_Click(); });
    connect(mnuMolduraPolar, &QAction::triggered, this, [this] { mnuMolduraPolar_Click(); });
    connect(mnuMolduraRetangular, &QAction::triggered, this, [this] { mnuMolduraRetangular_Click(); });
    connect(mnuNotepad, &QAction::triggered, this, [this] { mnuNotepad_Click(); });
    connect(mnuInstrucoes, &QAction::triggered, this, [this] { mnuInstrucoes_Click(); });
    connect(mnuSobreitem, &QAction::triggered, this, [this] { mnuSobreitem_Click(); });
}

void Form4::BuildControls() {
    auto* central = new QLabel(this);
    central->setObjectName("Background");
    // The background pixmap is drawn for this exact size and the screen's pixel ratio, which is
    // why Form_Load fixes the window size.
    central->setFixedSize(Twips(kClientWidth), Twips(kClientHeight));
    central->setPixmap(BackgroundPicture(central->size(), devicePixelRatioF()));
    setCentralWidget(central);

    Text1 = new QPlainTextEdit(central);
    Text1->setObjectName("Text1");
    // Placed bottom left, from 4320 down to 5655, the bottom of the client area. It stays hidden
    // until a slot's file names are shown.
    Text1->setGeometry(0, Twips(4320), Twips(3735), Twips(1335));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet("QPlainTextEdit { background: black; color: white; }");
    Text1->setReadOnly(true);
    Text1->hide();

    Frame1 = Place(new QGroupBox("Status", central), "Frame1", 2400, 3000, 1335, 1335);
    Frame1->setStyleSheet("QGroupBox { background: black; color: white; } QLabel { color: white; }");
    Frame1->hide();
    Label1 = new QLabel("Diag A", Frame1);
    Label1->setObjectName("Label1");
    Label1->move(Twips(120), Twips(360));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel("Diag B", Frame1);
    Label2->setObjectName("Label2");
    Label2->move(Twips(120), Twips(840));
    Label2->setAlignment(Qt::AlignCenter);
    auto lamp = [&](const char* name, int x, int y, int size, bool loaded) {
        auto* label = new QLabel(Frame1);
        label->setObjectName(name);
        label->setGeometry(Twips(x), Twips(y), Twips(size), Twips(size));
        label->setPixmap(LampPicture(Twips(size), loaded, devicePixelRatioF()));
        label->hide();
        return label;
    };
    // Each slot has two lamps at the same place, one for not loaded and one for loaded.
    // OpenChosenFile swaps them on a load, and NewSlot hides both.
    Picture1 = lamp("Picture1", 720, 240, 510, false);
    Picture2 = lamp("Picture2", 720, 240, 495, true);
    Picture3 = lamp("Picture3", 720, 720, 495, false);
    Picture4 = lamp("Picture4", 720, 720, 495, true);

    Picture5 = new QLabel(central);
    Picture5->setObjectName("Picture5");
    Picture5->setPixmap(LogoStrip(QSize(600, 40), devicePixelRatioF()));
    Picture5->hide();
}

void Form4::Form_Load() {
    // adjustSize runs first, so the fixed size includes the menu bar above the picture.
    adjustSize();
    // A fixed size, as the background picture is drawn for it: no maximise, no resizing.
    setFixedSize(size());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CentreOnScreen(*this, platform_);
    // Both slots start empty in the store, whatever it held before.
    store_.SlotALoaded = false;
    store_.SlotBLoaded = false;
    // The program keeps its current folder: the file dialogs start in the examples folder.
}

// Lights the not-loaded lamp while the file is chosen. If the choice is cancelled or empty, the
// method returns with that lamp still lit and nothing else changed.
void Form4::OpenSlot(int row) {
    (row == kSlotA ? Picture1 : Picture3)->show();
    FileDialogRequest request{kPatternFilter, 1, {}, {}};
    std::optional<std::string> chosen = platform_.OpenFileDialog(request);
    if (!chosen || chosen->empty()) return;
    OpenChosenFile(row, *chosen);
}

void Form4::OpenChosenFile(int row, const std::string& path) {
    bool slotA = row == kSlotA;
    FileDialogState& dialog = slotA ? CMDialog1 : CMDialog2;
    // The path is recorded in the slot's dialog state first; PairChanged and the file-name panel
    // read the names from there.
    dialog.FileName = path;
    // A maker's file opens as the point file its import would write: its first horizontal cut (else
    // its first), said in a message; the import window shows its other cuts.
    std::string bytes;
    // The bytes are read once and shared. Maker's formats are tried on them first, and makers
    // stays default-constructed when nothing could be read.
    bool read = !path.empty() && ReadWholeFile(path, bytes);
    MakersOpening makers = read ? OpenMakersFileIntoSlot(store_, platform_, row, path, bytes) : MakersOpening{};
    OpenOutcome outcome = OpenOutcome::Loaded;
    if (makers.kind == MakersOpening::Kind::Loaded) {
        outcome = OpenOutcome::Loaded;
        std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        platform_.MessageBox(TwoLines(name + ": " + makers.said, "Os outros cortes estão no importador."), kProgramName,
                             MessageIcon::Information);
    } else {
        // The bytes read once; a file that could not be read goes the open command's way to its message.
        outcome = read ? OpenPatternBytesIntoSlot(store_, platform_, row, bytes)
                       : OpenPatternIntoSlot(store_, platform_, row, path);
    }
    // Cancelled leaves the menus as they are. Refused goes to the import offer. Failed turns off
    // this slot's specification and the conversions, clears its file name and re-enables its open
    // command, then updates the pair.
    switch (outcome) {
    case OpenOutcome::Cancelled: return;
    case OpenOutcome::Refused: OfferImport(path); return;
    case OpenOutcome::Failed:
        (slotA ? mnuIDDiagA : mnuIDDiagB)->setEnabled(false);
        mnuConverte->setEnabled(false);
        mnuconvEDX->setEnabled(false);
        dialog.FileName = "";
        (slotA ? mnuDiagA : mnuDiagB)->setEnabled(true);
        PairChanged();
        return;
    case OpenOutcome::Loaded: break;
    }
    ShowSlotFiles();
    mnuEspecificacoes->setEnabled(true);
    (slotA ? mnuIDDiagA : mnuIDDiagB)->setEnabled(true);
    mnuDesenhadiagrama->setEnabled(true);
    (slotA ? mnuNovoA : mnuNovoB)->setEnabled(true);
    // Clearing both slots is offered only once the other slot is loaded too.
    if (slotA ? store_.SlotBLoaded : store_.SlotALoaded) mnuNovoAB->setEnabled(true);
    (slotA ? mnuDiagA : mnuDiagB)->setEnabled(false);
    (slotA ? Picture1 : Picture3)->hide();
    (slotA ? Picture2 : Picture4)->show();
    // Runs last, after the file name, menus and lamps reflect the new load.
    PairChanged();
}

// Opens a known path without the dialog, lighting the lamp first as OpenSlot does. Drops and
// imports use it too.
void Form4::OpenFromCommandLine(int row, const std::string& path) {
    (row == kSlotA ? Picture1 : Picture3)->show();
    OpenChosenFile(row, path);
}

// Each readable file goes to the first free slot, A before B, and any left over are listed. For
// example, with both slots empty and three readable files that each load, the first fills A, the
// second B, and the third is named in the message. Unreadable files are reported with their
// reason.
void Form4::OpenDropped(const std::vector<std::string>& paths) {
    std::string unreadable, left;
    auto name = [](const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    };
    for (const auto& path : paths) {
        if (std::string reason = ReadFailureReason(path); !reason.empty()) {
            unreadable += "\r\n" + name(path) + ": " + reason;
            continue;
        }
        if (!store_.SlotALoaded) OpenFromCommandLine(kSlotA, path);
        else if (!store_.SlotBLoaded) OpenFromCommandLine(kSlotB, path);
        else left += "\r\n" + name(path);
    }
    // Both lists go into one message, separated by a line break only when both are present. No
    // message is shown when both lists are empty.
    std::string message;
    if (!unreadable.empty()) message = "Arquivos não abertos:" + unreadable;
    if (!left.empty())
        message +=
            (message.empty() ? "" : "\r\n") + std::string("Os dois slots estão em uso; não foram abertos:") + left;
    if (!message.empty()) platform_.MessageBox(message, kProgramName, MessageIcon::Exclamation);
}

void Form4::OpenImported(int row, const std::string& path) {
    bool slotA = row == kSlotA;
    if (slotA ? store_.SlotALoaded : store_.SlotBLoaded) {
        // Replacing a loaded slot needs a Yes; No is the default answer.
        MessageAnswer answer =
            platform_.MessageBox(std::string(slotA ? "Diag A" : "Diag B") + " já está carregado. Substituir?",
                                 kProgramName, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
        if (answer != MessageAnswer::Yes) return;
        // While the slot is cleared, holdDisplay_ stops PairChanged from following it. With only A
        // loaded, clearing A leaves both slots empty, which would close the display and analysis
        // before the new file arrives. FollowSlots runs once after the open instead.
        holdDisplay_ = true;
        NewSlot(row);
    }
    OpenFromCommandLine(row, path);
    holdDisplay_ = false;
    FollowSlots();
}

namespace {

// The local files among what is being dragged.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    // Only local files count, so a drag with no URLs or only remote ones yields an empty list.
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

void Form4::dragEnterEvent(QDragEnterEvent* event) {
    // Without at least one local file the drag is not accepted, so nothing can be dropped.
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void Form4::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    OpenDropped(files);
}

void Form4::mnuDiagA_Click() { OpenSlot(kSlotA); }
void Form4::mnuDiagB_Click() { OpenSlot(kSlotB); }

// Turns off both of the slot's lamps and re-enables its open command. Also resets its identity
// command and file name, and turns off the pair-clearing command, since two slots are no longer
// loaded.
void Form4::NewSlot(int row) {
    bool slotA = row == kSlotA;
    (slotA ? Picture1 : Picture3)->hide();
    (slotA ? Picture2 : Picture4)->hide();
    (slotA ? mnuDiagA : mnuDiagB)->setEnabled(true);
    ClearSlot(store_, row);
    (slotA ? mnuIDDiagA : mnuIDDiagB)->setEnabled(false);
    (slotA ? CMDialog1 : CMDialog2).FileName = "";
    (slotA ? mnuNovoA : mnuNovoB)->setEnabled(false);
    mnuNovoAB->setEnabled(false);
    ShowSlotFiles();
    // Specification, drawing and EDX stay enabled while the other slot still holds a pattern.
    if (!(slotA ? store_.SlotBLoaded : store_.SlotALoaded)) {
        mnuEspecificacoes->setEnabled(false);
        mnuDesenhadiagrama->setEnabled(false);
        mnuconvEDX->setEnabled(false);
    }
    PairChanged();
}

void Form4::mnuNovoA_Click() { NewSlot(kSlotA); }
void Form4::mnuNovoB_Click() { NewSlot(kSlotB); }

// Clears both slots at once and hides the file panel, ending in a single PairChanged.
void Form4::mnuNovoAB_Click() {
    for (QLabel* lamp : {Picture1, Picture2, Picture3, Picture4}) lamp->hide();
    mnuDiagA->setEnabled(true);
    mnuDiagB->setEnabled(true);
    ClearSlot(store_, kSlotA);
    ClearSlot(store_, kSlotB);
    for (QAction* action :
         {mnuIDDiagA, mnuIDDiagB, mnuEspecificacoes, mnuDesenhadiagrama, mnuNovoAB, mnuNovoA, mnuNovoB, mnuconvEDX})
        action->setEnabled(false);
    CMDialog1.FileName = "";
    CMDialog2.FileName = "";
    Text1->hide();
    PairChanged();
}

void Form4::PairChanged() {
    // Computed from the store and both file names, so this must run after the names are set or
    // cleared.
    store_.PairState = ComputePairState(store_, CMDialog1.FileName, CMDialog2.FileName);
    // An open conversion window follows the pair: it offers what the new pair allows, nothing else.
    if (edx_) edx_->Prepare(store_.PairState, CMDialog1.FileName, CMDialog2.FileName);
    // Skipped while a replacement is in progress; OpenImported calls FollowSlots itself
    // afterwards.
    if (!holdDisplay_) FollowSlots();
}

void Form4::FollowSlots() {
    // An open analysis follows the slots: read again where it stands, closed when both are empty.
    if (analysis_ && analysis_->isVisible()) {
        if (!store_.SlotALoaded && !store_.SlotBLoaded) analysis_->close();
        else {
            QRect where = analysis_->geometry();
            // mnuAnalise_Click deletes and rebuilds the analysis window, so its geometry is saved
            // first and restored on the new one.
            mnuAnalise_Click();
            analysis_->setGeometry(where);
        }
    }
    if (display_) {
        if (!store_.SlotALoaded && !store_.SlotBLoaded) {
            display_->close(); // deletes itself later: a new one opens next time
            display_ = nullptr;
        } else {
            display_->SlotsChanged();
        }
    }
}

// Fills the bottom panel with both slots' file names, each under a label line, with a blank line
// between the slots.
void Form4::ShowSlotFiles() {
    Text1->show();
    // A long path loses its middle, so that both ends (folder and file) show; the tip holds it whole.
    QFontMetrics metrics(Text1->font());
    // Room for the vertical scroll bar too: the five lines and the horizontal bar overflow the panel.
    int width = Text1->width() - 2 * static_cast<int>(Text1->document()->documentMargin()) - 2 -
                Text1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Text1);
    auto elided = [&](const std::string& path) {
        return metrics.elidedText(QString::fromStdString(path), Qt::ElideMiddle, width);
    };
    Text1->setPlainText("DiagA :\n" + elided(CMDialog1.FileName) + "\n\nDiagB :\n" + elided(CMDialog2.FileName));
    Text1->setToolTip(QString::fromStdString("DiagA :\n" + CMDialog1.FileName + "\n\nDiagB :\n" + CMDialog2.FileName));
}

// Runs each time the Ferramentas menu opens. The conversion and analysis entries follow whether
// any slot is loaded. EDX additionally needs a pair state that PairAllowsEdx accepts, and the
// stored pair state is refreshed here.
void Form4::mnuFerramentas_Click() {
    mnuConverte->setEnabled(false);
    mnuconvEDX->setEnabled(false);
    bool loaded = store_.SlotALoaded || store_.SlotBLoaded;
    if (loaded) mnuConverte->setEnabled(true);
    for (QAction* other : {mnuconvNSMA, mnuconvTXT, mnuconvOutros, mnuAnalise}) other->setEnabled(loaded);
    store_.PairState = ComputePairState(store_, CMDialog1.FileName, CMDialog2.FileName);
    if (PairAllowsEdx(store_.PairState)) mnuconvEDX->setEnabled(true);
}

void Form4::mnuFExit_Click() {
    // closeAllWindows sends each top-level window, this one included, its close event before the
    // event loop is told to quit.
    QApplication::closeAllWindows();
    QApplication::quit();
}

void Form4::mnuDesenhadiagrama_Click() {
    // Created once with the file names as they stand; later slot changes reach it through
    // SlotsChanged in FollowSlots. A new one is made only after FollowSlots has dropped it.
    if (!display_) display_ = new Form5(store_, platform_, CMDialog1.FileName, CMDialog2.FileName);
    display_->show();
    display_->raise();
}

Form1* Form4::LoadForm1() {
    // A window closed earlier is unloaded (it deletes itself): the next one starts fresh.
    if (form1_ && !form1_->isVisible()) {
        form1_->deleteLater();
        form1_ = nullptr;
    }
    // A window that is still visible is reused, so its boxes keep what was typed.
    if (!form1_) form1_ = new Form1(store_, platform_);
    return form1_;
}

// The identity window shows the slot together with that slot's file name.
void Form4::mnuIDDiagA_Click() { LoadForm1()->ShowSlot(kSlotA, CMDialog1.FileName); }
void Form4::mnuIDDiagB_Click() { LoadForm1()->ShowSlot(kSlotB, CMDialog2.FileName); }

void Form4::mnuCriadiagrama_Click() {
    // Created once. Its callback goes through LoadForm1 on every Identidade press, so it gets the
    // current identity window rather than one kept from earlier.
    if (!creation_) creation_ = new Form2(store_, platform_, [this] { return LoadForm1(); });
    creation_->show();
    creation_->raise();
}

void Form4::mnuImporta_Click() {
    if (!import_)
        import_ = new frmImporta(platform_, [this](int row, const std::string& path) { OpenImported(row, path); });
    import_->show();
    import_->raise();
}

// A file the open command refused as of another version (#1) that the import knows: offered to it.
void Form4::OfferImport(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    // Only the first 4096 bytes are decoded to test the first line; the whole file goes to the
    // import reader.
    std::vector<std::string> lines = SplitLines(DecodeText(bytes.substr(0, 4096)).text);
    if (!lines.empty() && (lines[0] == kOwnTag || lines[0] == kNsmaTag)) return; // not a refusal of the version
    ImportResult recognised = ReadImportBytes(std::move(bytes));
    if (!recognised.recognised) return;
    MessageAnswer answer = platform_.MessageBox(
        TwoLines(std::string("O arquivo parece ser ") +
                     ImportFormatName(recognised.file ? recognised.file->format : ImportFormat::Tagged) + ".",
                 "Abrir no importador?"),
        kProgramName, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
    if (answer != MessageAnswer::Yes) return;
    // Opens, or first creates, the import window before handing it the file.
    mnuImporta_Click();
    import_->LoadFile(path);
}

void Form4::mnuconvEDX_Click() {
    if (!edx_) edx_ = new Form8(store_, platform_);
    // Prepared again on each opening with the current pair state and file names.
    edx_->Prepare(store_.PairState, CMDialog1.FileName, CMDialog2.FileName);
    edx_->show();
    edx_->raise();
}

// Builds the export choices from the loaded slots. Any earlier export window is deleted and a new
// one opens for the given format.
void Form4::OpenExport(PatternFormat format) {
    std::vector<ExportChoice> sources;
    bool a = store_.SlotALoaded, b = store_.SlotBLoaded;
    auto slot = [&](int row, const std::string& file) {
        ExportSource source;
        AddSlot(source, store_, row, file);
        return source;
    };
    if (a && b) {
        ExportSource pair = slot(kSlotA, CMDialog1.FileName);
        AddSlot(pair, store_, kSlotB, CMDialog2.FileName);
        // A pair is one horizontal and one vertical cut.
        ExportSource onlyA = slot(kSlotA, CMDialog1.FileName);
        // The pair comes first, and only when A and B together give both cuts while A alone does
        // not. Example: with A horizontal only and B vertical only, the list is Par carregado,
        // Diag A, Diag B. If A already holds both cuts, the list is only Diag A and Diag B.
        if (pair.horizontal && pair.vertical && !(onlyA.horizontal && onlyA.vertical))
            sources.push_back({"&Par carregado", pair});
    }
    if (a) sources.push_back({"Diag &A", slot(kSlotA, CMDialog1.FileName)});
    if (b) sources.push_back({"Diag &B", slot(kSlotB, CMDialog2.FileName)});
    // With no slot loaded there is nothing to export, and no window opens.
    if (sources.empty()) return;
    delete export_;
    export_ = new frmExporta(platform_, std::move(sources), format);
    export_->show();
    export_->raise();
}

void Form4::mnuAnalise_Click() {
    if (!store_.SlotALoaded && !store_.SlotBLoaded) return;
    // A new window each time: it reads the slots as they are now.
    delete analysis_;
    // An unloaded slot is passed an empty file name.
    analysis_ = new frmAnalise(store_, platform_, store_.SlotALoaded ? CMDialog1.FileName : "",
                               store_.SlotBLoaded ? CMDialog2.FileName : "");
    analysis_->show();
    analysis_->raise();
}

void Form4::mnuComposicao_Click() {
    // Created once and reused.
    if (!composition_) composition_ = new frmComposicao(platform_);
    composition_->show();
    composition_->raise();
}

void Form4::mnuMolduraPolar_Click() {
    // Prints only when the printer dialog returns a document; its surface receives a blank chart.
    if (std::unique_ptr<PrintDocument> document = platform_.ShowPrinter())
        PrintBlankPolarSheet(document->Surface(), platform_);
}

void Form4::mnuMolduraRetangular_Click() {
    if (std::unique_ptr<PrintDocument> document = platform_.ShowPrinter())
        PrintBlankRectangularSheet(document->Surface(), platform_);
}

void Form4::mnuNotepad_Click() {
    if (editor_ && !editor_->isVisible()) { // closed: unloaded, so it opens again "sem título"
        editor_->deleteLater();
        editor_ = nullptr;
    }
    if (!editor_) editor_ = new frmEditor(store_, platform_);
    editor_->show();
    editor_->raise();
}

void Form4::mnuInstrucoes_Click() {
    // Created once with this window as its parent. It is refilled and centred on every call, then
    // shown modally, so exec returns only when it is closed.
    if (!instructions_) instructions_ = new Form3(platform_, this);
    instructions_->Fill();
    instructions_->exec();
}

void Form4::mnuSobreitem_Click() {
    // Rebuilt on every request.
    delete about_;
    about_ = new frmAbout(platform_);
    about_->show();
}

void Form4::closeEvent(QCloseEvent* event) {
    // The windows added to the program close with it, the composition asking first for unsaved rows.
    if (composition_ && composition_->isVisible() && !composition_->MayClose()) {
        event->ignore();
        return;
    }
    // These windows are hidden rather than deleted; only the about window is deleted and its
    // pointer cleared.
    for (QWidget* window : std::initializer_list<QWidget*>{import_, export_, analysis_, composition_})
        if (window) window->hide();
    delete about_;
    about_ = nullptr;
    event->accept();
}

} // namespace zorodod
