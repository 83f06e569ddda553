// The states through which the windows tell each other what is loaded and selected, each an enum,
// and the scale names the charts and view keys spell.
#pragma once

namespace zorodod {

// What the two slots hold for the EDX conversion, by the plane of each (a slot that is empty or
// holds an NSMA pattern counts as neither): both horizontal; a horizontal and a vertical, either
// way round; one horizontal slot alone; or nothing the conversion takes.
enum class EdxPair { None, BothHorizontal, HorizontalAVerticalB, VerticalAHorizontalB, HorizontalA, HorizontalB };

// The diagram the display window shows: slot A, slot B, or both.
enum class Selection { None, A, B, Both };

// The scale names of the charts and view keys.
inline constexpr const char* kOneDb = "1dB";
inline constexpr const char* kThreeDb = "3dB";
inline constexpr const char* kAbs = "Abs"; // the scale name of E/Emax
// The view key's ending of a magnified view.
inline constexpr const char* kLupa = "lupa";

// What the display window shows: its chart kind and scale (none before the first choice), whether
// the magnifier was asked for since the last scale change, and the legend printed.
enum class ChartKind { None, Polar, Rectangular };
enum class ScaleKind { None, Linear, OneDb, ThreeDb };
enum class MagnifierState { Unset, Off, On };
enum class LegendKind { None, Client, Project };

// The scale's name on a chart: "Abs", "1dB", "3dB"; "" for none.
inline const char* ScaleName(ScaleKind scale) {
    switch (scale) {
    case ScaleKind::Linear: return kAbs;
    case ScaleKind::OneDb: return kOneDb;
    case ScaleKind::ThreeDb: return kThreeDb;
    case ScaleKind::None: break;
    }
    return "";
}

} // namespace zorodod
