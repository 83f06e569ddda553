/*
 * Handles the display window's option clicks, its load, reload and reset sequences, and the redraw
 * that turns the store's samples into a polar or rectangular chart. Select clears the other
 * buttons of the clicked option's frame and runs that option's handler. The scale, format and slot
 * handlers change the state and then call RedrawDiagram, which does nothing while Loading is set;
 * this lets Load and ResetView make several selections and draw only once at the end. The slot
 * handlers write the store's Selected field, and RedrawDiagram reads it to decide which slots it
 * normalizes and plots. When both slots are shown, PairRule uses the two files' kinds and plane
 * lines to decide whether Parameters is offered and which PlaneKind applies.
 */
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

// The result of PairRule; when matched is false, ApplyPairRule leaves both the Parameters
// visibility and PlaneKind as they were.
struct PairOutcome {
    bool matched = false;
    bool visible = false;
    // 1 when slot A holds the vertical cut, 2 when slot B holds it, 0 otherwise.
    int planeKind = 0;
};

// Decides whether a shown pair of files gets parameters, from their kinds and, for ".pat" files,
// from whether the plane name is a vertical cut. For example, A "pat" with a vertical plane and B
// "hor" gives visible with planeKind 1, while A "pat" with a horizontal plane and B "hor" gives
// hidden with planeKind 0.
PairOutcome PairRule(const std::string& extA, const std::string& extB, const std::string& planeA,
                     const std::string& planeB) {
    bool patA = extA == "pat";
    bool patB = extB == "pat";
    // Neither file is ".pat": the pair always matches, and parameters show only when the kinds
    // differ ("hor" with "ver" shows them, "hor" with "hor" does not).
    if (!patA && !patB) return {true, extA != extB, 0};
    bool verticalA = IsVerticalCutName(planeA), verticalB = IsVerticalCutName(planeB);
    if (patA && extB == "hor") return {true, verticalA, verticalA ? 1 : 0};
    if (patA && extB == "ver") return {true, !verticalA, 0};
    if (extA == "hor" && patB) return {true, verticalB, verticalB ? 2 : 0};
    if (extA == "ver" && patB) return {true, !verticalB, 0};
    // Two ".pat" files give parameters only when exactly one of them is vertical, and planeKind
    // tells which slot that is.
    if (patA && patB) {
        bool visible = verticalA != verticalB;
        return {true, visible, visible ? (verticalA ? 1 : 2) : 0};
    }
    // Reached when one file is ".pat" and the other has a kind other than "hor", "ver" or "pat".
    return {};
}

} // namespace

// The three slot options stay hidden until Load finds which slots hold data. Only references are
// kept, so the store, platform, chart and both file-name strings must outlive this object.
DisplayState::DisplayState(PatternStore& store, Platform& platform, DrawingSurface& chart, const std::string& fileA,
                           const std::string& fileB)
    : store_(store), platform_(platform), chart_(chart), fileA_(fileA), fileB_(fileB) {
    for (DisplayOption slot : {DisplayOption::SlotA, DisplayOption::SlotB, DisplayOption::SlotsAB})
        At(slot).visible = false;
}

// Example: Select(9) clears 8, 9 and 10, sets 9 and runs ShowSlotB. Offset, Magnifier and
// Parameters share one frame, so choosing one of them clears the other two.
void DisplayState::Select(int option) {
    for (const auto& frame : kFrames) {
        bool inFrame = false;
        // The 0 in the frame {4, 5, 0} fills an empty place: it is skipped both when matching the
        // option and when clearing the frame.
        for (int o : frame) inFrame = inFrame || (o == option && o != 0);
        if (!inFrame) continue;
        for (int o : frame)
            if (o != 0) Options[o].value = false;
    }
    Options[option].value = true;
    // A number with no case here only gets its value set; no handler runs.
    switch (option) {
    case 1: ChooseLinearScale(); break;
    case 2: ChooseOneDbScale(); break;
    case 3: ChooseThreeDbScale(); break;
    case 4: ChoosePolar(); break;
    case 5: ChooseRectangular(); break;
    case 6: ApplyTypedOffset(); break;
    case 7: ApplyTypedMagnifier(); break;
    case 8: ShowSlotA(); break;
    case 9: ShowSlotB(); break;
    case 10: ShowBothSlots(); break;
    case 11: ShowParameters(); break;
    default: break;
    }
}

// Texts go in from index 0 for the client dialog and from index 4 for the project dialog, with the
// index capped at 8. Empty texts are skipped and leave the old field content in place.
// FieldCounter counts only the texts that were stored.
void DisplayState::StoreLegend(bool client, const std::vector<std::string>& texts) {
    store_.FieldCounter = 0;
    std::size_t first = client ? 0 : 4;
    for (std::size_t i = 0; i < texts.size() && first + i <= 8; ++i) {
        if (texts[i].empty()) continue;
        store_.LegendFields[first + i] = texts[i];
        ++store_.FieldCounter;
    }
    // Nothing was stored: the message is shown, and the legend kind and both buttons keep their
    // state.
    if (store_.FieldCounter == 0) {
        platform_.MessageBox(TwoLines("Não existem atributos de identificação", "Definir o tipo de Legenda desejado"),
                             "ATENÇÃO", MessageIcon::Information);
        return;
    }
    // Choosing one legend kind disables the other kind's button.
    if (client) {
        ProjectLegendEnabled = false;
        Legend = LegendKind::Client;
    } else {
        ClientLegendEnabled = false;
        Legend = LegendKind::Project;
    }
}

void DisplayState::ResetParameters() {
    At(DisplayOption::Parameters).value = false;
    At(DisplayOption::Parameters).enabled = true;
    ParametersVisible = false;
}

// Any scale change turns the magnifier Off and re-arms the Parameters option before the chart is
// redrawn.
void DisplayState::ScaleOption(ScaleKind scale) {
    Scale = scale;
    Magnifier = MagnifierState::Off;
    At(DisplayOption::Parameters).value = false;
    At(DisplayOption::Parameters).enabled = true;
    RedrawDiagram();
}

void DisplayState::ChooseLinearScale() { ScaleOption(ScaleKind::Linear); }
void DisplayState::ChooseOneDbScale() { ScaleOption(ScaleKind::OneDb); }
void DisplayState::ChooseThreeDbScale() { ScaleOption(ScaleKind::ThreeDb); }

// Unlike ChooseRectangular, this leaves the magnifier state as it is.
void DisplayState::ChoosePolar() {
    Format = ChartKind::Polar;
    At(DisplayOption::Parameters).value = false;
    At(DisplayOption::Parameters).enabled = true;
    RedrawDiagram();
}

void DisplayState::ChooseRectangular() {
    Format = ChartKind::Rectangular;
    Magnifier = MagnifierState::Unset;
    At(DisplayOption::Parameters).value = false;
    At(DisplayOption::Parameters).enabled = true;
    RedrawDiagram();
}

// The caption reads fileA_ at click time; since it is a reference to the main window's string, it
// shows the current name.
void DisplayState::ShowSlotA() {
    Caption = " DiagA= " + fileA_;
    store_.Selected = Selection::A;
    ResetParameters();
    // A single slot always offers Parameters, while two slots leave that choice to ApplyPairRule.
    At(DisplayOption::Parameters).visible = true;
    RedrawDiagram();
}

void DisplayState::ShowSlotB() {
    Caption = " DiagB= " + fileB_;
    store_.Selected = Selection::B;
    ResetParameters();
    At(DisplayOption::Parameters).visible = true;
    RedrawDiagram();
}

void DisplayState::ShowBothSlots() {
    Caption = " DiagA= " + fileA_ + " DiagB= " + fileB_;
    store_.Selected = Selection::Both;
    // PlaneKind is cleared first, so a pair that PairRule does not match ends with 0 rather than a
    // previous value.
    PlaneKind = 0;
    ResetParameters();
    ApplyPairRule();
    RedrawDiagram();
}

void DisplayState::ApplyPairRule() {
    // Identity field 2 of each slot is the plane line that decides whether a ".pat" file counts as
    // a vertical cut.
    PairOutcome pair = PairRule(SlotExtension(store_, kSlotA, fileA_), SlotExtension(store_, kSlotB, fileB_),
                                store_.IdentityFields(kSlotA, 2), store_.IdentityFields(kSlotB, 2));
    if (!pair.matched) return;
    At(DisplayOption::Parameters).visible = pair.visible;
    PlaneKind = pair.planeKind;
}

// Typing only stores the text and unchecks the option; the angle takes effect only when the option
// is applied.
void DisplayState::TypeOffsetAngle(const std::string& text) {
    OffsetAngleText = text;
    At(DisplayOption::Offset).value = false;
}

void DisplayState::TypeMagnifierAngle(const std::string& text) {
    MagnifierAngleText = text;
    At(DisplayOption::Magnifier).value = false;
}

// Loading stays set for the whole sequence, so the Select calls only set state and the one redraw
// at the end draws the chart.
void DisplayState::Load() {
    Loading = true;
    Select(DisplayOption::Linear);
    Format = ChartKind::Polar;
    Select(DisplayOption::Polar);
    Scale = ScaleKind::Linear;
    Legend = LegendKind::None;
    ClientLegendEnabled = true;
    ProjectLegendEnabled = true;
    // Clears legend fields 0..9, so any previous legend text is gone after a load.
    for (int i = 0; i <= 9; ++i) store_.LegendFields[i] = "";
    bool a = store_.SlotALoaded;
    bool b = store_.SlotBLoaded;
    // The three cases exclude each other; when neither slot is loaded, no slot option is selected
    // or offered here.
    if (a && !b) {
        Select(DisplayOption::SlotA);
        At(DisplayOption::SlotA).visible = true;
        store_.Selected = Selection::A;
    }
    if (b && !a) {
        Select(DisplayOption::SlotB);
        At(DisplayOption::SlotB).visible = true;
        store_.Selected = Selection::B;
    }
    // With both slots loaded, all three slot options are offered, and selecting AB runs
    // ShowBothSlots and with it the pair rule.
    if (a && b) {
        Select(DisplayOption::SlotsAB);
        At(DisplayOption::SlotA).visible = At(DisplayOption::SlotB).visible = At(DisplayOption::SlotsAB).visible = true;
        store_.Selected = Selection::Both;
    }
    Loading = false;
    RedrawDiagram();
}

void DisplayState::Reload() {
    // The format and the scale are read before Options is cleared, because Load reselects Linear
    // and Polar.
    bool rectangular = Options[static_cast<int>(DisplayOption::Rectangular)].value;
    // 1 dB/div is checked first, then 3 dB/div; otherwise the scale is Linear.
    DisplayOption scale = At(DisplayOption::OneDb).value     ? DisplayOption::OneDb
                          : At(DisplayOption::ThreeDb).value ? DisplayOption::ThreeDb
                                                             : DisplayOption::Linear;
    Options = {};
    for (DisplayOption slot : {DisplayOption::SlotA, DisplayOption::SlotB, DisplayOption::SlotsAB})
        At(slot).visible = false;
    PlaneKind = 0;
    ParametersVisible = false;
    Load();
    // Loading is clear again here, so each reselection redraws the chart.
    if (rectangular) Select(DisplayOption::Rectangular);
    // Linear is skipped because Load has already selected it.
    if (scale != DisplayOption::Linear) Select(scale);
}

void DisplayState::ResetView() {
    Loading = true;
    Format = ChartKind::Polar;
    Scale = ScaleKind::Linear;
    Magnifier = MagnifierState::Unset;
    Legend = LegendKind::None;
    for (int i = 0; i <= 9; ++i) store_.LegendFields[i] = "";
    ClientLegendEnabled = true;
    ProjectLegendEnabled = true;
    // Restores the default angle texts "45" and "90" and unchecks both options.
    TypeOffsetAngle("45");
    TypeMagnifierAngle("90");
    Extras.bannerVisible = false;
    ResetParameters();
    // When both slots are offered, the view returns to both slots, with the single-slot buttons
    // unchecked.
    if (At(DisplayOption::SlotsAB).visible) {
        store_.Selected = Selection::Both;
        At(DisplayOption::SlotA).value = false;
        At(DisplayOption::SlotB).value = false;
        Select(DisplayOption::SlotsAB);
    }
    Select(DisplayOption::Linear);
    Select(DisplayOption::Polar);
    // Done after the Select calls, so none of these three buttons is left checked by the reset.
    At(DisplayOption::Offset).value = At(DisplayOption::Magnifier).value = At(DisplayOption::Parameters).value = false;
    Loading = false;
    RedrawDiagram();
}

void DisplayState::RedrawDiagram() {
    // During a load sequence nothing happens at all, not even clearing the chart.
    if (Loading) return;
    // The transient notices, checks, extras and the chart are cleared before the early returns, so
    // a view with no scale, format or slot ends as an empty chart.
    BlinkEnabled = false;
    OffsetNoticeOnBlueVisible = OffsetNoticeOnWhiteVisible = false;
    At(DisplayOption::Offset).value = At(DisplayOption::Magnifier).value = false;
    Extras = RectangularExtras{};
    MagnifiedOnScreen = false;
    chart_.Cls();

    std::string scaleName;
    if (Scale == ScaleKind::None) return;
    scaleName = ScaleName(Scale);
    bool polar = Format == ChartKind::Polar;
    if (!polar && Format != ChartKind::Rectangular) return;
    const Selection diag = store_.Selected;
    bool showA = diag == Selection::A || diag == Selection::Both;
    bool showB = diag == Selection::B || diag == Selection::Both;
    if (!showA && !showB) return;
    // ScaleTag keeps the last scale name that differs from kAbs.
    if (scaleName != kAbs) ScaleTag = scaleName;

    // ViewKey is the scale name plus "A", "B" or "AB", plus "r" for rectangular; for example,
    // scale name s with both slots on a rectangular chart gives s + "ABr".
    ViewKey = scaleName + (diag == Selection::A ? "A" : diag == Selection::B ? "B" : "AB") + (polar ? "" : "r");
    // A slot without any positive sample has no maximum: it is not drawn.
    if (showA) showA = NormalizeSamples(kSlotA, store_.SampleCountA, store_.PatternSamples, store_.NormSamples);
    if (showB) showB = NormalizeSamples(kSlotB, store_.SampleCountB, store_.PatternSamples, store_.NormSamples);
    CurveSource a{showA, &store_.NormSamples, kSlotA, store_.SampleCountA};
    CurveSource b{showB, &store_.NormSamples, kSlotB, store_.SampleCountB};
    DocumentationEnabled = true;
    // Counts only the redraws that reach plotting.
    ++ChartsDrawn;
    // A rectangular plot returns the banner and centre-box state, which is kept in Extras for
    // DrawChartBoxes.
    if (polar) PlotPolar(chart_, scaleName, a, b);
    else Extras = PlotRectangular(chart_, scaleName, AngleRange::Full, {0, 15, 45, store_.SectorCount}, a, b);
}

ReadoutText DisplayState::MouseMove(double x, double y) const {
    // The readout uses the magnified angle window only when a magnified view is on screen and the
    // magnifier is On.
    return ComputeReadout({x, y, Format, Scale, MagnifiedOnScreen && Magnifier == MagnifierState::On, FunctionAngle});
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
    if (extras.bannerVisible) box(1920, 600, 6855, 255, Rgb{192, 192, 192}, kWhite, kHorizonBanner);
    if (extras.centreBoxVisible) box(3525, 5685, 375, 240, Rgb{0, 0, 128}, kWhite, extras.centreBoxText);
}

} // namespace zorodod
