// The display window's state machine: which slot, format and scale are chosen, the view key of
// what is on the chart, and the load, reset and redraw sequences. The window drives it and mirrors
// it in its controls; the command line drives the very same object to render a chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/Charts.h"
#include "display/Readout.h"
#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"
#include "store/StateNames.h"

namespace zorodod {

// The option buttons of the display window, by what they choose; the value is the button's index.
enum class DisplayOption {
    Linear = 1,  // "E/Emax"
    OneDb = 2,   // "1 dB/div"
    ThreeDb = 3, // "3 dB/div"
    Polar = 4,
    Rectangular = 5,
    Offset = 6,    // "OffSet"
    Magnifier = 7, // "Lupa"
    SlotA = 8,
    SlotB = 9,
    SlotsAB = 10,
    Parameters = 11, // "Parâmetros"
};

// What a printout reads of the display window's view.
struct PrintInputs {
    std::string viewKey;
    std::string scaleTag;
    double functionAngle = 0;
    LegendKind legend = LegendKind::None;
};

struct OptionState {
    bool value = false;
    bool visible = true;
    bool enabled = true;
};

class DisplayState {
public:
    // `fileA` and `fileB` are the main window's file names of the slots, read when a slot option runs.
    DisplayState(PatternStore& store, Platform& platform, DrawingSurface& chart, const std::string& fileA,
                 const std::string& fileB);

    bool Loading = true; // a load sequence is running: nothing redraws until it ends
    ChartKind Format = ChartKind::None;
    ScaleKind Scale = ScaleKind::None;
    std::string ViewKey;
    std::string ScaleTag;
    MagnifierState Magnifier = MagnifierState::Unset;
    double FunctionAngle = 0;
    int PlaneKind = 0;
    LegendKind Legend = LegendKind::None;
    std::int16_t BlinkPhase = 0;

    // What the controls show; index 1..11 of the option buttons.
    std::array<OptionState, 12> Options{};
    std::string Caption;
    std::string OffsetAngleText = "45";
    std::string MagnifierAngleText = "90";
    bool ParametersVisible = false;
    RectangularExtras Extras; // the horizon banner and the centre box
    bool OffsetNoticeOnBlueVisible = false;
    bool OffsetNoticeOnWhiteVisible = false;
    bool BlinkEnabled = false;
    bool DocumentationEnabled = false;
    bool ClientLegendEnabled = true;  // "ID &Cliente"
    bool ProjectLegendEnabled = true; // "ID &Projeto"
    bool PrintEnabled = true;         // "&Diagrama": off for good once a view key was outside the table
    bool MagnifiedOnScreen = false;
    int ChartsDrawn = 0;

    // Parameter results and the members they are computed with.
    double PeakLevel = 0;
    double MinLevel = 1;
    int PeakIndex = 0;
    int HalfPowerUp = 0;
    int HalfPowerDown = 0;
    bool BeamFound = false;
    int BackLobeAngle = 0;
    std::string BeamWidthText, FrontToBackText, DirectivityText;

    // Selects an option as a click does (the other options of its frame go off) and runs its handler.
    void Select(int option);
    void Select(DisplayOption option) { Select(static_cast<int>(option)); }
    // Whether the window shows the option, and whether it can be clicked.
    OptionState& At(DisplayOption option) { return Options[static_cast<int>(option)]; }
    const OptionState& At(DisplayOption option) const { return Options[static_cast<int>(option)]; }
    bool IsOffered(DisplayOption option) const { return Options[static_cast<int>(option)].visible; }
    bool IsEnabled(DisplayOption option) const { return Options[static_cast<int>(option)].enabled; }

    void Load();
    // The slots changed under the window: its load sequence again (caption, options offered,
    // chart), keeping the chosen format and scale.
    void Reload();
    void ResetView();
    void ChooseLinearScale();
    void ChooseOneDbScale();
    void ChooseThreeDbScale();
    void ChoosePolar();
    void ChooseRectangular();
    void ApplyTypedOffset();
    void ApplyTypedMagnifier();
    void ShowSlotA();
    void ShowSlotB();
    void ShowBothSlots();
    void ShowParameters();
    void Blink();
    void TypeOffsetAngle(const std::string& text);
    void TypeMagnifierAngle(const std::string& text);

    void RedrawDiagram();
    void ResetParameters();
    // "&OK" of the client (fields 0..3) or project (fields 4..8) dialog, with the boxes' texts.
    void StoreLegend(bool client, const std::vector<std::string>& texts);
    // The functions with an accepted angle; only they change `FunctionAngle`.
    void ApplyMagnifier(double angle);
    void ApplyOffset(double angle);

    void FindPeak(Selection key);
    void FindBeamWidth(Selection key);
    void ComputeFrontToBack(Selection key);
    void ComputeDirectivity(Selection key);
    enum class MarkerKind { BeamWidth, BackLobe }; // the two edges of the beam, or the back lobe
    void DrawParameterMarker(Selection key, ScaleKind scale, ChartKind chart, MarkerKind kind);
    ReadoutText MouseMove(double x, double y) const;
    // What a printout of the current view reads.
    struct PrintInputs PrintInputs() const {
        return {ViewKey, ScaleTag, FunctionAngle, Legend};
    }

    PatternStore& Store() { return store_; }
    DrawingSurface& Chart() { return chart_; }

private:
    void ScaleOption(ScaleKind scale);
    void ApplyPairRule();
    // True when the slot's E/Emax samples hold any positive level.
    bool HasMaximum(int slot, int count) const;
    // The plot's scale name and the view key's scale part of the magnifier and the offset (kAbs,
    // or "dB" with ScaleTag set); false for an unknown scale.
    bool FunctionScale(std::string& label, std::string& keyPart);
    void DrawMarkerAt(int slot, int theta, bool clampNegative);
    // The offset's turn of one slot into ViewSamples, with its notice.
    void TurnView(int slot, int count);

    PatternStore& store_;
    Platform& platform_;
    DrawingSurface& chart_;
    const std::string& fileA_;
    const std::string& fileB_;
};

// The lengths of the identification dialogs' boxes: client (CLIENTE, LOCAL, REF, DATA) and project
// (ESTAÇÃO, EMPRESA, ENG. PROJETO, DATA, CREA), in characters.
inline const std::vector<int>& ClientFieldLengths() {
    static const std::vector<int> lengths = {21, 21, 21, 10};
    return lengths;
}
inline const std::vector<int>& ProjectFieldLengths() {
    static const std::vector<int> lengths = {40, 40, 40, 10, 10};
    return lengths;
}

// The window's client area in millimetres (9465 x 6105 twips).
inline constexpr double kClientWidthMm = 9465.0 / 1440.0 * 25.4;
inline constexpr double kClientHeightMm = 6105.0 / 1440.0 * 25.4;

// The window's boxes that belong to the chart, drawn onto an exported image: the horizon banner
// and the centre box, each when visible.
void DrawChartBoxes(DrawingSurface& surface, const RectangularExtras& extras);

} // namespace zorodod
