// The pattern parameters as plain functions of the E/Emax samples of one slot (columns 1..361,
// column k at k − 1 degrees): the peak, the half-power beam width, the front-to-back ratio and the
// directivity. Numbers in, numbers out; the display state formats them and draws the markers.
#pragma once

#include <optional>
#include <string>

#include "store/PatternStore.h"

namespace zorodod {

// The largest level of columns 1..360 (the first of equal ones) and the smallest.
// A slot 1 at 0° falling to 0.5 at 90°: level 1, index 1, minimum as found over the circle.
struct Peak {
    double level = 0;
    int index = 0; // column 1..360; 0 when no sample is positive
    double minimum = 1;
};
Peak FindPeak(const SampleGrid& norm, int slot);

// The columns walked from the peak each way while the level stays above 1/√2 (−3 dB): `up` steps
// towards larger angles, `down` towards smaller ones, wrapping around the circle. Not found when
// there is no peak or the walk goes all the way round. The beam width in degrees is up + down.
// A cosine lobe cos(θ) around 0°: up = down = 45, 90°.
struct BeamWidth {
    bool found = false;
    int up = 0;
    int down = 0;
    int Degrees() const { return up + down; }
    int UpperEdge(const Peak& peak) const { return (peak.index - 1 + up) % 360; } // degrees
    int LowerEdge(const Peak& peak) const {                                       // degrees
        int lower = (peak.index - 1) - down;
        return lower < 0 ? lower + 360 : lower;
    }
};
BeamWidth FindBeamWidth(const SampleGrid& norm, int slot, const Peak& peak);

// The front-to-back ratio. With a beam: the peak against the largest level of the half circle
// behind it (91°..270° from the peak; the first of equal ones), in dB. Without a beam: the peak
// against the smallest level, when that is positive.
struct FrontToBack {
    enum class Kind {
        Unknown,       // no beam and a zero minimum
        PeakToMinimum, // no beam
        PeakToBack,    // the back lobe at `backLobeAngle`
        NoBackLobe,    // a beam with nothing behind it
    };
    Kind kind = Kind::Unknown;
    double decibels = 0;
    int backLobeAngle = 0; // degrees 0..359
};
FrontToBack ComputeFrontToBack(const SampleGrid& norm, int slot, const Peak& peak, bool beamFound);

// How the directivity reads one slot's file alone, by its kind ("hor", "ver", "pat", as
// PairExtension gives it) and its plane line ("H", "V"): the exponents of its horizontal and
// vertical powers (0: that cut taken as isotropic), and whether it is the vertical cut of a ".pat"
// file (whose horizon the directivity brings to 90° unless the reader did).
struct OneFileDirectivity {
    int horizontalExponent = 1;
    int verticalExponent = 1;
    bool verticalPat = false;
};
OneFileDirectivity DirectivityOfOneFile(const std::string& extension, const std::string& plane);

// True when the reader already turned the slot's vertical NSMA cut to its horizon at 90°.
bool ReaderTurnedVerticalCut(const PatternStore& store, int slot);

// Directivity in dBi of a horizontal cut and a vertical cut (horizon at 90°), by summing the
// horizontal power over 360° and the vertical power times sin θ over 1°..180°. An exponent of 0
// takes that cut as isotropic (a horizontal pattern alone has no vertical cut). Nothing when a sum
// is 0. All levels 1 give 0 dBi (up to rounding).
std::optional<double> Directivity(const SampleGrid& norm, int horizontal, int vertical, int horizontalExponent,
                                  int verticalExponent);

} // namespace zorodod
