// The "Funções" of the display window: the magnifier, the offset with its blinking label, and the
// pattern parameters (beam width, front-to-back ratio, directivity) with their chart markers.
#include <cmath>

#include "display/DisplayState.h"
#include "display/PatternParameters.h"
#include "files/SlotOpening.h"
#include "pattern/Plane.h"
#include "store/Levels.h"
#include "store/SampleTransforms.h"
#include "store/StateNames.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// Used to turn a marker's angle in degrees into radians.
constexpr double kPi = 3.14159265358979;

// Each refusal is a critical message box with two lines; nothing is returned to the caller.
void Refuse(Platform& platform, const std::string& title, const char* first, const char* second) {
    platform.MessageBox(TwoLines(first, second), title, MessageIcon::Critical);
}

} // namespace

// True when any normalised sample from 1 to count is above zero. A zero count or an all-zero slot
// gives false.
bool DisplayState::HasMaximum(int slot, int count) const {
    for (int i = 1; i <= count; ++i)
        if (store_.NormSamples(slot, i).Number() > 0) return true;
    return false;
}

// `label` becomes the scale name passed to the chart, and `keyPart` becomes part of ViewKey. When
// no scale is chosen it returns false and leaves both outputs untouched.
bool DisplayState::FunctionScale(std::string& label, std::string& keyPart) {
    if (Scale == ScaleKind::Linear) {
        label = keyPart = kAbs;
        return true;
    }
    if (Scale != ScaleKind::OneDb && Scale != ScaleKind::ThreeDb) return false;
    ScaleTag = label = ScaleName(Scale);
    keyPart = "dB";
    return true;
}

// ---- Magnifier --------------------------------------------------------------------------------

void DisplayState::ApplyTypedMagnifier() {
    // The Magnifier option stays marked as on even when the typed angle is refused.
    Magnifier = MagnifierState::On;
    // A refused angle changes nothing of the view on screen.
    double angle = ParseLeadingNumber(MagnifierAngleText);
    // The test is strict, so a typed 14.5 is accepted while 14 and 316 are refused.
    if (angle > 14 && angle < 316) ApplyMagnifier(angle);
    else Refuse(platform_, "Função Lupa", "Angulo deve ser positivo e", "dentro do intervalo [15,315]");
}

void DisplayState::ApplyMagnifier(double angle) {
    // While the load sequence runs, choosing the magnifier draws nothing.
    if (Loading) return;
    BlinkEnabled = false;
    OffsetNoticeOnBlueVisible = OffsetNoticeOnWhiteVisible = false;
    if (Format == ChartKind::Polar) {
        Refuse(platform_, "Função Lupa", "Não opera sobre", "o formato Polar");
        // On the polar chart the Magnifier option is unmarked again after the refusal.
        At(DisplayOption::Magnifier).value = false;
        return;
    }
    if (Format != ChartKind::Rectangular) return;
    // Each drawing starts from a cleared chart and cleared extras, so what is left behind belongs
    // only to this view.
    chart_.Cls();
    Extras = RectangularExtras{};
    MagnifiedOnScreen = false;

    std::string label, stem;
    if (!FunctionScale(label, stem)) return;
    const Selection diag = store_.Selected;
    bool showA = diag == Selection::A || diag == Selection::Both;
    bool showB = diag == Selection::B || diag == Selection::Both;
    if (!showA && !showB) return;
    ViewKey = stem + (diag == Selection::A ? "A" : diag == Selection::B ? "B" : "AB") + kLupa;
    // The window centres on the sample nearest the angle: the labels, the centre box and the readout
    // name that angle, the one drawn.
    FunctionAngle = CentreAngle(angle, kSamples);
    // CutWindow is asked to renormalise only when the window centres on 90°, the same centre that
    // brings in the horizon banner.
    bool renormalise = FunctionAngle == 90;
    // Each shown slot gets its own fit notice and cut. When both are shown, SectorCount keeps slot
    // B's count. Whether a slot is drawn depends on its NormSamples, not on the cut.
    auto window = [&](int slot, int count) {
        platform_.MessageBox(FitNoticeText(angle), "Função Lupa", MessageIcon::None);
        store_.SectorCount =
            CutWindow(angle, 15, 45, slot, count, store_.NormSamples, store_.ViewSamples, renormalise).count;
        return HasMaximum(slot, count); // a slot without a maximum is not drawn
    };
    if (showA) showA = window(kSlotA, store_.SampleCountA);
    if (showB) showB = window(kSlotB, store_.SampleCountB);
    // When one slot is selected, both sources point at that slot. The other source's shown flag is
    // false, so only one curve is drawn.
    int slotA = diag == Selection::B ? kSlotB : kSlotA;
    int slotB = diag == Selection::A ? kSlotA : kSlotB;
    CurveSource a{showA, &store_.ViewSamples, slotA, store_.SampleCount(slotA)};
    CurveSource b{showB, &store_.ViewSamples, slotB, store_.SampleCount(slotB)};
    DocumentationEnabled = true;
    ++ChartsDrawn;
    // The window runs 15° before the centred angle and 45° after it, 60° in twelve 5° divisions.
    Extras = PlotRectangular(chart_, label, AngleRange::Magnified, {FunctionAngle, 15, 45, store_.SectorCount}, a, b);
    MagnifiedOnScreen = true;
}

// ---- Offset -----------------------------------------------------------------------------------

void DisplayState::ApplyTypedOffset() {
    double angle = ParseLeadingNumber(OffsetAngleText);
    // Parameters are disabled whenever an offset is typed, even when the angle is then refused.
    At(DisplayOption::Parameters).enabled = false;
    if (angle > 0 && angle < 360) ApplyOffset(angle);
    else Refuse(platform_, "Função OffSet", "Angulo deve ser positivo e", "dentro do intervalo [1,359]");
}

// Rotates the slot's normalised samples by FunctionAngle into ViewSamples. FunctionAngle must
// therefore be set before this is called.
void DisplayState::TurnView(int slot, int count) {
    platform_.MessageBox(FitNoticeText(FunctionAngle), "Função OffSet", MessageIcon::None);
    TurnSamples(FunctionAngle, slot, count, store_.NormSamples, store_.ViewSamples);
}

void DisplayState::ApplyOffset(double angle) {
    if (Loading) return;
    FunctionAngle = angle;
    BlinkEnabled = false;
    OffsetNoticeOnBlueVisible = OffsetNoticeOnWhiteVisible = false;
    Extras = RectangularExtras{};
    MagnifiedOnScreen = false;
    chart_.Cls();

    std::string label, part;
    if (!FunctionScale(label, part)) return;
    bool polar = Format == ChartKind::Polar;
    if (!polar && Format != ChartKind::Rectangular) return;
    const Selection diag = store_.Selected;
    int turned;
    CurveSource a, b;
    // A single selection turns only that slot. With both, slot A is turned and slot B stays as it
    // is in NormSamples, and the blinking offset notice is started.
    if (diag == Selection::A || diag == Selection::B) {
        turned = diag == Selection::A ? kSlotA : kSlotB;
        int count = store_.SampleCount(turned);
        TurnView(turned, count);
        bool shown = HasMaximum(turned, count);
        a = {turned == kSlotA && shown, &store_.ViewSamples, turned, count};
        b = {turned == kSlotB && shown, &store_.ViewSamples, turned, count};
    } else if (diag == Selection::Both) {
        BlinkEnabled = true;
        TurnView(kSlotA, store_.SampleCountA);
        a = {HasMaximum(kSlotA, store_.SampleCountA), &store_.ViewSamples, kSlotA, store_.SampleCountA};
        b = {HasMaximum(kSlotB, store_.SampleCountB), &store_.NormSamples, kSlotB, store_.SampleCountB};
    } else {
        return;
    }
    // For example, the rectangular chart on a dB scale with both slots gives "osrdBAB".
    ViewKey = std::string(polar ? "os" : "osr") + part +
              (diag == Selection::A   ? "A"
               : diag == Selection::B ? "B"
                                      : "AB");
    DocumentationEnabled = true;
    ++ChartsDrawn;
    if (polar) PlotPolar(chart_, label, a, b);
    else
        PlotRectangular(chart_, label, AngleRange::Full, {part == kAbs ? 0 : FunctionAngle, 15, 45, store_.SectorCount},
                        a, b);
}

// Each call swaps which of the two notice labels is visible. BlinkPhase 0 shows the white one and
// then becomes -1, so the next call shows the blue one.
void DisplayState::Blink() {
    if (BlinkPhase != 0) {
        OffsetNoticeOnWhiteVisible = false;
        OffsetNoticeOnBlueVisible = true;
    } else {
        OffsetNoticeOnBlueVisible = false;
        OffsetNoticeOnWhiteVisible = true;
    }
    BlinkPhase = static_cast<std::int16_t>(~BlinkPhase);
}

// ---- Parameters -------------------------------------------------------------------------------

void DisplayState::ShowParameters() {
    const Selection key = store_.Selected;
    // Any selection other than A, Both included, names slot B here. The check below always covers
    // 361 samples, whatever the slot's count.
    int slot = key == Selection::A ? kSlotA : kSlotB;
    if (key != Selection::Both && !HasMaximum(slot, 361)) {
        // No maximum: no beam, no ratio, no directivity, and nothing to mark.
        BeamWidthText = FrontToBackText = DirectivityText = "---";
        ParametersVisible = true;
        return;
    }
    // The order matters. FindPeak stores the peak that the beam-width and front-to-back steps
    // rebuild, and the front-to-back ratio needs BeamFound from the beam-width step.
    FindPeak(key);
    FindBeamWidth(key);
    BeamWidthText = BeamFound ? PlainNumberText(HalfPowerUp + HalfPowerDown) : "---";
    ComputeFrontToBack(key);
    ComputeDirectivity(key);
    ParametersVisible = true;
}

void DisplayState::FindPeak(Selection key) {
    Peak peak;
    // With both slots selected the peak keeps its default values.
    if (key != Selection::Both) peak = zorodod::FindPeak(store_.NormSamples, key == Selection::A ? kSlotA : kSlotB);
    PeakLevel = peak.level;
    MinLevel = peak.minimum;
    PeakIndex = peak.index;
}

void DisplayState::FindBeamWidth(Selection key) {
    if (key == Selection::Both) {
        BeamFound = false;
        return;
    }
    Peak peak{PeakLevel, PeakIndex, MinLevel};
    BeamWidth beam = zorodod::FindBeamWidth(store_.NormSamples, key == Selection::A ? kSlotA : kSlotB, peak);
    HalfPowerUp = beam.up;
    HalfPowerDown = beam.down;
    BeamFound = beam.found;
    // The beam-width marker is drawn only when a beam was found; DrawParameterMarker draws only on
    // the polar chart.
    if (beam.found) DrawParameterMarker(key, Scale, Format, MarkerKind::BeamWidth);
}

void DisplayState::ComputeFrontToBack(Selection key) {
    if (key == Selection::Both) {
        FrontToBackText = "---";
        return;
    }
    Peak peak{PeakLevel, PeakIndex, MinLevel};
    FrontToBack ratio =
        zorodod::ComputeFrontToBack(store_.NormSamples, key == Selection::A ? kSlotA : kSlotB, peak, BeamFound);
    switch (ratio.kind) {
    case FrontToBack::Kind::Unknown: FrontToBackText = "---"; break;
    case FrontToBack::Kind::PeakToMinimum: FrontToBackText = FormatMask(ratio.decibels, "#0.00"); break;
    case FrontToBack::Kind::NoBackLobe: FrontToBackText = "26"; break; // no marker: there is no back lobe to point at
    case FrontToBack::Kind::PeakToBack:
        BackLobeAngle = ratio.backLobeAngle;
        FrontToBackText = FormatMask(ratio.decibels, "#0.0");
        DrawParameterMarker(key, Scale, Format, MarkerKind::BackLobe);
        break;
    }
}

void DisplayState::ComputeDirectivity(Selection key) {
    // PlaneKind ends at 1 when slot A holds the vertical "pat" cut, at 2 when slot B does, and
    // stays 0 otherwise. With a single slot, horizontal and vertical are that same slot.
    auto extension = [&](int slot) { return SlotExtension(store_, slot, slot == kSlotA ? fileA_ : fileB_); };
    auto plane = [&](int slot) { return store_.IdentityFields(slot, 2); };
    int horizontal, vertical;
    int p = 1, q = 1;
    PlaneKind = 0;
    if (key != Selection::Both) {
        int slot = key == Selection::A ? kSlotA : kSlotB;
        horizontal = vertical = slot;
        OneFileDirectivity reading = DirectivityOfOneFile(extension(slot), plane(slot));
        p = reading.horizontalExponent;
        q = reading.verticalExponent;
        if (reading.verticalPat) PlaneKind = slot == kSlotA ? 1 : 2;
    } else {
        bool patA = extension(kSlotA) == "pat";
        bool patB = extension(kSlotB) == "pat";
        if (!patA && !patB) {
            // With no "pat" file, the slot whose extension is "hor" is horizontal. Failing that,
            // slot B is.
            horizontal = extension(kSlotA) == "hor" ? kSlotA : kSlotB;
        } else if (patA) {
            horizontal = IsVerticalCutName(plane(kSlotA)) ? kSlotB : kSlotA;
            if (horizontal == kSlotB) PlaneKind = 1;
            else if (patB) PlaneKind = 2;
        } else {
            horizontal = IsVerticalCutName(plane(kSlotB)) ? kSlotA : kSlotB;
            if (horizontal == kSlotA) PlaneKind = 2;
        }
        vertical = horizontal == kSlotA ? kSlotB : kSlotA;
    }

    // A vertical NSMA cut the reader did not turn is turned here so that its horizon lies at 90°.
    bool turnedByReader = ReaderTurnedVerticalCut(store_, vertical);
    if ((PlaneKind == 1 || PlaneKind == 2) && !turnedByReader) {
        // Shifts the cut by 90 samples, with wrap-around. Sample s goes to s+90 for s = 1..271,
        // and samples 272..361 go to 1..90, so sample 1 (0°) lands at 91 (90°). It is then
        // renormalised to its maximum; an all-zero cut stays zero.
        for (int s = 1; s <= 271; ++s)
            store_.StageSamples(vertical, s + 90) = store_.PatternSamples(vertical, s).Number();
        for (int s = 272; s <= 361; ++s)
            store_.StageSamples(vertical, s - 271) = store_.PatternSamples(vertical, s).Number();
        double max = 0;
        for (int i = 1; i <= 361; ++i) max = std::max(max, store_.StageSamples(vertical, i).Number());
        for (int i = 1; i <= 361; ++i)
            store_.NormSamples(vertical, i) = max > 0 ? store_.StageSamples(vertical, i).Number() / max : 0.0;
    }

    std::optional<double> directivity = Directivity(store_.NormSamples, horizontal, vertical, p, q);
    DirectivityText = directivity ? FormatMask(*directivity, "#0.00") : "---";
}

void DisplayState::DrawMarkerAt(int slot, int theta, bool clampNegative) {
    // theta is in degrees; sample theta+1 holds that angle, so 0° is sample 1.
    double s = store_.NormSamples(slot, theta + 1).Number();
    double r;
    if (Scale == ScaleKind::Linear) r = s;
    else if (Scale == ScaleKind::OneDb) r = s > 0 ? ToRadius1dB(s) : -1;
    else if (Scale == ScaleKind::ThreeDb) r = s > 0 ? ToRadius3dB(s) : -1;
    else return;
    if (clampNegative && r < 0) r = 0;
    double a = theta * kPi / 180;
    // Markers always use the screen frame's centre and radius, and are drawn as a black line from
    // the centre outwards.
    const ChartFrame& frame = ScreenFrame();
    chart_.PSet(frame.centreX, frame.centreY, kBlack);
    chart_.LineTo(frame.centreX + r * frame.radius * std::sin(a), frame.centreY - r * frame.radius * std::cos(a),
                  kBlack);
}

void DisplayState::DrawParameterMarker(Selection key, ScaleKind scale, ChartKind chart, MarkerKind kind) {
    // Markers are drawn only on the polar chart and only when a scale is chosen.
    if (chart != ChartKind::Polar || scale == ScaleKind::None) return;
    int slot = key == Selection::A ? kSlotA : kSlotB;
    if (kind == MarkerKind::BeamWidth) {
        Peak peak{PeakLevel, PeakIndex, MinLevel};
        BeamWidth beam{true, HalfPowerUp, HalfPowerDown};
        DrawMarkerAt(slot, beam.UpperEdge(peak), false);
        DrawMarkerAt(slot, beam.LowerEdge(peak), false);
    } else {
        DrawMarkerAt(slot, BackLobeAngle, true);
    }
}

} // namespace zorodod
