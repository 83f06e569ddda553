#include "pattern/PatternTools.h"

#include <algorithm>
#include <cmath>

namespace zorodod {

namespace {

// The samples divided by their maximum; nothing when none is positive.
std::optional<CutSamples> Normalised(const CutSamples& samples) {
    double max = *std::max_element(samples.begin(), samples.end());
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    CutSamples f{};
    for (std::size_t d = 0; d < 360; ++d) f[d] = std::max(0.0, samples[d] / max);
    return f;
}

double Level(const CutSamples& f, int degree) {
    return RelativeDb(f[static_cast<std::size_t>(((degree % 360) + 360) % 360)]);
}

} // namespace

std::optional<ErpTable> ComputeErp(const CutSamples& samples, const ErpInput& input) {
    std::optional<PatternAnalysis> analysis = AnalyzePattern(samples, false);
    std::optional<CutSamples> f = Normalised(samples);
    if (!analysis || !f || input.step < 1) return std::nullopt;
    ErpTable table;
    table.maxErpKw = input.powerKw * std::pow(10.0, (input.gainDbd - input.lossDb) / 10);
    if (!std::isfinite(table.maxErpKw)) return std::nullopt;
    auto dbk = [](double kw) -> std::optional<double> {
        if (!(kw > 0)) return std::nullopt;
        return 10 * std::log10(kw);
    };
    table.maxErpDbk = dbk(table.maxErpKw);
    std::array<bool, 360> listed{};
    for (int az = 0; az < 360; az += input.step) listed[static_cast<std::size_t>(az)] = true;
    for (const auto* extremes : {&analysis->maxima, &analysis->minima})
        for (const Extreme& e : *extremes) listed[static_cast<std::size_t>(e.degree)] = true;
    for (int az = 0; az < 360; ++az) {
        if (!listed[static_cast<std::size_t>(az)]) continue;
        // A field below 1e-5 (-100 dB) is a null: 0 kW, as the levels floor it.
        double field = (*f)[static_cast<std::size_t>(az)];
        if (field < 1e-5) field = 0;
        double kw = table.maxErpKw * field * field;
        table.rows.push_back({az, field, kw, dbk(kw)});
    }
    return table;
}

std::optional<FmCheck> CheckFmDirectional(const CutSamples& samples) {
    std::optional<CutSamples> f = Normalised(samples);
    if (!f) return std::nullopt;
    FmCheck check;
    double lowest = 0, power = 0;
    for (int a = 0; a < 360; ++a) {
        lowest = std::min(lowest, Level(*f, a));
        double change = std::abs(Level(*f, a + 10) - Level(*f, a));
        if (change > check.worstChangeDb + kLevelTolerance) {
            check.worstChangeDb = change;
            check.worstFromDeg = a;
        }
        power += (*f)[static_cast<std::size_t>(a)] * (*f)[static_cast<std::size_t>(a)];
    }
    check.maxMinDb = -lowest;
    check.maxMinOk = check.maxMinDb <= kFmMaxMinLimitDb;
    check.changeOk = check.worstChangeDb <= kFmChangeLimitDb;
    check.rmsField = std::sqrt(power / 360);
    return check;
}

std::optional<CutSamples> Compose(const std::vector<CompositePart>& parts, Combination combination) {
    CutSamples total{};
    bool any = false;
    for (const CompositePart& part : parts) {
        std::optional<CutSamples> f = Normalised(part.samples);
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
            if (combination == Combination::Envelope) out = std::max(out, std::sqrt(part.power) * field);
            else out += part.power * field * field;
        }
    }
    if (!any) return std::nullopt;
    if (combination == Combination::Sum)
        for (double& v : total) v = std::sqrt(v);
    return Normalised(total);
}

std::optional<PatternDifference> Difference(const CutSamples& a, const CutSamples& b) {
    std::optional<CutSamples> fa = Normalised(a), fb = Normalised(b);
    if (!fa || !fb) return std::nullopt;
    PatternDifference d;
    for (int p = 0; p < 360; ++p) {
        double diff = Level(*fa, p) - Level(*fb, p);
        d.db[static_cast<std::size_t>(p)] = diff;
        if (std::abs(diff) > d.maxAbsDb + kLevelTolerance) {
            d.maxAbsDb = std::abs(diff);
            d.atDeg = p;
        }
    }
    return d;
}

} // namespace zorodod
