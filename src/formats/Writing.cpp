/*
 * Helpers every format writer uses. Relative scales a cut to its maximum. Writer turns fields into
 * dB text, remembers whether any level reached the -100 dB floor and which fields were missing,
 * and Notices reports both once. The remaining functions read figures from a relative cut by whole
 * degree.
 */
#include "formats/Writing.h"

#include <algorithm>
#include <cmath>

#include "formats/Registry.h"
#include "pattern/PatternAnalysis.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod::writing {

std::optional<Cut> Relative(const Cut& cut) {
    // The maximum is taken over 0..359, but all 361 entries (0..360) are divided. A zero, negative
    // or NaN maximum gives nothing; negative levels become 0. For example, a maximum of 2 turns 1
    // into 0.5.
    double max = *std::max_element(cut.begin(), cut.begin() + 360);
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    Cut relative{};
    for (std::size_t d = 0; d <= 360; ++d) relative[d] = std::max(0.0, cut[d] / max);
    return relative;
}

double Writer::Db(double field) {
    // A field of 0.5 gives -6.02 dB; 1e-6 gives -120, which is raised to -100 and marks the floor
    // as used.
    double db = field > 0 ? 20 * std::log10(field) : kFloorDb;
    if (db < kFloorDb) db = kFloorDb;
    if (db == kFloorDb) floored_ = true;
    return db;
}

std::string Writer::DbText(double field) { return FormatMask(Db(field), "0.00"); }
std::string Writer::AttenuationText(double field) { return FormatMask(-Db(field), "0.00"); }
std::string Writer::FieldText(double field) {
    // A field at or below 0 is written as 10^(-100/20) = 0.00001 instead.
    return FormatMask(std::max(field, field > 0 ? 0.0 : std::pow(10.0, kFloorDb / 20)), "0.0000");
}

std::vector<std::string> Writer::Notices(PatternFormat format) const {
    std::vector<std::string> notices;
    if (!missing_.empty()) {
        std::string list;
        // Names appear in the order Missing was called.
        for (const auto& m : missing_) list += (list.empty() ? "" : ", ") + m;
        notices.push_back(std::string(PatternFormatName(format)) + ": sem " + list + " (campos deixados de fora)");
    }
    if (floored_) notices.push_back("níveis abaixo de -100 dB escritos como -100 dB");
    return notices;
}

int Peak(const Cut& relative) {
    return static_cast<int>(std::max_element(relative.begin(), relative.begin() + 360) - relative.begin());
}

double LevelDb(const Cut& relative, int degree) {
    // Degrees wrap both ways: -10 reads 350 and 370 reads 10.
    double f = relative[static_cast<std::size_t>(((degree % 360) + 360) % 360)];
    return f > 0 ? std::max(20 * std::log10(f), kFloorDb) : kFloorDb;
}

std::optional<double> HalfPowerWidth(const Cut& relative) {
    CutSamples samples{};
    std::copy(relative.begin(), relative.begin() + 360, samples.begin());
    return zorodod::HalfPowerWidth(samples);
}

std::string FlatPlaneNotice(PatternFormat format, bool horizontalMissing) {
    std::string notice = PatternFormatName(format);
    notice += " pede os dois planos: o corte ";
    notice += horizontalMissing ? "horizontal" : "vertical";
    notice += " foi escrito plano (0 dB)";
    return notice;
}

std::string OneDecimal(std::optional<double> value) { return value ? FormatMask(*value, "0.0") : std::string(); }

std::string Join(const std::vector<std::string>& lines) { return EncodeForFile(JoinLines(lines, LineEnding::CrLf)); }

double VerticalAt(const Cut& relative, int elevation) {
    // Elevation 0 reads index 90, -90 reads 0, and 270 wraps to 0.
    return relative[static_cast<std::size_t>(((90 + elevation) % 360 + 360) % 360)];
}

} // namespace zorodod::writing
