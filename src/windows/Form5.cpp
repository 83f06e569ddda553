/*
 * Builds the chart display window and keeps it in step with a DisplayState. The constructor lays
 * out every control once. After that, each click, keystroke, timer tick or slot change calls one
 * DisplayState method and then Sync, which copies the state's values, visibility and enablement
 * back into the controls and repaints the canvas. The chart is a ChartImage whose surface the
 * DisplayState draws on; ChartCanvas only paints that image and reports the pointer in
 * millimetres. The legend dialogs and the print commands read the same state, and the legend
 * dialogs call Sync when they store a value.
 */
#include "windows/Form5.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "print/PrintedSheets.h"
#include "qt/Artwork.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

constexpr const char* kLabelGrey = "rgb(128,128,128)";

constexpr int kClientWidthTwips = 9465;
constexpr int kClientHeightTwips = 6105;
// Converts pointer pixels to millimetres at 96 pixels per inch, so a pointer 96 px from the left
// edge reads 25.4 mm.
constexpr double kMmPerPixel = 25.4 / 96.0;

// The chart area: shows the persistent chart image and reports the pointer in millimetres.
class ChartCanvas : public QWidget {
public:
    // Mouse tracking makes mouseMoveEvent arrive without a pressed button, so the Radar readout
    // follows the bare pointer.
    ChartCanvas(Form5* form, QWidget* parent) : QWidget(parent), form_(form) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The image is drawn whole from the top-left corner on every paint; Sync asks for a
        // repaint with update after each state change.
        p.drawImage(QPointF(0, 0), form_->ChartImageRef());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Positions are in the canvas's logical pixels, counted from the client area's corner
        // because the canvas covers it from (0,0).
        form_->Form_MouseMove(event->position().x() * kMmPerPixel, event->position().y() * kMmPerPixel);
    }

private:
    Form5* form_;
};

// Builds one titled panel with its geometry given in twips; the top margin leaves room for the
// title, which is drawn in the margin area.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(Twips(x), Twips(y), Twips(w), Twips(h));
    frame->setStyleSheet("QGroupBox { color: rgb(128,128,128); background: white; border: 1px solid rgb(192,192,192);"
                         " margin-top: 6px; } QGroupBox::title { subcontrol-origin: margin; left: 3px; }");
    frame->setFont(PainterSurface::ChartFont(8.25));
    return frame;
}

// Unlike MakeFrame, this moves the label to the position exactly as given, in pixels. Callers
// therefore either pass Twips values or pass 0,0 and move the label later, as the option rows do.
// adjustSize fits the label to its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const char* colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    // A label beside a disabled option looks disabled too.
    label->setStyleSheet(QString("QLabel { color: %1; } QLabel:disabled { color: rgb(200,200,200); }").arg(colour));
    label->setFont(PainterSurface::ChartFont(8.25));
    label->adjustSize();
    return label;
}

// The default of 32767 is Qt's own QLineEdit limit, so only callers that pass a smaller count
// restrict typing.
QLineEdit* MakeBox(QWidget* parent, const char* name, int x, int y, int w, int h, int maxLength = 32767) {
    auto* box = Place(new QLineEdit(parent), name, x, y, w, h);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

Form5::Form5(PatternStore& store, Platform& platform, const std::string& fileA, const std::string& fileB,
             QWidget* parent)
    : QMainWindow(parent), platform_(platform), fileA_(fileA), fileB_(fileB), store_(store) {
    setObjectName("Form5");
    // Closing deletes the window, which turns any QPointer to it, such as the main window's, to
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    // Gives a title and a close button only, with no minimise or maximise, matching the fixed size
    // set below.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(PainterSurface::ChartFont(8.25));
    // A ratio that is not positive falls back to 1.0, so the chart image is never built with a
    // zero or negative scale.
    double dpr = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    chart_ = std::make_unique<ChartImage>(kClientWidthMm, kClientHeightMm, 1.0, dpr);
    // The state draws into the chart's surface, so chart_ must exist before state_ is made.
    state_ = std::make_unique<DisplayState>(store, platform, chart_->Surface(), fileA, fileB);
    BuildMenus();
    BuildControls();
    // The window is fixed at its laid-out size: the client's fixed size plus the menu bar.
    adjustSize();
    setFixedSize(size());
    CentreOnScreen(*this, platform_);
    // Load runs after the controls exist and before the first Sync, so that Sync shows the loaded
    // state instead of the starting texts set in BuildOptionFrames.
    state_->Load();
    Sync();
}

void Form5::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Menu and Redesenha are plain actions on the bar, not menus, so one click runs them at once.
    mnuPrincipal = bar->addAction("&Menu");
    mnuPrincipal->setObjectName("mnuPrincipal");
    mnuRedesenha = bar->addAction("&Redesenha");
    mnuRedesenha->setObjectName("mnuRedesenha");
    QMenu* doc = bar->addMenu("&Documentação");
    mnuDocumentacao = doc->menuAction();
    mnuDocumentacao->setObjectName("mnuDocumentacao");
    QMenu* legend = doc->addMenu("&Definir Legenda");
    mnuDefinirLegenda = legend->menuAction();
    mnuDefinirLegenda->setObjectName("mnuDefinirLegenda");
    mnuProjeto = legend->addAction("ID &Projeto");
    mnuProjeto->setObjectName("mnuProjeto");
    mnuGerarID = legend->addAction("ID &Cliente");
    mnuGerarID->setObjectName("mnuGerarID");
    QMenu* print = doc->addMenu("&Imprimir");
    mnuImprimir_selecao = print->menuAction();
    mnuImprimir_selecao->setObjectName("mnuImprimir_selecao");
    mnuImprimir = print->addAction("&Diagrama");
    mnuImprimir->setObjectName("mnuImprimir");
    print->addSeparator();
    mnuTabelaeemax = print->addAction("Tabela &e/emax");
    mnuTabelaeemax->setObjectName("mnuTabelaeemax");
    mnuTabeladB = print->addAction("Tabela &dB");
    mnuTabeladB->setObjectName("mnuTabeladB");
    print->addSeparator();
    mnuBMP = doc->addAction("Gerar &BMP");
    mnuBMP->setObjectName("mnuBMP");
    mnuBMP->setVisible(false);
    mnuBMP->setEnabled(false);
    connect(mnuPrincipal, &QAction::triggered, this, [this] { mnuPrincipal_Click(); });
    connect(mnuRedesenha, &QAction::triggered, this, [this] { mnuRedesenha_Click(); });
    connect(mnuGerarID, &QAction::triggered, this, [this] { mnuGerarID_Click(); });
    connect(mnuProjeto, &QAction::triggered, this, [this] { mnuProjeto_Click(); });
    connect(mnuImprimir, &QAction::triggered, this, [this] { mnuImprimir_Click(); });
    connect(mnuTabelaeemax, &QAction::triggered, this, [this] { mnuTabelaeemax_Click(); });
    connect(mnuTabeladB, &QAction::triggered, this, [this] { mnuTabeladB_Click(); });
}

void Form5::BuildControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(Twips(kClientWidthTwips), Twips(kClientHeightTwips));
    client->setStyleSheet("background: white; color: black;");
    setCentralWidget(client);
    // The canvas is created first and fills the client area. Widgets added to the client later are
    // stacked above it, so the frames and boxes lie over the chart.
    Canvas = new ChartCanvas(this, client);
    Canvas->setObjectName("Canvas");
    Canvas->setGeometry(0, 0, Twips(kClientWidthTwips), Twips(kClientHeightTwips));

    BuildRadar(client);
    BuildOptionFrames(client);
    BuildParameterFrame(client);
    BuildChartBoxes(client);
    Image1 = Place(new QLabel(client), "Image1", 7200, 0, 2100, 435);
    // The logo pixmap is rendered for the label's size at the screen's pixel ratio, then scaled to
    // fit the label.
    Image1->setPixmap(LogoStrip(Image1->size(), devicePixelRatioF()));
    Image1->setScaledContents(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Every 500 ms the timer calls Blink. Sync starts and stops it from BlinkEnabled, so it is not
    // started here.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form5::BuildRadar(QWidget* client) {
    Frame6 = MakeFrame(client, "Frame6", "Radar", 120, 0, 1335, 615);
    Text6 = MakeBox(Frame6, "Text6", 0, 240, 615, 255);
    Text7 = MakeBox(Frame6, "Text7", 720, 240, 615, 255);
    // Text6 and Text7 only show the level and angle set by Form_MouseMove, so typing in them is
    // blocked.
    for (QLineEdit* box : {Text6, Text7}) {
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        box->setFont(QFont("Arial", 9));
        box->setStyleSheet("background: rgb(192,192,192); color: white; border: none;");
    }
}

// "Diagrama", "Formato", "Escala" and "Funções": one option button a row, its label at the left.
void Form5::BuildOptionFrames(QWidget* client) {
    const char* grey = kLabelGrey;
    // Places button number option at row index inside frame. Rows are 270 twips apart, so index 0,
    // 1 and 2 put the button top at 210, 480 and 750 twips, with the label 15 twips lower at the
    // left. Auto-exclusion is off, so Qt never unchecks a sibling by itself; which buttons are
    // checked comes from the state, through the getter given to OnChoose and through Sync.
    auto row = [&](QGroupBox* frame, int index, int option, QLabel* label) {
        Option[option] = new QRadioButton(frame);
        Option[option]->setObjectName(QString("Option%1").arg(option));
        Option[option]->setAutoExclusive(false);
        Option[option]->setGeometry(Twips(1080), Twips(210 + 270 * index), Twips(240), Twips(255));
        label->move(Twips(60), Twips(225 + 270 * index));
        OnChoose(
            Option[option], [this, option] { return state_->Options[option].value; },
            [this, option] { ClickOption(option); });
    };
    Frame4 = MakeFrame(client, "Frame4", "Diagrama", 120, 600, 1335, 1095);
    Label8 = MakeLabel(Frame4, "Label8", "Diag A", 0, 0, "rgb(0,0,255)");
    Label9 = MakeLabel(Frame4, "Label9", "Diag B", 0, 0, "rgb(255,0,0)");
    Label10 = MakeLabel(Frame4, "Label10", "DiagA", 0, 0, "rgb(0,0,255)");
    Label12 = MakeLabel(Frame4, "Label12", "DiagB", 0, 0, "rgb(255,0,0)");
    // Option[0] is never created. Indices 1 to 11 are spread over the four frames, with 8, 9 and
    // 10 here for slot A, slot B and both.
    row(Frame4, 0, 8, Label8);
    row(Frame4, 1, 9, Label9);
    row(Frame4, 2, 10, Label10);
    // DiagB shares option 10's row, just right of DiagA, so that row reads as the pair in blue and
    // red. Sync enables Label12 together with option 10.
    Label12->move(Label10->x() + Label10->width() + 2, Label10->y());

    Frame2 = MakeFrame(client, "Frame2", "Formato", 120, 1680, 1335, 855);
    Label4 = MakeLabel(Frame2, "Label4", "Polar", 0, 0, grey);
    Label5 = MakeLabel(Frame2, "Label5", "Retangular", 0, 0, grey);
    row(Frame2, 0, 4, Label4);
    row(Frame2, 1, 5, Label5);

    Frame1 = MakeFrame(client, "Frame1", "Escala", 120, 2520, 1335, 1095);
    Label1 = MakeLabel(Frame1, "Label1", "Absoluta", 0, 0, grey);
    Label2 = MakeLabel(Frame1, "Label2", "1 dB/div", 0, 0, grey);
    Label3 = MakeLabel(Frame1, "Label3", "3 dB/div", 0, 0, grey);
    row(Frame1, 0, 1, Label1);
    row(Frame1, 1, 2, Label2);
    row(Frame1, 2, 3, Label3);

    Frame3 = MakeFrame(client, "Frame3", "Funções", 120, 3720, 1335, 1095);
    Label6 = MakeLabel(Frame3, "Label6", "OffSet", 0, 0, grey);
    Label7 = MakeLabel(Frame3, "Label7", "Lupa", 0, 0, grey);
    Label11 = MakeLabel(Frame3, "Label11", "Parâmetros", 0, 0, grey);
    row(Frame3, 0, 6, Label6);
    row(Frame3, 1, 7, Label7);
    row(Frame3, 2, 11, Label11);
    // The offset angle sits in row 0 and the magnifier angle in row 1, each at most four
    // characters.
    Text1 = MakeBox(Frame3, "Text1", 600, 240, 420, 255, 4);
    Text2 = MakeBox(Frame3, "Text2", 600, 510, 420, 255, 4);
    for (QLineEdit* box : {Text1, Text2}) {
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
    }
    // These starting texts show only until the constructor's first Sync, which writes the state's
    // angle texts wherever they differ.
    Text1->setText("45");
    Text2->setText("90");
    // Each typed change goes to the state at once, and Sync then shows the state's result.
    // BindText is handed syncing_, which is true only while Sync is writing the controls.
    BindText(Text1, syncing_, [this](const std::string& text) {
        state_->TypeOffsetAngle(text);
        Sync();
    });
    BindText(Text2, syncing_, [this](const std::string& text) {
        state_->TypeMagnifierAngle(text);
        Sync();
    });
}

void Form5::BuildParameterFrame(QWidget* client) {
    const char* grey = kLabelGrey;
    Frame5 = MakeFrame(client, "Frame5", "Parâmetros", 120, 4920, 1335, 1095);
    // MakeLabel moves in pixels, so these positions are converted with Twips here.
    Label13 = MakeLabel(Frame5, "Label13", "HPBW", Twips(60), Twips(240), grey);
    Label14 = MakeLabel(Frame5, "Label14", "F/B (dB)", Twips(60), Twips(510), grey);
    Label15 = MakeLabel(Frame5, "Label15", "Dir (dBi)", Twips(60), Twips(780), grey);
    // Sync fills these three boxes from the state's beam width, front-to-back and directivity
    // texts, five characters at most.
    Text3 = MakeBox(Frame5, "Text3", 720, 240, 555, 255, 5);
    Text4 = MakeBox(Frame5, "Text4", 720, 510, 555, 255, 5);
    Text5 = MakeBox(Frame5, "Text5", 720, 780, 555, 255, 5);
    for (QLineEdit* box : {Text3, Text4, Text5}) {
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
    }
    // The frame stays hidden until Sync finds ParametersVisible set.
    Frame5->hide();
}

// The horizon banner, the magnifier's centre box and the offset's blinking label, over the chart.
void Form5::BuildChartBoxes(QWidget* client) {
    Text8 = MakeBox(client, "Text8", 1920, 600, 6855, 255);
    Text8->setText(kHorizonBanner);
    Text8->setReadOnly(true);
    Text8->setStyleSheet("background: rgb(192,192,192); color: white; border: none;");
    // The banner and the centre box start hidden; Sync shows them from the state's Extras.
    Text8->hide();
    Text9 = MakeBox(client, "Text9", 3525, 5685, 375, 240);
    Text9->setReadOnly(true);
    Text9->setStyleSheet("background: rgb(0,0,128); color: white; border: none;");
    Text9->hide();
    // Label16 and Label17 sit at the same place with the same text and swapped colours, white on
    // blue and blue on white. Sync shows each from its own state flag, and Timer1 calls Blink on
    // every tick, so the notice can change look each tick.
    Label16 = MakeLabel(client, "Label16", "OffSet em DiagA", Twips(1440), Twips(720), "white");
    Label17 = MakeLabel(client, "Label17", "OffSet em DiagA", Twips(1440), Twips(720), "blue");
    for (QLabel* label : {Label16, Label17}) {
        label->setFixedSize(Twips(1215), Twips(255));
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->hide();
    }
    Label16->setStyleSheet("color: white; background: blue;");
    Label17->setStyleSheet("color: blue; background: white;");
}

void Form5::SlotsChanged() {
    // Reload takes the slots as they are now; Sync then brings the controls in line.
    state_->Reload();
    Sync();
}

void Form5::ClickOption(int option) {
    state_->Select(option);
    Sync();
}

void Form5::mnuGerarID_Click() {
    // The dialog is made once and reused. Because client_ is a QPointer, a dialog that has been
    // deleted reads as null and is built again. OnStored makes a stored legend reach the controls
    // through Sync.
    if (!client_) {
        client_ = new Form6(*state_, platform_, this);
        client_->OnStored = [this] { Sync(); };
    }
    client_->show();
}

void Form5::mnuProjeto_Click() {
    if (!project_) {
        project_ = new Form9(*state_, platform_, this);
        project_->OnStored = [this] { Sync(); };
    }
    project_->show();
}

void Form5::mnuImprimir_Click() {
    // A null document from ShowPrinter means there is nothing to print on, so the handler returns
    // without printing.
    std::unique_ptr<PrintDocument> document = platform_.ShowPrinter();
    if (!document) return;
    const DisplayState& s = *state_;
    // A failed diagram print turns PrintEnabled off, and the Sync that follows disables the
    // Diagrama entry.
    if (!PrintDiagram(document->Surface(), platform_, store_, s.PrintInputs())) state_->PrintEnabled = false;
    Sync();
}

void Form5::mnuTabelaeemax_Click() {
    std::unique_ptr<PrintDocument> document = platform_.ShowPrinter();
    if (!document) return;
    const DisplayState& s = *state_;
    // The tables leave the state unchanged, so no Sync follows; the file names come through fileA_
    // and fileB_ as they stand at print time.
    PrintTableEemax(document->Surface(), platform_, store_, s.PrintInputs(), fileA_, fileB_);
}

void Form5::mnuTabeladB_Click() {
    std::unique_ptr<PrintDocument> document = platform_.ShowPrinter();
    if (!document) return;
    const DisplayState& s = *state_;
    PrintTableDb(document->Surface(), platform_, store_, s.PrintInputs(), fileA_, fileB_);
}

void Form5::Timer1_Timer() {
    state_->Blink();
    Sync();
}

void Form5::mnuRedesenha_Click() {
    state_->ResetView();
    Sync();
}

void Form5::Form_MouseMove(double xMm, double yMm) {
    // The readout holds optional texts; a missing one leaves its box showing the last value.
    ReadoutText readout = state_->MouseMove(xMm, yMm);
    if (readout.level) Text6->setText(QString::fromStdString(*readout.level));
    if (readout.angle) Text7->setText(QString::fromStdString(*readout.angle));
}

void Form5::Sync() {
    // syncing_ stays true until the end, so handlers bound to it can tell these writes from the
    // user's typing.
    syncing_ = true;
    const DisplayState& s = *state_;
    // Entry 0 is null so that labels[i] lines up with Option[i] for i from 1 to 11.
    QLabel* labels[] = {nullptr, Label1, Label2, Label3, Label4,  Label5,
                        Label6,  Label7, Label8, Label9, Label10, Label11};
    for (int i = 1; i <= 11; ++i) {
        Option[i]->setChecked(s.Options[i].value);
        Option[i]->setVisible(s.Options[i].visible);
        Option[i]->setEnabled(s.Options[i].enabled);
        labels[i]->setEnabled(s.Options[i].enabled);
    }
    Label12->setEnabled(s.Options[10].enabled);
    setWindowTitle(QString::fromStdString(s.Caption));
    // Text is written only when it differs, because setText moves the cursor to the end and would
    // disturb a box being typed in when the state keeps the typed text.
    if (Text1->text().toStdString() != s.OffsetAngleText) Text1->setText(QString::fromStdString(s.OffsetAngleText));
    if (Text2->text().toStdString() != s.MagnifierAngleText)
        Text2->setText(QString::fromStdString(s.MagnifierAngleText));
    Frame5->setVisible(s.ParametersVisible);
    Text3->setText(QString::fromStdString(s.BeamWidthText));
    Text4->setText(QString::fromStdString(s.FrontToBackText));
    Text5->setText(QString::fromStdString(s.DirectivityText));
    Text8->setVisible(s.Extras.bannerVisible);
    Text9->setText(QString::fromStdString(s.Extras.centreBoxText));
    Text9->setVisible(s.Extras.centreBoxVisible);
    Label16->setVisible(s.OffsetNoticeOnBlueVisible);
    Label17->setVisible(s.OffsetNoticeOnWhiteVisible);
    // The timer is touched only when the flag changes, because calling start on a running QTimer
    // restarts its interval.
    if (s.BlinkEnabled != Timer1->isActive()) s.BlinkEnabled ? Timer1->start() : Timer1->stop();
    // Disabling mnuDocumentacao makes its whole submenu unreachable, whatever state its own
    // entries are in.
    mnuDocumentacao->setEnabled(s.DocumentationEnabled);
    mnuGerarID->setEnabled(s.ClientLegendEnabled);
    mnuProjeto->setEnabled(s.ProjectLegendEnabled);
    mnuImprimir->setEnabled(s.PrintEnabled);
    // This only schedules a repaint; ChartCanvas then draws the chart image as the state left it.
    Canvas->update();
    syncing_ = false;
}

} // namespace zorodod
