// Turning a slot's samples and cutting a window out of them: the magnifier, the offset, and the
// reader's turn of a vertical NSMA cut share this rule.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// The sample index nearest to `angle` on `count` samples over 360°: an exact half goes to the
// lower sample.
int CentreIndex(double angle, int count);

// The fit notice: "Ajuste EXATO na radial 90" for a whole angle, "Ajuste APROXIMADO na radial 45.6"
// otherwise, titled `title`.
void ShowFitNotice(Platform& platform, const std::string& title, double angle);

// Mode "offset": target(slot, θ) = source(slot, θ - angle) for the samples 1..count, with the
// "Função OffSet" notice.
// Mode "lupa": target(slot, 1..) = the window from `lowerSpan` degrees before to `upperSpan` degrees
// after the angle, the rest of 1..count set to 0, with the "Função Lupa" notice. When
// `renormalise` is set the window is divided by its own maximum (a window without one stays as it
// is). Returns the number of samples in the window (the offset returns `count`).
int TransformSamples(Platform& platform, double angle, const std::string& mode, double lowerSpan, double upperSpan,
                     int slot, int count, const SampleGrid& source, SampleGrid& target, bool renormalise = false);

} // namespace zorodod
