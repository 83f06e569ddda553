#include "store/SampleTransforms.h"

#include <cmath>

#include "text/NumberForms.h"

namespace zorodod {

int CentreIndex(double angle, int count) {
    double q = angle / (360.0 / (count - 1));
    double whole = std::floor(q);
    return static_cast<int>(whole) + (q - whole > 0.5 ? 2 : 1);
}

void ShowFitNotice(Platform& platform, const std::string& title, double angle) {
    std::string how = angle == std::floor(angle) ? "Ajuste EXATO na radial " : "Ajuste APROXIMADO na radial ";
    platform.MessageBox(how + PlainNumberText(angle), title, MessageIcon::None);
}

int TransformSamples(Platform& platform, double angle, const std::string& mode, double lowerSpan, double upperSpan,
                     int slot, int count, const SampleGrid& source, SampleGrid& target, bool renormalise) {
    for (int i = 1; i <= count; ++i) target(slot, i) = 0.0;
    double step = 360.0 / (count - 1);
    bool lupa = mode == "lupa";
    ShowFitNotice(platform, lupa ? "Função Lupa" : "Função OffSet", angle);
    int c = CentreIndex(angle, count);
    if (!lupa) {
        int k = 1;
        for (int j = c; j <= count; ++j) target(slot, j) = source(slot, k++);
        k = count - c;
        for (int j = 1; j <= c; ++j) target(slot, j) = source(slot, ++k);
        return count;
    }
    int first = c - static_cast<int>(std::lround(lowerSpan / step));
    int last = c + static_cast<int>(std::lround(upperSpan / step));
    int k = 0;
    for (int j = first; j <= last; ++j) target(slot, ++k) = source(slot, j).Number();
    if (renormalise) {
        double max = 0;
        for (int i = 1; i <= k; ++i) max = std::max(max, target(slot, i).Number());
        if (max > 0)
            for (int i = 1; i <= k; ++i) target(slot, i) = target(slot, i).Number() / max;
    }
    return 1 + static_cast<int>(std::lround(upperSpan / step)) + static_cast<int>(std::lround(lowerSpan / step));
}

} // namespace zorodod
