// What every writer of a planner's format shares: the cut relative to its maximum, dB with the
// floor of -100 dB said once, the fields a format could not fill, and the figures a header gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/PatternFile.h"

namespace zorodod::writing {

inline constexpr double kFloorDb = -100.0; // a field of 0 is written as -100 dB (field 0.00001)

// A cut divided by its maximum over 0..359; nothing when it has no positive level.
std::optional<Cut> Relative(const Cut& cut);

class Writer {
public:
    // dB relative to the maximum, floored at -100 dB (said once).
    double Db(double field);
    std::string DbText(double field);
    std::string AttenuationText(double field);
    std::string FieldText(double field);
    void Missing(const std::string& what) { missing_.push_back(what); }
    std::vector<std::string> Notices(PatternFormat format) const;

private:
    bool floored_ = false;
    std::vector<std::string> missing_;
};

// The whole degree of the first maximum, 0..359.
int Peak(const Cut& relative);
double LevelDb(const Cut& relative, int degree);
// The half-power width, as the analysis walks it; nothing for a cut that never falls that far.
std::optional<double> HalfPowerWidth(const Cut& relative);
std::string OneDecimal(std::optional<double> value);
// A format that holds both planes, written with one of them missing: "MSI/Planet pede os dois
// planos: o corte vertical foi escrito plano (0 dB)".
std::string FlatPlaneNotice(PatternFormat format, bool horizontalMissing);
// CR LF lines, Windows-1252 when every character fits.
std::string Join(const std::vector<std::string>& lines);
// The program's vertical angle p of an elevation e (positive below the horizon, the front horizon
// at p = 90).
double VerticalAt(const Cut& relative, int elevation);

} // namespace zorodod::writing
