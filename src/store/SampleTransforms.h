// Turning a slot's samples and cutting a window out of them: the offset, the magnifier and the
// reader's turn of a vertical NSMA cut share this rule. Nothing here talks to the user: each
// transform says whether the angle fell exactly on a sample, and the caller shows the notice.
#pragma once

#include <string>

#include "store/PatternStore.h"

namespace zorodod {

// The sample index nearest to `angle` on `count` samples over 360°: an exact half goes to the
// lower sample.
int CentreIndex(double angle, int count);

struct TransformResult {
    int count = 0;         // samples written: the turned row, or the window
    bool exactFit = false; // the angle is a whole degree
    double centre = 0;     // the angle of the sample the transform centred on, to 0.05°
};

// The angle of the sample nearest to `angle` (CentreIndex), to 0.05°: what a window around `angle`
// is really centred on. 45.6 on 361 samples -> 46; 45.5 -> 45.
double CentreAngle(double angle, int count);

// target(slot, θ) = source(slot, θ − angle) for the samples 1..count.
// TurnSamples(90, …) on 361 samples: what was at 0° is now at 90° (exact fit).
TransformResult TurnSamples(double angle, int slot, int count, const SampleGrid& source, SampleGrid& target);

// target(slot, 1..) = the window from `lowerSpan` degrees before to `upperSpan` degrees after the
// sample nearest the angle, the rest of 1..count set to 0; the window wraps around 0°/360°. With
// `renormalise` the window is divided by its own maximum (a window without one stays as it is).
// The magnifier at 45° with spans 15 and 45 on 361 samples writes the 61 samples of 30°..90°; at
// 14.4° those of 359°, 0°, 1° … 59°.
TransformResult CutWindow(double angle, double lowerSpan, double upperSpan, int slot, int count,
                          const SampleGrid& source, SampleGrid& target, bool renormalise = false);

// The fit notice's text: "Ajuste EXATO na radial 90" for a whole angle, "Ajuste APROXIMADO na
// radial 45.6" otherwise.
std::string FitNoticeText(double angle);

} // namespace zorodod
