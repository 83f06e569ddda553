/*
 * Computes the peak, the half-power beam width, the front-to-back ratio and the directivity of a
 * slot from its normalized samples in a SampleGrid, and sets how one file's kind fixes the
 * directivity exponents. The results chain: FindPeak feeds FindBeamWidth and ComputeFrontToBack,
 * and the beam's found flag picks the front-to-back method.
 */
#include "display/PatternParameters.h"

#include <algorithm>
#include <cmath>

#include "pattern/Plane.h"
#include "store/Levels.h"

namespace zorodod {

namespace {

constexpr double kHalfPower = 0.7071067811865475; // 1 / sqrt(2)
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

} // namespace

Peak FindPeak(const SampleGrid& norm, int slot) {
    Peak peak;
    for (int i = 1; i <= 360; ++i) {
        double v = norm(slot, i).Number();
        // The strict comparison keeps the first of equal maxima; because the level starts at 0, a
        // slot with no positive sample keeps index 0.
        if (v > peak.level) {
            peak.level = v;
            peak.index = i;
        }
    }
    for (int i = 1; i <= 360; ++i) peak.minimum = std::min(peak.minimum, norm(slot, i).Number());
    return peak;
}

BeamWidth FindBeamWidth(const SampleGrid& norm, int slot, const Peak& peak) {
    BeamWidth beam;
    if (peak.index < 1) return beam;
    auto sample = [&](int i) { return norm(slot, i).Number(); };
    int index = peak.index;
    // Counting starts at -1 because the first test is the peak itself. For example, with the peak
    // at column 1 and columns 1..46 above the threshold, the walk stops at column 47 with up = 45.
    beam.up = -1;
    while (sample(index) > kHalfPower) {
        ++index;
        ++beam.up;
        // After column 361 (360°, the same direction as column 1) the walk goes on at column 2.
        if (index > 361) index = 2;
        if (beam.up >= 360) return beam;
    }
    index = peak.index;
    beam.down = -1;
    while (sample(index) > kHalfPower) {
        --index;
        ++beam.down;
        // Going down, column 0 wraps to 360, so column 361 is never read on this side.
        if (index < 1) index = 360;
        if (beam.down >= 360) return beam; // index 361 ended the upward walk, no index 1..360 does
    }
    beam.found = true;
    return beam;
}

FrontToBack ComputeFrontToBack(const SampleGrid& norm, int slot, const Peak& peak, bool beamFound) {
    FrontToBack result;
    if (!beamFound) {
        if (peak.minimum > 0) {
            result.kind = FrontToBack::Kind::PeakToMinimum;
            result.decibels = 20 * Log10(peak.level / peak.minimum);
        }
        return result;
    }
    // a is a degree from 0 to 359, and the increment at the top of the loop makes the scan cover
    // 91° to 270° past the peak. For example, a peak at column 300 (299°) scans degrees 30..209.
    int a = (peak.index - 1) + 90;
    if (a > 359) a %= 360;
    double back = 0;
    for (int n = 0; n < 180; ++n) {
        ++a;
        if (a > 359) a %= 360;
        // Column a + 1 holds degree a.
        double v = norm(slot, a + 1).Number();
        if (v > back) {
            back = v;
            result.backLobeAngle = a;
        }
    }
    // Every level behind the beam is zero or less.
    if (back == 0) {
        result.kind = FrontToBack::Kind::NoBackLobe;
        return result;
    }
    result.kind = FrontToBack::Kind::PeakToBack;
    result.decibels = 20 * Log10(peak.level / back);
    return result;
}

OneFileDirectivity DirectivityOfOneFile(const std::string& extension, const std::string& plane) {
    OneFileDirectivity reading;
    // Example: a "pat" file with a horizontal plane keeps the horizontal power and takes the
    // vertical cut as isotropic; one with a vertical plane does the reverse and sets verticalPat.
    // Any unknown kind makes both exponents 0.
    if (extension == "hor" || (extension == "pat" && !IsVerticalCutName(plane))) reading.verticalExponent = 0;
    else if (extension == "ver") reading.horizontalExponent = 0;
    else if (extension == "pat") {
        reading.horizontalExponent = 0;
        reading.verticalPat = true;
    } else reading.horizontalExponent = reading.verticalExponent = 0;
    return reading;
}

bool ReaderTurnedVerticalCut(const PatternStore& store, int slot) {
    // True only when column 0 of the slot's raw samples holds exactly this marker text and the
    // plane line names a vertical cut.
    return store.PatternSamples(slot, 0).Text() == "REVDAT:,19990520" &&
           IsVerticalCutName(store.IdentityFields(slot, 2));
}

std::optional<double> Directivity(const SampleGrid& norm, int horizontal, int vertical, int p, int q) {
    double sh = 0;
    // pow(pow(E, 2), p) is the power E² raised to the exponent, so an exponent of 0 adds 1 per
    // degree. The horizontal sum reads columns 2..361 (1°..360°), and the vertical sum reads
    // columns 2..181 (1°..180°).
    for (int i = 1; i <= 360; ++i) sh += std::pow(std::pow(norm(horizontal, i + 1).Number(), 2), p);
    double sv = 0;
    for (int k = 1; k <= 180; ++k)
        sv += std::sin(k * kPi / 180) * std::pow(std::pow(norm(vertical, k + 1).Number(), 2), q);
    if (sh == 0 || sv == 0) return std::nullopt;
    // This equals 4π divided by the product of the two sums taken as integrals in 1° steps
    // (sh·2π/360 and sv·π/180). With both exponents 0, sh is 360 and sv is about 114.59, which
    // gives d ≈ 1.
    double d = 4 / (sv * sh * kTwoPi / (180.0 * 360.0));
    return 10 * Log10(d);
}

} // namespace zorodod
