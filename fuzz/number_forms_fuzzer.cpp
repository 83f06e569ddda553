// The number forms on any bytes: the leading-number parse never fails, short plain decimals give the
// correctly rounded double of the general conversion, and a double written in the general form or
// through a mask reads back as the number it was written from.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/NumberForms.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Digits with at most one point, nothing else: what from_chars reads whole.
bool PlainDecimal(std::string_view text) {
    if (text.empty() || text.size() > 40) return false;
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.') ++points;
        else if (c >= '0' && c <= '9') ++digits;
        else return false;
    }
    return points <= 1 && digits > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double parsed = zorodod::ParseLeadingNumber(text);
    if (PlainDecimal(text)) {
        std::string plain = (text[0] == '.' ? "0" : "") + std::string(text);
        double expected = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        Check(parsed == expected);
    }
    if (size >= 8) {
        double x;
        std::memcpy(&x, data, 8);
        // Up to 1e300: fifteen significant digits of a double next to the largest one round up past it.
        if (std::isfinite(x) && std::fabs(x) < 1e300) {
            // Fifteen significant digits: the form read back is within their rounding, and writing
            // that number again gives the same text.
            std::string general = zorodod::GeneralForm(x);
            double back = zorodod::ParseLeadingNumber(general);
            Check(std::fabs(back - x) <= 1e-14 * std::fabs(x) + 1e-300);
            Check(zorodod::GeneralForm(back) == general);
            if (std::fabs(x) < 1e9) {
                std::string masked = zorodod::FormatMask(x, "0.000");
                Check(std::fabs(zorodod::ParseLeadingNumber(masked) - x) <= 0.0005 + 1e-9 * std::fabs(x));
            }
        }
    }
    return 0;
}
