// Any levels (the bytes as doubles, non-finite and negative ones made zero, as no reader keeps
// them) analysed as a horizontal and a vertical cut: every figure finite, every angle within
// 0..360, never a crash.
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
    for (bool vertical : {false, true}) {
        std::optional<zorodod::PatternAnalysis> a = zorodod::AnalyzePattern(samples, vertical);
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
                               a->nullFillDb, a->nullFillPercent})
            if (db) Finite(*db);
        Finite(a->frontToBackDb);
        Finite(a->frontToBack30Db);
        for (const auto* list : {&a->maxima, &a->minima})
            for (const auto& extreme : *list) {
                Angle(extreme.degree);
                Finite(extreme.db);
            }
    }
    return 0;
}
