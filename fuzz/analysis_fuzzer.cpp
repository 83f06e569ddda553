// Any levels (the bytes as doubles, non-finite and negative ones made zero, as no reader keeps
// them) analysed as a horizontal and a vertical cut, at whole degrees and as points at uneven
// angles the bytes choose (with or without a gap): every figure finite, every angle within 0..360,
// never a crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pattern/PatternAnalysis.h"

namespace {

void Finite(double value) {
    if (!std::isfinite(value)) std::abort();
}
void Angle(double degree) {
    if (!std::isfinite(degree) || degree < 0 || degree > 360) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    zorodod::CutSamples samples{};
    for (std::size_t d = 0; d < samples.size(); ++d) {
        double level = 0;
        if (size >= sizeof(double)) {
            std::size_t at = (d * sizeof(double)) % (size - sizeof(double) + 1);
            std::memcpy(&level, data + at, sizeof level);
        } else {
            level = data[d % size];
        }
        samples[d] = std::isfinite(level) && level > 0 ? level : 0;
    }
    // The same levels at uneven angles: steps of 0.25° to 10° the bytes give, a gap when the first is odd.
    zorodod::CutPoints points;
    double angle = 0;
    for (std::size_t k = 0; angle < 360; ++k) {
        points.points.push_back({angle, samples[k % samples.size()]});
        angle += 0.25 * (1 + data[k % size] % 40);
    }
    if (data[0] % 2 == 1 && points.size() > 2)
        points.gap = std::make_pair(points.points.back().angle, points.points.front().angle);
    for (int kind = 0; kind < 4; ++kind) {
        bool vertical = kind % 2 == 1;
        std::optional<zorodod::PatternAnalysis> a =
            kind < 2 ? zorodod::AnalyzePattern(samples, vertical) : zorodod::AnalyzeCut(points, vertical);
        if (!a) continue;
        Angle(a->peakDeg);
        for (const auto& width : {a->hpbwDeg, a->bw10Deg, a->fnbwDeg})
            if (width) Finite(*width);
        if (a->hpbwEdgesDeg) {
            Angle(a->hpbwEdgesDeg->first);
            Angle(a->hpbwEdgesDeg->second);
        }
        if (a->firstNullsDeg) {
            Angle(a->firstNullsDeg->first);
            Angle(a->firstNullsDeg->second);
        }
        for (const auto& db : {a->firstSidelobeDb, a->maxSidelobeDb, a->tiltDeg, a->upperSidelobeSuppressionDb,
                               a->nullFillDb, a->nullFillPercent, a->frontToBackDb, a->frontToBack30Db})
            if (db) Finite(*db);
        for (const auto& at : {a->firstSidelobeDeg, a->maxSidelobeDeg})
            if (at) Angle(*at);
        for (const auto* list : {&a->maxima, &a->minima, &a->sideLobes})
            for (const auto& extreme : *list) {
                Angle(extreme.angle);
                Finite(extreme.db);
            }
    }
    return 0;
}
