#include "text/NumberForms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zorodod {

namespace {

// ".5" as from_chars reads it: "0.5".
std::string WithLeadingZero(std::string_view digits) {
    std::string number;
    number.reserve(digits.size() + 1);
    if (!digits.empty() && digits.front() == '.') number.push_back('0');
    number.append(digits);
    return number;
}

// %.15G of C, without the locale: to_chars honours no LC_NUMERIC.
std::string Significant15(double value) {
    if (value == 0.0) return "0"; // also -0: no negative zero is ever printed
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string text(buffer.data(), end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

} // namespace

std::string PlainNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    return Significant15(value);
}

std::string GeneralForm(double value) {
    std::string text = PlainNumberText(value);
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (negative ? "-" : " ") + digits;
}

std::string FormatMask(double value, std::string_view mask) {
    if (!std::isfinite(value)) return PlainNumberText(value);

    std::size_t point = mask.find('.');
    std::string_view integerMask = mask.substr(0, point);
    std::size_t decimals = point == std::string_view::npos ? 0 : mask.size() - point - 1;
    std::size_t minIntegerDigits = 0;
    for (char c : integerMask)
        if (c == '0') ++minIntegerDigits;

    // Shortest round-trip decimal form in fixed notation, then decimal rounding on its digits.
    std::array<char, 400> buffer{};
    double magnitude = std::fabs(value);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed);
    std::string shortest = ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    std::size_t dot = shortest.find('.');
    std::string intDigits = shortest.substr(0, dot);
    std::string fracDigits = dot == std::string::npos ? std::string() : shortest.substr(dot + 1);

    bool roundUp = fracDigits.size() > decimals && fracDigits[decimals] >= '5';
    if (fracDigits.size() < decimals) fracDigits.append(decimals - fracDigits.size(), '0');
    fracDigits.resize(decimals);
    std::string all = intDigits + fracDigits;
    if (roundUp) {
        std::size_t i = all.size();
        while (i > 0) {
            --i;
            if (all[i] == '9') {
                all[i] = '0';
                if (i == 0) {
                    all.insert(all.begin(), '1');
                    break;
                }
            } else {
                ++all[i];
                break;
            }
        }
    }
    intDigits = all.substr(0, all.size() - decimals);
    fracDigits = all.substr(all.size() - decimals);

    std::size_t firstSignificant = intDigits.find_first_not_of('0');
    intDigits = firstSignificant == std::string::npos ? std::string() : intDigits.substr(firstSignificant);
    if (intDigits.size() < minIntegerDigits) intDigits.insert(0, minIntegerDigits - intDigits.size(), '0');

    bool isZero = all.find_first_not_of('0') == std::string::npos;
    std::string result = (value < 0 && !isZero) ? "-" : "";
    result += intDigits;
    if (point != std::string_view::npos) result += "." + fracDigits;
    return result;
}

double ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t mantissaStart = i;
    std::size_t digitCount = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digitCount;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digitCount;
    }
    if (digitCount == 0) return 0.0;
    std::size_t mantissaEnd = i;
    int exponent = 0;
    bool exponentOverflow = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            long long e = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                if (e < 100000) e = e * 10 + (text[j] - '0');
                else exponentOverflow = true;
                ++j;
            }
            exponent = static_cast<int>(expNegative ? -e : e);
            if (exponentOverflow && expNegative) exponent = -100000;
            if (exponentOverflow && !expNegative) exponent = 100000;
            i = j;
        }
    }
    std::string number = WithLeadingZero(text.substr(mantissaStart, i - mantissaStart));
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (ec == std::errc::result_out_of_range) {
        double mantissa = 0.0;
        std::string mantissaText = WithLeadingZero(text.substr(mantissaStart, mantissaEnd - mantissaStart));
        auto m = std::from_chars(mantissaText.data(), mantissaText.data() + mantissaText.size(), mantissa);
        bool mantissaHuge = m.ec == std::errc::result_out_of_range;
        if (mantissa == 0.0 && !mantissaHuge) result = 0.0;
        else result = (exponent > 0 || mantissaHuge) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        result = 0.0;
    }
    return negative ? -result : result;
}

} // namespace zorodod
