#include "pattern/PatternAnalysis.h"

#include <algorithm>
#include <cmath>

namespace zorodod {

namespace {

int Wrap(int degree) { return ((degree % 360) + 360) % 360; }

double Wrap(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360;
    return a >= 360 ? a - 360 : a;
}

// The distance walked from the peak (`direction` -1: towards smaller angles) to the first sample at
// or below `level`, the crossing interpolated in dB between it and the sample before it.
std::optional<double> Walk(const std::array<double, 360>& db, int peak, int direction, double level) {
    for (int k = 1; k < 360; ++k) {
        double at = db[static_cast<std::size_t>(Wrap(peak + direction * k))];
        if (at > level) continue;
        double before = db[static_cast<std::size_t>(Wrap(peak + direction * (k - 1)))];
        return (k - 1) + (before - level) / (before - at);
    }
    return std::nullopt;
}

// The local maxima and minima of a cut compared on its samples: a sample strictly above (below)
// both neighbours, or a flat run strictly above (below) the samples on both sides, once, at the
// run's middle rounded down (a run through 0 counted from its first degree).
void Extremes(const CutSamples& f, std::vector<int>& maxima, std::vector<int>& minima) {
    int start = -1;
    for (int i = 0; i < 360 && start < 0; ++i)
        if (f[static_cast<std::size_t>(i)] != f[static_cast<std::size_t>(Wrap(i - 1))]) start = i;
    if (start < 0) return; // every sample equal: no extreme
    struct Run {
        int first, length;
        double value;
    };
    std::vector<Run> runs;
    for (int k = 0; k < 360;) {
        int first = Wrap(start + k);
        double value = f[static_cast<std::size_t>(first)];
        int length = 1;
        while (k + length < 360 && f[static_cast<std::size_t>(Wrap(start + k + length))] == value) ++length;
        runs.push_back({first, length, value});
        k += length;
    }
    std::size_t n = runs.size();
    for (std::size_t r = 0; r < n; ++r) {
        double before = runs[(r + n - 1) % n].value, after = runs[(r + 1) % n].value;
        int middle = Wrap(runs[r].first + (runs[r].length - 1) / 2);
        if (runs[r].value > before && runs[r].value > after) maxima.push_back(middle);
        if (runs[r].value < before && runs[r].value < after) minima.push_back(middle);
    }
    std::sort(maxima.begin(), maxima.end());
    std::sort(minima.begin(), minima.end());
}

} // namespace

double RelativeDb(double field) { return field < 1e-5 ? -100.0 : 20 * std::log10(field); }

std::optional<double> HalfPowerWidth(const CutSamples& samples) {
    double max = *std::max_element(samples.begin(), samples.end());
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    std::array<double, 360> db{};
    for (std::size_t d = 0; d < 360; ++d) db[d] = RelativeDb(std::max(0.0, samples[d] / max));
    int peak = static_cast<int>(std::max_element(samples.begin(), samples.end()) - samples.begin());
    std::optional<double> left = Walk(db, peak, -1, -3.01), right = Walk(db, peak, 1, -3.01);
    if (!left || !right) return std::nullopt;
    return *left + *right;
}

std::optional<PatternAnalysis> AnalyzePattern(const CutSamples& samples, bool vertical) {
    double max = *std::max_element(samples.begin(), samples.end());
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    CutSamples f{};
    std::array<double, 360> db{};
    for (std::size_t d = 0; d < 360; ++d) {
        f[d] = std::max(0.0, samples[d] / max);
        db[d] = RelativeDb(f[d]);
    }
    PatternAnalysis a;
    a.peakDeg = static_cast<int>(std::max_element(f.begin(), f.end()) - f.begin());
    const int peak = a.peakDeg;
    auto level = [&](int degree) { return db[static_cast<std::size_t>(Wrap(degree))]; };

    std::optional<double> left = Walk(db, peak, -1, -3.01), right = Walk(db, peak, 1, -3.01);
    if (left && right) {
        a.hpbwDeg = *left + *right;
        a.hpbwEdgesDeg = std::make_pair(Wrap(peak - *left), Wrap(peak + *right));
    }
    std::optional<double> left10 = Walk(db, peak, -1, -10), right10 = Walk(db, peak, 1, -10);
    if (left10 && right10) a.bw10Deg = *left10 + *right10;

    std::vector<int> maxima, minima;
    Extremes(f, maxima, minima);
    for (int m : maxima) a.maxima.push_back({m, level(m)});
    for (int m : minima) a.minima.push_back({m, level(m)});
    std::array<bool, 360> isMax{}, isMin{};
    for (int m : maxima) isMax[static_cast<std::size_t>(m)] = true;
    for (int m : minima) isMin[static_cast<std::size_t>(m)] = true;

    // The first nulls, the main lobe between them, and the side lobes outside it.
    int walkedLeft = 0, walkedRight = 0;
    for (int k = 1; k < 360 && !walkedLeft; ++k)
        if (isMin[static_cast<std::size_t>(Wrap(peak - k))]) walkedLeft = k;
    for (int k = 1; k < 360 && !walkedRight; ++k)
        if (isMin[static_cast<std::size_t>(Wrap(peak + k))]) walkedRight = k;
    if (walkedLeft && walkedRight) {
        int nullLeft = Wrap(peak - walkedLeft), nullRight = Wrap(peak + walkedRight);
        a.firstNullsDeg = std::make_pair(nullLeft, nullRight);
        a.fnbwDeg = walkedLeft + walkedRight;
        if (nullLeft != nullRight) {
            int span = walkedLeft + walkedRight;
            auto inMainLobe = [&](int d) { return Wrap(d - nullLeft) <= span; };
            // The first local maximum walking on from a null away from the peak, before the walk
            // comes back into the main lobe.
            auto firstFrom = [&](int null, int direction) -> std::optional<int> {
                for (int k = 1; k < 360; ++k) {
                    int d = Wrap(null + direction * k);
                    if (inMainLobe(d)) return std::nullopt;
                    if (isMax[static_cast<std::size_t>(d)]) return d;
                }
                return std::nullopt;
            };
            std::optional<int> fromLeft = firstFrom(nullLeft, -1), fromRight = firstFrom(nullRight, 1);
            std::optional<int> first = fromLeft;
            if (fromRight && (!first || level(*fromRight) > level(*first) + kLevelTolerance)) first = fromRight;
            if (first) {
                a.firstSidelobeDeg = *first;
                a.firstSidelobeDb = level(*first);
            }
            for (int m : maxima) // in angle order: on equal levels the smallest angle stays
                if (!inMainLobe(m) && (!a.maxSidelobeDb || level(m) > *a.maxSidelobeDb + kLevelTolerance)) {
                    a.maxSidelobeDeg = m;
                    a.maxSidelobeDb = level(m);
                }
            if (vertical && peak > 0 && peak < 180 && walkedLeft <= peak) {
                // Above the beam: the side lobes between the zenith and the upper first null.
                std::optional<double> highest;
                for (int m : maxima)
                    if (m > 0 && m < nullLeft && (!highest || level(m) > *highest)) highest = level(m);
                if (highest) a.upperSidelobeSuppressionDb = -*highest;
            }
        }
        if (vertical && peak > 0 && peak < 180) {
            a.nullFillDb = level(nullRight);
            a.nullFillPercent = 100 * f[static_cast<std::size_t>(nullRight)];
        }
    }
    a.frontToBackDb = -level(peak + 180);
    double back = -100;
    for (int k = 150; k <= 210; ++k) back = std::max(back, level(peak + k));
    a.frontToBack30Db = -back;
    if (vertical && peak > 0 && peak < 180) a.tiltDeg = peak - 90;
    return a;
}

} // namespace zorodod
