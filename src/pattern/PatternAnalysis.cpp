#include "pattern/PatternAnalysis.h"

#include <algorithm>
#include <cmath>

#include "pattern/Angles.h"

namespace zorodod {

namespace {

// A cut as the analysis walks it: its points in order, their angles increasing from the first
// (unwrapped: a cut with a gap starts at the gap's far end and may pass 360), closing the circle
// or not.
struct Track {
    std::vector<double> x, db, f;
    std::vector<std::size_t> source; // the index of each point in the cut's own order
    bool circular = false;

    std::size_t Size() const { return x.size(); }
    std::optional<std::size_t> Step(std::size_t i, int direction) const {
        if (direction > 0) {
            if (i + 1 < Size()) return i + 1;
            return circular && Size() > 1 ? std::optional<std::size_t>(0) : std::nullopt;
        }
        if (i > 0) return i - 1;
        return circular && Size() > 1 ? std::optional<std::size_t>(Size() - 1) : std::nullopt;
    }
    // The angle between two neighbouring points, walked in `direction`.
    double Gap(std::size_t from, std::size_t to, int direction) const {
        double d = direction > 0 ? x[to] - x[from] : x[from] - x[to];
        return d <= 0 ? d + 360 : d;
    }
    double Angle(std::size_t i) const { return Wrap360(x[i]); }
};

bool Equal(double a, double b) { return std::fabs(a - b) <= kLevelTolerance; }

// The track of the whole cut: it starts after its gap or, closing the circle, where the level
// changes (so that no run of equal levels passes its end).
Track WholeTrack(const CutPoints& cut) {
    const std::vector<CutPoint>& p = cut.points;
    double max = 0;
    for (const CutPoint& point : p) max = std::max(max, point.field);
    std::size_t n = p.size(), start = 0;
    std::vector<double> f(n), db(n);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = std::max(0.0, p[i].field / max);
        db[i] = RelativeDb(f[i]);
    }
    if (cut.gap) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i].angle == cut.gap->second) start = i;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (!Equal(db[i], db[(i + n - 1) % n])) {
                start = i;
                break;
            }
    }
    Track t;
    t.circular = !cut.gap;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = (start + k) % n;
        t.x.push_back(p[i].angle + (i < start ? 360 : 0));
        t.f.push_back(f[i]);
        t.db.push_back(db[i]);
        t.source.push_back(i);
    }
    return t;
}

// The points of `whole` whose angles lie in (from, to), as a track of their own that does not close:
// the run of them around `around` (an index of `whole`).
Track SubTrack(const Track& whole, double from, double to, std::size_t around) {
    auto inside = [&](std::size_t i) { return whole.Angle(i) > from && whole.Angle(i) < to; };
    Track t;
    if (!inside(around)) return t;
    std::size_t first = around, last = around, n = whole.Size();
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<std::size_t> back = whole.Step(first, -1);
        if (!back || *back == last || !inside(*back)) break;
        first = *back;
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<std::size_t> on = whole.Step(last, 1);
        if (!on || *on == first || !inside(*on)) break;
        last = *on;
    }
    double unwrap = 0;
    for (std::size_t i = first;; i = *whole.Step(i, 1)) {
        if (!t.x.empty() && whole.x[i] + unwrap <= t.x.back()) unwrap += 360;
        t.x.push_back(whole.x[i] + unwrap);
        t.db.push_back(whole.db[i]);
        t.f.push_back(whole.f[i]);
        t.source.push_back(i); // here: the index in `whole`
        if (i == last) break;
    }
    return t;
}

// The angle of a strict extremum refined by a parabola in dB through it and its two neighbours;
// its own angle where a neighbour is missing or at the -100 dB floor.
double Refined(const Track& t, std::size_t i) {
    std::optional<std::size_t> before = t.Step(i, -1), after = t.Step(i, 1);
    if (!before || !after || *before == *after) return t.x[i];
    double y0 = t.db[*before], y1 = t.db[i], y2 = t.db[*after];
    if (y0 <= -100 || y1 <= -100 || y2 <= -100) return t.x[i];
    double h0 = -t.Gap(*before, i, 1), h2 = t.Gap(i, *after, 1);
    double c = ((y2 - y1) / h2 - (y0 - y1) / h0) / (h2 - h0);
    double b = (y0 - y1) / h0 - c * h0;
    if (c == 0 || !std::isfinite(c) || !std::isfinite(b)) return t.x[i];
    return t.x[i] + std::clamp(-b / (2 * c), h0, h2);
}

// A run of equal levels (within the tolerance): indices first..last in track order.
struct Run {
    std::size_t first = 0, last = 0;
    bool maximum = false;
};

// The local maxima and minima: a run strictly above (below) the runs on both sides. A track that
// does not close has no extremum at its ends.
std::vector<Run> Extremes(const Track& t) {
    std::size_t n = t.Size();
    std::vector<Run> runs, extremes;
    if (n < 2) return extremes;
    if (t.circular) { // it starts where the level changes, unless every level is equal
        bool change = false;
        for (std::size_t i = 0; i < n && !change; ++i) change = !Equal(t.db[i], t.db[(i + n - 1) % n]);
        if (!change) return extremes;
    }
    for (std::size_t k = 0; k < n;) {
        std::size_t first = k, length = 1;
        while (k + length < n && Equal(t.db[k + length], t.db[first])) ++length;
        runs.push_back({first, first + length - 1, false});
        k += length;
    }
    std::size_t r = runs.size();
    for (std::size_t i = 0; i < r; ++i) {
        if (!t.circular && (i == 0 || i + 1 == r)) continue;
        double value = t.db[runs[i].first];
        double before = t.db[runs[(i + r - 1) % r].first], after = t.db[runs[(i + 1) % r].first];
        if (value > before && value > after) extremes.push_back({runs[i].first, runs[i].last, true});
        if (value < before && value < after) extremes.push_back({runs[i].first, runs[i].last, false});
    }
    return extremes;
}

// An extremum's angle: a single point refined, a plateau's middle.
double ExtremeAngle(const Track& t, const Run& run) {
    if (run.first == run.last) return Wrap360(Refined(t, run.first));
    double last = t.x[run.last];
    if (last < t.x[run.first]) last += 360;
    return Wrap360((t.x[run.first] + last) / 2);
}

// Whether the level rises `kNullDepthDb` above the run's going each way before it comes back down
// to it.
bool IsNull(const Track& t, const Run& run) {
    double m = t.db[run.first];
    for (int direction : {-1, 1}) {
        std::size_t at = direction < 0 ? run.first : run.last;
        bool risen = false;
        for (std::size_t k = 0; k < t.Size() && !risen; ++k) {
            std::optional<std::size_t> next = t.Step(at, direction);
            // Back down to the minimum's level (an equal ripple of the same trough) or below it: no null.
            if (!next || t.db[*next] <= m + kLevelTolerance) return false;
            at = *next;
            risen = t.db[at] >= m + kNullDepthDb - kLevelTolerance;
        }
        if (!risen) return false;
    }
    return true;
}

// The distance walked from `peak` to the first point at or below `level`, the crossing
// interpolated in dB between it and the point before it.
std::optional<double> Walk(const Track& t, std::size_t peak, int direction, double level) {
    double walked = 0;
    std::size_t at = peak;
    for (std::size_t k = 1; k < t.Size(); ++k) {
        std::optional<std::size_t> next = t.Step(at, direction);
        if (!next || *next == peak) return std::nullopt;
        double gap = t.Gap(at, *next, direction);
        if (t.db[*next] <= level) return walked + gap * (t.db[at] - level) / (t.db[at] - t.db[*next]);
        walked += gap;
        at = *next;
    }
    return std::nullopt;
}

// The highest point of a track (on equal levels the smallest angle).
std::size_t Highest(const Track& t, std::size_t from, std::size_t count) {
    std::size_t best = from;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = (from + k) % t.Size();
        if (t.db[i] > t.db[best] + kLevelTolerance || (Equal(t.db[i], t.db[best]) && t.Angle(i) < t.Angle(best)))
            best = i;
    }
    return best;
}

// The angle of a track's point holding a lobe's top: refined where it stands above both neighbours.
double TopAngle(const Track& t, std::size_t i) {
    std::optional<std::size_t> before = t.Step(i, -1), after = t.Step(i, 1);
    bool strict =
        before && after && t.db[i] > t.db[*before] + kLevelTolerance && t.db[i] > t.db[*after] + kLevelTolerance;
    return Wrap360(strict ? Refined(t, i) : t.x[i]);
}

struct Lobe {
    double angle = 0, db = 0;
};

// Nulls, lobes and what follows from them, read on `t` (the whole cut, or a vertical cut's front half).
void ReadLobes(const Track& t, std::size_t peak, bool vertical, PatternAnalysis& a) {
    std::vector<Run> nulls;
    for (const Run& run : Extremes(t))
        if (!run.maximum && IsNull(t, run)) nulls.push_back(run);
    if (nulls.empty()) return;
    std::sort(nulls.begin(), nulls.end(), [](const Run& x, const Run& y) { return x.first < y.first; });
    std::size_t k = nulls.size();
    // The null before the peak and the one after it, in track order.
    std::optional<std::size_t> left, right;
    for (std::size_t i = 0; i < k; ++i) {
        if (nulls[i].last < peak) left = i;
        if (nulls[i].first > peak && !right) right = i;
    }
    if (t.circular) {
        if (!left) left = k - 1;
        if (!right) right = 0;
    }
    auto nullAngle = [&](std::size_t i) { return ExtremeAngle(t, nulls[i]); };
    if (left && right) {
        double l = nullAngle(*left), r = nullAngle(*right);
        a.firstNullsDeg = std::make_pair(l, r);
        a.fnbwDeg = *left == *right ? 360.0 : Wrap360(r - l);
    }
    if (vertical && right) {
        a.nullFillDb = t.db[nulls[*right].first];
        a.nullFillPercent = 100 * t.f[nulls[*right].first];
    }

    // The lobes: the points between two neighbouring nulls (or a null and the track's end).
    std::vector<std::pair<std::size_t, std::size_t>> segments; // [first, count]
    std::size_t n = t.Size();
    if (t.circular) {
        for (std::size_t i = 0; i < k; ++i) {
            std::size_t from = (nulls[i].last + 1) % n, to = nulls[(i + 1) % k].first;
            segments.push_back({from, (to + n - from) % n});
        }
    } else {
        std::size_t from = 0;
        for (std::size_t i = 0; i <= k; ++i) {
            std::size_t to = i < k ? nulls[i].first : n;
            segments.push_back({from, to - from});
            if (i < k) from = nulls[i].last + 1;
        }
    }
    // The main lobe's segment, and the side lobes of the others.
    auto holds = [&](const std::pair<std::size_t, std::size_t>& s, std::size_t i) {
        return (i + n - s.first) % n < s.second;
    };
    std::optional<std::size_t> main;
    for (std::size_t s = 0; s < segments.size(); ++s)
        if (holds(segments[s], peak)) main = s;
    if (!main || segments.size() < 2) return;
    std::vector<std::optional<Lobe>> lobes(segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (s == *main || segments[s].second == 0) continue;
        std::size_t top = Highest(t, segments[s].first, segments[s].second);
        lobes[s] = Lobe{TopAngle(t, top), t.db[top]};
        a.sideLobes.push_back({lobes[s]->angle, lobes[s]->db});
    }
    std::sort(a.sideLobes.begin(), a.sideLobes.end(),
              [](const Extreme& x, const Extreme& y) { return x.angle < y.angle; });
    std::size_t m = segments.size();
    std::optional<std::size_t> before = *main > 0 ? std::optional<std::size_t>(*main - 1) : std::nullopt;
    std::optional<std::size_t> after = *main + 1 < m ? std::optional<std::size_t>(*main + 1) : std::nullopt;
    if (t.circular) {
        before = (*main + m - 1) % m;
        after = (*main + 1) % m;
    }
    std::optional<Lobe> first = before ? lobes[*before] : std::nullopt;
    if (after && lobes[*after] && (!first || lobes[*after]->db > first->db + kLevelTolerance)) first = lobes[*after];
    if (first) {
        a.firstSidelobeDb = first->db;
        a.firstSidelobeDeg = first->angle;
    }
    std::optional<Lobe> highest;
    for (const std::optional<Lobe>& lobe : lobes)
        if (lobe && (!highest || lobe->db > highest->db + kLevelTolerance ||
                     (Equal(lobe->db, highest->db) && lobe->angle < highest->angle)))
            highest = lobe;
    if (highest) {
        a.maxSidelobeDb = highest->db;
        a.maxSidelobeDeg = highest->angle;
    }
    if (vertical && !t.circular) {
        // Above the beam: the lobes before the main one (smaller angles, towards the zenith).
        std::optional<double> above;
        for (std::size_t s = 0; s < *main; ++s)
            if (lobes[s] && (!above || lobes[s]->db > *above)) above = lobes[s]->db;
        if (above) a.upperSidelobeSuppressionDb = -*above;
    }
}

std::optional<double> HalfPower(const Track& t, std::size_t peak, std::pair<double, double>* edges) {
    std::optional<double> left = Walk(t, peak, -1, -3.01), right = Walk(t, peak, 1, -3.01);
    if (!left || !right) return std::nullopt;
    if (edges) *edges = {Wrap360(t.x[peak] - *left), Wrap360(t.x[peak] + *right)};
    return *left + *right;
}

} // namespace

double RelativeDb(double field) { return field < 1e-5 ? -100.0 : 20 * std::log10(field); }

CutPoints PointsOfSamples(const CutSamples& samples) {
    CutPoints cut;
    cut.points.reserve(360);
    for (std::size_t d = 0; d < 360; ++d) cut.points.push_back({static_cast<double>(d), samples[d]});
    return cut;
}

std::optional<double> FieldAt(const CutPoints& cut, double angle) {
    const std::vector<CutPoint>& p = cut.points;
    if (p.empty()) return std::nullopt;
    double at = Wrap360(angle);
    if (cut.gap) {
        double span = Wrap360(cut.gap->second - cut.gap->first), into = Wrap360(at - cut.gap->first);
        if (into > 0 && into < span) return std::nullopt;
    }
    auto after = std::lower_bound(p.begin(), p.end(), at, [](const CutPoint& c, double d) { return c.angle < d; });
    if (after != p.end() && after->angle == at) return after->field;
    if (p.size() == 1) return std::nullopt;
    const CutPoint& next = after == p.end() ? p.front() : *after;
    const CutPoint& before = after == p.begin() ? p.back() : *(after - 1);
    double from = before.angle, to = next.angle;
    if (to <= from) to += 360;
    if (at < from) at += 360;
    return before.field + (next.field - before.field) * ((at - from) / (to - from));
}

std::optional<double> HalfPowerWidth(const CutSamples& samples) {
    double max = *std::max_element(samples.begin(), samples.end());
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    Track t = WholeTrack(PointsOfSamples(samples));
    return HalfPower(t, Highest(t, 0, t.Size()), nullptr);
}

std::optional<PatternAnalysis> AnalyzePattern(const CutSamples& samples, bool vertical) {
    return AnalyzeCut(PointsOfSamples(samples), vertical);
}

std::optional<PatternAnalysis> AnalyzeCut(const CutPoints& cut, bool vertical) {
    if (cut.size() < 2) return std::nullopt;
    double max = 0;
    for (const CutPoint& point : cut.points) {
        if (!std::isfinite(point.field)) return std::nullopt;
        max = std::max(max, point.field);
    }
    if (!(max > 0)) return std::nullopt;
    Track t = WholeTrack(cut);
    PatternAnalysis a;
    a.partial = cut.gap.has_value();
    const std::size_t peak = Highest(t, 0, t.Size());
    a.peakDeg = TopAngle(t, peak);

    std::pair<double, double> edges;
    if ((a.hpbwDeg = HalfPower(t, peak, &edges))) a.hpbwEdgesDeg = edges;
    std::optional<double> left10 = Walk(t, peak, -1, -10), right10 = Walk(t, peak, 1, -10);
    if (left10 && right10) a.bw10Deg = *left10 + *right10;

    for (const Run& run : Extremes(t))
        (run.maximum ? a.maxima : a.minima).push_back({ExtremeAngle(t, run), t.db[run.first]});
    auto byAngle = [](const Extreme& x, const Extreme& y) { return x.angle < y.angle; };
    std::sort(a.maxima.begin(), a.maxima.end(), byAngle);
    std::sort(a.minima.begin(), a.minima.end(), byAngle);

    bool front = a.peakDeg > 0 && a.peakDeg < 180;
    if (!vertical) ReadLobes(t, peak, false, a);
    else if (front) {
        Track half = SubTrack(t, 0, 180, peak);
        std::size_t at = 0;
        while (at < half.Size() && half.source[at] != peak) ++at;
        if (at < half.Size()) ReadLobes(half, at, true, a);
    }
    if (vertical && front) a.tiltDeg = a.peakDeg - 90;
    if (!vertical) {
        if (std::optional<double> back = FieldAt(cut, a.peakDeg + 180)) a.frontToBackDb = -RelativeDb(*back / max);
        // The ±30° sector: its two ends and every point inside it.
        std::optional<double> from = FieldAt(cut, a.peakDeg + 150), to = FieldAt(cut, a.peakDeg + 210);
        bool covered = from && to;
        if (covered && cut.gap) {
            double into = Wrap360(cut.gap->first - (a.peakDeg + 150));
            covered = into >= 60; // the gap begins past the sector's end
        }
        if (covered) {
            double highest = std::max(*from, *to);
            for (const CutPoint& point : cut.points)
                if (Wrap360(point.angle - (a.peakDeg + 150)) <= 60) highest = std::max(highest, point.field);
            a.frontToBack30Db = -RelativeDb(highest / max);
        }
    }
    return a;
}

} // namespace zorodod
