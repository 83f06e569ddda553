#include "display/DisplayState.h"

#include "files/SlotOpening.h"
#include "pattern/Plane.h"
#include "store/Levels.h"
#include "store/StateNames.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// The option buttons that exclude each other: those of one frame.
const std::array<std::array<int, 3>, 4> kFrames = {{{8, 9, 10}, {4, 5, 0}, {1, 2, 3}, {6, 7, 11}}};

struct PairOutcome {
    bool matched = false;
    bool visible = false;
    int planeKind = 0;
};

PairOutcome PairRule(const std::string& extA, const std::string& extB, const std::string& planeA,
                     const std::string& planeB) {
    bool patA = extA == "pat";
    bool patB = extB == "pat";
    if (!patA && !patB) return {true, extA != extB, 0};
    bool verticalA = IsVerticalCutName(planeA), verticalB = IsVerticalCutName(planeB);
    if (patA && extB == "hor") return {true, verticalA, verticalA ? 1 : 0};
    if (patA && extB == "ver") return {true, !verticalA, 0};
    if (extA == "hor" && patB) return {true, verticalB, verticalB ? 2 : 0};
    if (extA == "ver" && patB) return {true, !verticalB, 0};
    if (patA && patB) {
        bool visible = verticalA != verticalB;
        return {true, visible, visible ? (verticalA ? 1 : 2) : 0};
    }
    return {};
}

} // namespace

DisplayState::DisplayState(PatternStore& store, Platform& platform, DrawingSurface& chart, const std::string& fileA,
                           const std::string& fileB)
    : store_(store), platform_(platform), chart_(chart), fileA_(fileA), fileB_(fileB) {
    for (int slotOption : {8, 9, 10}) Option[slotOption].visible = false;
}

void DisplayState::Select(int option) {
    for (const auto& frame : kFrames) {
        bool inFrame = false;
        for (int o : frame) inFrame = inFrame || (o == option && o != 0);
        if (!inFrame) continue;
        for (int o : frame)
            if (o != 0) Option[o].value = false;
    }
    Option[option].value = true;
    switch (option) {
    case 1: Option1_Click(); break;
    case 2: Option2_Click(); break;
    case 3: Option3_Click(); break;
    case 4: Option4_Click(); break;
    case 5: Option5_Click(); break;
    case 6: Option6_Click(); break;
    case 7: Option7_Click(); break;
    case 8: Option8_Click(); break;
    case 9: Option9_Click(); break;
    case 10: Option10_Click(); break;
    case 11: Option11_Click(); break;
    default: break;
    }
}

void DisplayState::StoreLegend(bool client, const std::vector<std::string>& texts) {
    store_.FieldCounter = 0;
    std::size_t first = client ? 0 : 4;
    for (std::size_t i = 0; i < texts.size() && first + i <= 8; ++i) {
        if (texts[i].empty()) continue;
        store_.LegendFields[first + i] = texts[i];
        ++store_.FieldCounter;
    }
    if (store_.FieldCounter == 0) {
        platform_.MessageBox(TwoLines("Não existem atributos de identificação", "Definir o tipo de Legenda desejado"),
                             "ATENÇÃO", MessageIcon::Information);
        return;
    }
    if (client) {
        mnuProjetoEnabled = false;
        LegendKind = kClientLegend;
    } else {
        mnuGerarIDEnabled = false;
        LegendKind = kProjectLegend;
    }
}

void DisplayState::ResetParameters() {
    Option[11].value = false;
    Option[11].enabled = true;
    Frame5Visible = false;
}

void DisplayState::ScaleOption(const std::string& scaleKind) {
    ScaleKind = scaleKind;
    ZoomState = kNotLupa;
    Option[11].value = false;
    Option[11].enabled = true;
    RedrawDiagram();
}

void DisplayState::Option1_Click() { ScaleOption(kLinear); }
void DisplayState::Option2_Click() { ScaleOption(kOneDb); }
void DisplayState::Option3_Click() { ScaleOption(kThreeDb); }

void DisplayState::Option4_Click() {
    ChartFormat = kPolar;
    Option[11].value = false;
    Option[11].enabled = true;
    RedrawDiagram();
}

void DisplayState::Option5_Click() {
    ChartFormat = kRectangular;
    ZoomState = "";
    Option[11].value = false;
    Option[11].enabled = true;
    RedrawDiagram();
}

void DisplayState::Option8_Click() {
    Caption = " DiagA= " + fileA_;
    store_.CurrentDiag = kSlotAKey;
    ResetParameters();
    Option[11].visible = true;
    RedrawDiagram();
}

void DisplayState::Option9_Click() {
    Caption = " DiagB= " + fileB_;
    store_.CurrentDiag = kSlotBKey;
    ResetParameters();
    Option[11].visible = true;
    RedrawDiagram();
}

void DisplayState::Option10_Click() {
    Caption = " DiagA= " + fileA_ + " DiagB= " + fileB_;
    store_.CurrentDiag = kBothSlots;
    PlaneKind = 0;
    ResetParameters();
    ApplyPairRule();
    RedrawDiagram();
}

void DisplayState::ApplyPairRule() {
    PairOutcome pair = PairRule(SlotExtension(store_, kSlotA, fileA_), SlotExtension(store_, kSlotB, fileB_),
                                store_.IdentityFields(kSlotA, 2), store_.IdentityFields(kSlotB, 2));
    if (!pair.matched) return;
    Option[11].visible = pair.visible;
    PlaneKind = pair.planeKind;
}

void DisplayState::Text1_Change(const std::string& text) {
    Text1 = text;
    Option[6].value = false;
}

void DisplayState::Text2_Change(const std::string& text) {
    Text2 = text;
    Option[7].value = false;
}

void DisplayState::Form_Load() {
    LoadingFlag = kSim;
    Select(1);
    ChartFormat = kPolar;
    Select(4);
    ScaleKind = kLinear;
    LegendKind = "";
    mnuGerarIDEnabled = true;
    mnuProjetoEnabled = true;
    for (int i = 0; i <= 9; ++i) store_.LegendFields[i] = "";
    bool a = store_.DiagAState == kLoaded;
    bool b = store_.DiagBState == kLoaded;
    if (a && !b) {
        Select(8);
        Option[8].visible = true;
        store_.CurrentDiag = kSlotAKey;
    }
    if (b && !a) {
        Select(9);
        Option[9].visible = true;
        store_.CurrentDiag = kSlotBKey;
    }
    if (a && b) {
        Select(10);
        Option[8].visible = Option[9].visible = Option[10].visible = true;
        store_.CurrentDiag = kBothSlots;
    }
    LoadingFlag = kNaoAccented;
    RedrawDiagram();
}

void DisplayState::Reload() {
    bool rectangular = Option[static_cast<int>(DisplayOption::Rectangular)].value;
    int scale = Option[2].value ? 2 : Option[3].value ? 3 : 1;
    Option = {};
    for (int slotOption : {8, 9, 10}) Option[slotOption].visible = false;
    PlaneKind = 0;
    Frame5Visible = false;
    Form_Load();
    if (rectangular) Select(DisplayOption::Rectangular);
    if (scale != 1) Select(scale);
}

void DisplayState::mnuRedesenha_Click() {
    LoadingFlag = kSim;
    ChartFormat = kPolar;
    ScaleKind = kLinear;
    ZoomState = "";
    LegendKind = "";
    for (int i = 0; i <= 9; ++i) store_.LegendFields[i] = "";
    mnuGerarIDEnabled = true;
    mnuProjetoEnabled = true;
    Text1_Change("45");
    Text2_Change("90");
    Extras.text8Visible = false;
    ResetParameters();
    if (Option[10].visible) {
        store_.CurrentDiag = kBothSlots;
        Option[8].value = false;
        Option[9].value = false;
        Select(10);
    }
    Select(1);
    Select(4);
    Option[6].value = Option[7].value = Option[11].value = false;
    LoadingFlag = kNaoAccented;
    RedrawDiagram();
}

void DisplayState::RedrawDiagram() {
    if (LoadingFlag != kNaoAccented) return;
    Timer1Enabled = false;
    Label16Visible = Label17Visible = false;
    Option[6].value = Option[7].value = false;
    Extras = RectangularExtras{};
    MagnifiedOnScreen = false;
    chart_.Cls();

    std::string scaleName;
    if (ScaleKind == kLinear) scaleName = kAbs;
    else if (ScaleKind == kOneDb || ScaleKind == kThreeDb) scaleName = ScaleKind;
    else return;
    bool polar = ChartFormat == kPolar;
    if (!polar && ChartFormat != kRectangular) return;
    const std::string& diag = store_.CurrentDiag;
    bool showA = diag == kSlotAKey || diag == kBothSlots;
    bool showB = diag == kSlotBKey || diag == kBothSlots;
    if (!showA && !showB) return;
    if (scaleName != kAbs) ScaleTag = scaleName;

    ViewKey = scaleName + (diag == kSlotAKey ? "A" : diag == kSlotBKey ? "B" : "AB") + (polar ? "" : "r");
    // A slot without any positive sample has no maximum: it is not drawn.
    if (showA) showA = NormalizeSamples(kSlotA, store_.SampleCountA, store_.PatternSamples, store_.NormSamples);
    if (showB) showB = NormalizeSamples(kSlotB, store_.SampleCountB, store_.PatternSamples, store_.NormSamples);
    CurveSource a{showA, &store_.NormSamples, kSlotA, store_.SampleCountA};
    CurveSource b{showB, &store_.NormSamples, kSlotB, store_.SampleCountB};
    mnuDocumentacaoEnabled = true;
    ++ChartsDrawn;
    if (polar) PlotPolar(chart_, scaleName, a, b);
    else Extras = PlotRectangular(chart_, scaleName, AngleRange::Full, {0, 15, 45, store_.SectorCount}, a, b);
}

ReadoutText DisplayState::MouseMove(double x, double y) const {
    return ComputeReadout(
        {x, y, ChartFormat, ScaleKind, MagnifiedOnScreen && ZoomState.Text() == kLupa, FunctionAngle});
}

void DrawChartBoxes(DrawingSurface& surface, const RectangularExtras& extras) {
    constexpr double mmPerTwip = 25.4 / 1440.0;
    auto box = [&](double x, double y, double w, double h, Rgb fill, Rgb ink, const std::string& text) {
        surface.FillRect(x * mmPerTwip, y * mmPerTwip, w * mmPerTwip, h * mmPerTwip, fill);
        Rgb saved = surface.ForeColor();
        surface.ForeColor(ink);
        surface.CurrentX(x * mmPerTwip + 0.5);
        surface.CurrentY(y * mmPerTwip + 0.3);
        surface.Print(text);
        surface.ForeColor(saved);
    };
    if (extras.text8Visible) box(1920, 600, 6855, 255, Rgb{192, 192, 192}, kWhite, kHorizonBanner);
    if (extras.text9Visible) box(3525, 5685, 375, 240, Rgb{0, 0, 128}, kWhite, extras.text9);
}

} // namespace zorodod
