/*
 * Reads a typed gain through the shared number-with-unit parser: unit index 1 gives dBi, any other
 * dBd.
 */
#include "pattern/Gain.h"

#include "text/NumberForms.h"

namespace zorodod {

std::optional<Gain> ReadGain(std::string_view typed) {
    std::optional<NumberWithUnit> parsed = ParseNumberWithUnit(typed, {"dbd", "dbi"});
    if (!parsed) return std::nullopt;
    return Gain{parsed->value, parsed->unit == 1 ? GainUnit::Dbi : GainUnit::Dbd, std::string(parsed->text)};
}

} // namespace zorodod
