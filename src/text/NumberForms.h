// Number forms shared by every surface, file writer and text box of the program.
// All of them are independent of the process locale: "." is always the decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorodod {

// The general printed form: at most 15 significant digits, trailing zeros trimmed, exponent form
// ("1E-05") when the decimal exponent is below -4 or at least 15, no zero before the point
// (".5", "-.5") and a blank in place of the sign of a non-negative number (" 2", " .5").
std::string GeneralForm(double value);
// The same, appended to `text`.
void AppendGeneralForm(std::string& text, double value);

// The same digits without the sign blank and with the zero before the point kept ("0.5", "-0.5",
// "90"): how a number reads when it is joined to a message text.
std::string PlainNumberText(double value);

// A digit-placeholder mask such as "000", "0.00", "##0.0" or "#.00": "0" always writes a digit,
// "#" only a significant one, the count of placeholders after "." gives the decimals. Rounding is
// half away from zero on the number's shortest round-trip decimal form (2.675 -> "2.68"). A "-"
// stands before a negative result, none when the result rounds to zero.
std::string FormatMask(double value, std::string_view mask);

// The longest leading number of a text: blanks and tabs skipped, optional sign, digits, optional
// "." and digits, optional exponent (E or e, optional sign, digits). 0 when the text starts with no
// number. A magnitude too large for a double gives +/-infinity; callers that store a value check it.
double ParseLeadingNumber(std::string_view text);

// A text that is one finite number and nothing else ("10", "-1.5", "2e3"; "." as the point), or
// nothing: what the typed boxes and the options of the analysis take.
std::optional<double> ParseWholeNumber(std::string_view text);

// What a person types into a box that holds one number: blanks around it, "." or "," as the
// decimal mark ("8,5" is 8.5; "1,234.5" and "1,2,3" are no number), nothing else. Every number box
// of every window reads through it.
std::optional<double> ReadTypedNumber(std::string_view typed);

// A typed number with an optional unit after it ("10kW", "8.5 dBd", "98.1 MHz", "4°"): blanks
// around each, any case in the unit, an optional "+"; `units` in lower case, longer before shorter
// ("kw" before "w"). The number, the unit's index (units.size() when there is none) and the
// number's text as written ("8.50"); nothing when what is left is not one finite number.
struct NumberWithUnit {
    double value = 0;
    std::size_t unit = 0;
    std::string_view text;
};
std::optional<NumberWithUnit> ParseNumberWithUnit(std::string_view typed, const std::vector<std::string_view>& units);

} // namespace zorodod
