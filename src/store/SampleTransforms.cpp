/*
 * Locates the sample nearest an angle on an evenly spaced 360° row. Around that sample it rotates
 * a slot's row, or copies a window out of it, into a target grid. Each transform reports how many
 * samples it wrote, whether the angle was whole, and the centre angle for the caller's notice.
 */
#include "store/SampleTransforms.h"

#include <cmath>

#include "text/NumberForms.h"

namespace zorodod {

int CentreIndex(double angle, int count) {
    // q counts steps of 360/(count−1) degrees; the +1 or +2 below turns it into a 1-based column.
    // For 45.6 on 361 samples, q = 45.6, whole = 45 and the fraction is above .5, giving column
    // 47, which is 46°.
    double q = angle / (360.0 / (count - 1));
    double whole = std::floor(q);
    return static_cast<int>(whole) + (q - whole > 0.5 ? 2 : 1);
}

double CentreAngle(double angle, int count) {
    double degrees = (CentreIndex(angle, count) - 1) * (360.0 / (count - 1));
    // Rounded to the nearest 0.05°, since the step can be fractional.
    return std::round(degrees * 20) / 20;
}

std::string FitNoticeText(double angle) {
    std::string how = angle == std::floor(angle) ? "Ajuste EXATO na radial " : "Ajuste APROXIMADO na radial ";
    return how + PlainNumberText(angle);
}

TransformResult TurnSamples(double angle, int slot, int count, const SampleGrid& source, SampleGrid& target) {
    for (int i = 1; i <= count; ++i) target(slot, i) = 0.0;
    int c = CentreIndex(angle, count);
    int k = 1;
    // Source columns 1 onward fill target columns c to count; the second loop continues the source
    // from count−c+1 into columns 1..c. For 90° on 361 samples, c = 91: target 91 gets source 1
    // and target 1 gets source 271.
    for (int j = c; j <= count; ++j) target(slot, j) = source(slot, k++);
    k = count - c;
    for (int j = 1; j <= c; ++j) target(slot, j) = source(slot, ++k);
    return {count, angle == std::floor(angle), CentreAngle(angle, count)};
}

TransformResult CutWindow(double angle, double lowerSpan, double upperSpan, int slot, int count,
                          const SampleGrid& source, SampleGrid& target, bool renormalise) {
    for (int i = 1; i <= count; ++i) target(slot, i) = 0.0;
    double step = 360.0 / (count - 1);
    int c = CentreIndex(angle, count);
    // For 45° with spans 15 and 45, c = 46, first = 31 and last = 91.
    int first = c - static_cast<int>(std::lround(lowerSpan / step));
    int last = c + static_cast<int>(std::lround(upperSpan / step));
    // Columns 1 and count are the same direction (0° and 360°): a full turn is count - 1 columns.
    auto wrapped = [&](int j) { return j < 1 ? j + (count - 1) : j > count ? j - (count - 1) : j; };
    int k = 0;
    for (int j = first; j <= last; ++j) target(slot, ++k) = source(slot, wrapped(j)).Number();
    if (renormalise) {
        double max = 0;
        for (int i = 1; i <= k; ++i) max = std::max(max, target(slot, i).Number());
        if (max > 0)
            for (int i = 1; i <= k; ++i) target(slot, i) = target(slot, i).Number() / max;
    }
    // Equals the number of columns the copy loop wrote, k.
    int written = 1 + static_cast<int>(std::lround(upperSpan / step)) + static_cast<int>(std::lround(lowerSpan / step));
    return {written, angle == std::floor(angle), CentreAngle(angle, count)};
}

} // namespace zorodod
