/*
 * Implements the ERP table, the FM directional check, composites and pattern differences.
 * ComputeErp and CheckFmDirectional read a cut's own points, sampling them in degrees through
 * FieldAt. Their sample overloads first wrap the 360 samples as a closed cut. Compose and
 * Difference work on samples scaled by Normalised, reading them in dB through Level. On ties for a
 * worst value the first degree is kept, since a later one must exceed it by more than
 * kLevelTolerance.
 */
#include "pattern/PatternTools.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zorodod {

namespace {

// The samples divided by their maximum; nothing when none is positive.
std::optional<CutSamples> Normalised(const CutSamples& samples) {
    double max = *std::max_element(samples.begin(), samples.end());
    // A NaN maximum fails max > 0, so it also yields nothing.
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    CutSamples f{};
    for (std::size_t d = 0; d < 360; ++d) f[d] = std::max(0.0, samples[d] / max);
    return f;
}

double Level(const CutSamples& f, int degree) {
    // Wraps any integer degree into 0..359: -1 gives 359, 365 gives 5.
    return RelativeDb(f[static_cast<std::size_t>(((degree % 360) + 360) % 360)]);
}

} // namespace

std::optional<ErpTable> ComputeErp(const CutPoints& cut, const ErpInput& input) {
    std::optional<PatternAnalysis> analysis = AnalyzeCut(cut, false);
    // A step below 1 would never advance az in the row loop.
    if (!analysis || analysis->partial || input.step < 1) return std::nullopt;
    double max = 0;
    for (const CutPoint& point : cut.points) max = std::max(max, point.field);
    ErpTable table;
    // 10 kW, 8.5 dBd gain and 1.5 dB loss give 10·10^0.7 ≈ 50.12 kW.
    table.maxErpKw = input.powerKw * std::pow(10.0, (input.gainDbd - input.lossDb) / 10);
    if (!std::isfinite(table.maxErpKw)) return std::nullopt;
    auto dbk = [](double kw) -> std::optional<double> {
        if (!(kw > 0)) return std::nullopt;
        return 10 * std::log10(kw);
    };
    // 50.12 kW gives about 17.0 dBk; 0 kW has none.
    table.maxErpDbk = dbk(table.maxErpKw);
    // Tenths of a degree: the steps' field read off the cut, the extremes' at their own level.
    std::map<long, double> fields;
    // The dereference holds: the analysis needs two or more points and a partial cut was refused.
    // Tenths of a degree as keys let an extremum on a step's angle replace that row.
    for (int az = 0; az < 360; az += input.step) fields[az * 10L] = *FieldAt(cut, az) / max;
    for (const auto* extremes : {&analysis->maxima, &analysis->minima})
        for (const Extreme& e : *extremes) {
            // 359.96° rounds to 3600 tenths, which % 3600 folds to 0°.
            long tenth = std::lround(e.angle * 10) % 3600;
            fields[tenth] = e.db <= -100 ? 0.0 : std::pow(10.0, e.db / 20);
        }
    for (const auto& [tenth, given] : fields) {
        // A field below 1e-5 (-100 dB) is a null: 0 kW, as the levels floor it.
        double field = given < 1e-5 ? 0 : std::min(1.0, given);
        // A field of 0.5 of 50.12 kW gives about 12.53 kW.
        double kw = table.maxErpKw * field * field;
        table.rows.push_back({static_cast<double>(tenth) / 10, field, kw, dbk(kw)});
    }
    return table;
}

std::optional<ErpTable> ComputeErp(const CutSamples& samples, const ErpInput& input) {
    return ComputeErp(PointsOfSamples(samples), input);
}

std::optional<FmCheck> CheckFmDirectional(const CutPoints& cut) {
    double max = 0;
    for (const CutPoint& point : cut.points)
        if (std::isfinite(point.field)) max = std::max(max, point.field);
    if (!(max > 0) || cut.size() < 2) return std::nullopt;
    FmCheck check;
    // A cut with a gap returns empty figures and both flags false.
    if (cut.gap) return check;
    CutSamples f{};
    for (int a = 0; a < 360; ++a) f[static_cast<std::size_t>(a)] = std::max(0.0, *FieldAt(cut, a) / max);
    double lowest = 0, power = 0, worst = 0;
    // The lowest level comes from the cut's own points, not the whole degrees, and stays at most
    // 100 dB down.
    for (const CutPoint& point : cut.points) lowest = std::min(lowest, RelativeDb(std::max(0.0, point.field / max)));
    for (int a = 0; a < 360; ++a) {
        // Comparing each degree with the next ten, wrapping through Level, meets every pair at
        // most 10° apart.
        for (int k = 1; k <= 10; ++k) {
            double change = std::abs(Level(f, a + k) - Level(f, a));
            if (change > worst + kLevelTolerance) {
                worst = change;
                check.worstFromDeg = a;
            }
        }
        power += f[static_cast<std::size_t>(a)] * f[static_cast<std::size_t>(a)];
    }
    check.maxMinDb = -lowest;
    check.maxMinOk = -lowest <= kFmMaxMinLimitDb + kLevelTolerance;
    check.worstChangeDb = worst;
    check.changeOk = worst <= kFmChangeLimitDb + kLevelTolerance;
    check.rmsField = std::sqrt(power / 360);
    return check;
}

std::optional<FmCheck> CheckFmDirectional(const CutSamples& samples) {
    return CheckFmDirectional(PointsOfSamples(samples));
}

std::optional<CutSamples> Compose(const std::vector<CompositePart>& parts, Combination combination) {
    CutSamples total{};
    bool any = false;
    for (const CompositePart& part : parts) {
        std::optional<CutSamples> f = Normalised(part.samples);
        // Such a part is skipped instead of failing the whole composite.
        if (!f || !(part.power > 0) || !std::isfinite(part.power) || !std::isfinite(part.azimuth)) continue;
        any = true;
        for (int az = 0; az < 360; ++az) {
            // The part's own angle seen at azimuth az, between two whole degrees.
            double at = std::fmod(az - part.azimuth, 360.0);
            if (at < 0) at += 360;
            double below = std::floor(at);
            double t = at - below;
            auto index = [](double degree) { return static_cast<std::size_t>(static_cast<int>(degree) % 360); };
            double field = (1 - t) * (*f)[index(below)] + t * (*f)[index(below + 1)];
            double& out = total[static_cast<std::size_t>(az)];
            // Power 4 and field 0.5 give 1.0.
            if (combination == Combination::Envelope) out = std::max(out, std::sqrt(part.power) * field);
            else out += part.power * field * field;
        }
    }
    if (!any) return std::nullopt;
    if (combination == Combination::Sum)
        for (double& v : total) v = std::sqrt(v);
    // An all-zero total yields nothing here.
    return Normalised(total);
}

std::optional<PatternDifference> Difference(const CutSamples& a, const CutSamples& b) {
    std::optional<CutSamples> fa = Normalised(a), fb = Normalised(b);
    if (!fa || !fb) return std::nullopt;
    PatternDifference d;
    for (int p = 0; p < 360; ++p) {
        double diff = Level(*fa, p) - Level(*fb, p);
        d.db[static_cast<std::size_t>(p)] = diff;
        // Only a difference larger by more than the tolerance replaces, so equal ones keep the
        // smallest degree.
        if (std::abs(diff) > d.maxAbsDb + kLevelTolerance) {
            d.maxAbsDb = std::abs(diff);
            d.atDeg = p;
        }
    }
    return d;
}

} // namespace zorodod
