// A gain with its unit, read one way for every command, window and file: "8.5dBd", "8.5 dBd",
// "10.65dBi"; a bare number is dBd, as the program's own files write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorodod {

// A half-wave dipole's gain over the isotropic radiator: dBi = dBd + 2.15.
inline constexpr double kDbiOverDbd = 2.15;

enum class GainUnit { Dbd, Dbi };

struct Gain {
    double value = 0;
    GainUnit unit = GainUnit::Dbd;
    std::string text; // the number as written ("8.50")
    double Dbd() const { return unit == GainUnit::Dbd ? value : value - kDbiOverDbd; }
    double Dbi() const { return unit == GainUnit::Dbi ? value : value + kDbiOverDbd; }
};

// A typed gain: a finite number, blanks around it, then optionally "dBd" or "dBi" in any case,
// with or without a blank before it ("8.5", "8.5dBd", " 10.65 DBI "); nothing for anything else
// ("8.5dBx", "dBd", "1e400").
std::optional<Gain> ReadGain(std::string_view typed);

} // namespace zorodod
