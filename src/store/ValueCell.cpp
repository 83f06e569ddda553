/*
 * Reads a cell as a number or as text whichever it holds: text converts through its leading
 * number, a number through plain number text, empty as 0 or "".
 */
#include "store/ValueCell.h"

#include "text/NumberForms.h"

namespace zorodod {

double ValueCell::Number() const {
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const std::string* s = std::get_if<std::string>(&value)) return ParseLeadingNumber(*s);
    return 0.0;
}

std::string ValueCell::Text() const {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const double* d = std::get_if<double>(&value)) return PlainNumberText(*d);
    return {};
}

} // namespace zorodod
