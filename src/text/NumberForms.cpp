#include "text/NumberForms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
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

namespace {

// The fifteen-digit form of a magnitude in [1E-05, 1E+15) from its shortest form, which is cheaper
// than rounding the exact value: the shortest form lies within half a unit of the last binary place
// of the exact value, and a 15-digit rounding step is wider than that, so both round to the same
// 15 digits unless the shortest form ends exactly on the half ("…5" as its 16th digit; a 17th
// digit says no half-way number of 16 digits was near enough to be chosen). Nothing there, or when
// rounding carries to another form: false, and the exact rounding decides.
bool FifteenDigitsFromShortest(double magnitude, char* out, char*& end) {
    std::array<char, 32> sci{};
    auto [stop, ec] = std::to_chars(sci.data(), sci.data() + sci.size(), magnitude, std::chars_format::scientific);
    // "d[.ddd]e±XX": two exponent digits in the range this is asked for.
    if (ec != std::errc() || stop - sci.data() < 5 || stop[-4] != 'e') return false;
    const char* e = stop - 4;
    int exponent = (e[2] - '0') * 10 + (e[3] - '0');
    if (e[1] == '-') exponent = -exponent;
    std::array<char, 24> digits{};
    digits[0] = sci[0];
    int count = 1;
    if (e - sci.data() > 2) {
        auto more = static_cast<std::size_t>(e - (sci.data() + 2));
        if (more > 16) return false;
        std::memcpy(digits.data() + 1, sci.data() + 2, more);
        count += static_cast<int>(more);
    }
    if (count > 15) {
        char next = digits[15];
        if (count == 16 && next == '5') return false;
        count = 15;
        if (next >= '5') {
            int i = 14;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) return false; // 9.99…→10: another exponent
            ++digits[static_cast<std::size_t>(i)];
        }
        while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
    }
    if (exponent < -4 || exponent >= 15) return false;
    char* o = out;
    auto put = [&o](const char* from, int n) {
        std::memcpy(o, from, static_cast<std::size_t>(n));
        o += n;
    };
    auto zeros = [&o](int n) {
        std::memset(o, '0', static_cast<std::size_t>(n));
        o += n;
    };
    if (exponent < 0) {
        *o++ = '.';
        zeros(-exponent - 1);
        put(digits.data(), count);
    } else if (count <= exponent + 1) {
        put(digits.data(), count);
        zeros(exponent + 1 - count);
    } else {
        put(digits.data(), exponent + 1);
        *o++ = '.';
        put(digits.data() + exponent + 1, count - exponent - 1);
    }
    end = o;
    return true;
}

// The general form written into `buffer`, as a view of it.
std::string_view GeneralFormIn(std::array<char, 64>& buffer, double value) {
    // A whole number of at most 15 digits is its digits under %.15G too: printed without the
    // detour through floating-point formatting (the common case: angles, counts).
    if (value > -1e15 && value < 1e15 && value == std::trunc(value)) {
        buffer[0] = value < 0 ? '-' : ' ';
        auto magnitude = static_cast<long long>(std::fabs(value));
        auto end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), magnitude).ptr;
        return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
    }
    if (!std::isfinite(value)) {
        if (std::isnan(value)) return " NaN";
        return value > 0 ? " Inf" : "-Inf";
    }
    // %.15G of the magnitude, written in place after room for the sign; no zero before the point.
    char* first = buffer.data() + 1;
    char* end = nullptr;
    if (std::fabs(value) < 1e-5 || std::fabs(value) >= 1e15 ||
        !FifteenDigitsFromShortest(std::fabs(value), first, end)) {
        auto [stop, ec] =
            std::to_chars(first, buffer.data() + buffer.size(), std::fabs(value), std::chars_format::general, 15);
        if (ec != std::errc()) return " 0";
        end = stop;
        for (char* c = first; c != end; ++c)
            if (*c == 'e') *c = 'E';
        if (end - first > 1 && first[0] == '0' && first[1] == '.') ++first;
    }
    *--first = value < 0 ? '-' : ' ';
    return {first, static_cast<std::size_t>(end - first)};
}

} // namespace

std::string GeneralForm(double value) {
    std::array<char, 64> buffer;
    return std::string(GeneralFormIn(buffer, value));
}

void AppendGeneralForm(std::string& text, double value) {
    std::array<char, 64> buffer;
    text += GeneralFormIn(buffer, value);
}

namespace {

// A mask's text of `all`, the digits of the rounded magnitude with exactly `decimals` places: the
// integer digits without leading zeros but at least `minIntegerDigits` of them, the point and the
// places when the mask has a point, a minus for a negative value that did not round to zero.
std::string MaskText(const std::string& all, std::size_t decimals, std::size_t minIntegerDigits, bool hasPoint,
                     bool negative) {
    std::size_t integerCount = all.size() - decimals;
    std::size_t firstSignificant = 0;
    while (firstSignificant < integerCount && all[firstSignificant] == '0') ++firstSignificant;
    std::size_t significantCount = integerCount - firstSignificant;
    bool isZero = all.find_first_not_of('0') == std::string::npos;
    std::string result;
    result.reserve(all.size() + minIntegerDigits + 2);
    if (negative && !isZero) result += '-';
    if (significantCount < minIntegerDigits) result.append(minIntegerDigits - significantCount, '0');
    result.append(all, firstSignificant, significantCount);
    if (hasPoint) {
        result += '.';
        result.append(all, integerCount, decimals);
    }
    return result;
}

} // namespace

std::string FormatMask(double value, std::string_view mask) {
    if (!std::isfinite(value)) return PlainNumberText(value);

    std::size_t point = mask.find('.');
    std::string_view integerMask = mask.substr(0, point);
    std::size_t decimals = point == std::string_view::npos ? 0 : mask.size() - point - 1;
    std::size_t minIntegerDigits = 0;
    for (char c : integerMask)
        if (c == '0') ++minIntegerDigits;
    bool hasPoint = point != std::string_view::npos;

    double magnitude = std::fabs(value);
    // The common case in plain arithmetic: the magnitude in units of the last place, rounded half
    // up, is the rounding of the exact value (the product is off by far less than the margin kept
    // here); that agrees with the rounding of the shortest form unless the value lies within a hair
    // of a half, where the digits below decide.
    if (magnitude < 1e6 && decimals <= 6) {
        static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
        double units = magnitude * kScale[decimals];
        double whole = std::floor(units);
        if (std::fabs(units - whole - 0.5) > 1e-3) {
            auto rounded = static_cast<unsigned long long>(whole) + (units - whole > 0.5 ? 1 : 0);
            std::array<char, 24> digits{};
            char* end = std::to_chars(digits.data(), digits.data() + digits.size(), rounded).ptr;
            auto count = static_cast<std::size_t>(end - digits.data());
            // Zeros before the digits fill the places: 5 at three places is "0.005".
            std::string all(count <= decimals ? decimals + 1 - count : 0, '0');
            all.append(digits.data(), count);
            return MaskText(all, decimals, minIntegerDigits, hasPoint, value < 0);
        }
    }

    // Near a half, or beyond the plain arithmetic: the shortest round-trip decimal form in fixed
    // notation, then decimal rounding on its digits.
    std::array<char, 400> buffer; // to_chars writes what is read
    auto [stop, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed);
    std::string_view shortest = ec == std::errc() ? std::string_view(buffer.data(), stop - buffer.data()) : "0";
    std::size_t dot = shortest.find('.');
    std::string_view intDigits = shortest.substr(0, dot);
    std::string_view fracDigits = dot == std::string_view::npos ? std::string_view() : shortest.substr(dot + 1);

    // Every digit kept, integer part then exactly `decimals` places, rounded half up.
    std::string all;
    all.reserve(intDigits.size() + decimals + 1);
    all.append(intDigits);
    all.append(fracDigits.substr(0, decimals));
    if (fracDigits.size() < decimals) all.append(decimals - fracDigits.size(), '0');
    if (fracDigits.size() > decimals && fracDigits[decimals] >= '5') {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) all.insert(all.begin(), '1');
        else ++all[i - 1];
    }
    return MaskText(all, decimals, minIntegerDigits, hasPoint, value < 0);
}

std::optional<double> ParseWholeNumber(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ReadTypedNumber(std::string_view typed) {
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
    std::string text(typed);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        if (text.find(',', comma + 1) != std::string::npos || text.find('.') != std::string::npos) return std::nullopt;
        text[comma] = '.';
    }
    return ParseWholeNumber(text);
}

std::optional<NumberWithUnit> ParseNumberWithUnit(std::string_view typed, const std::vector<std::string_view>& units) {
    auto trimmed = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text;
    };
    auto endsWith = [](std::string_view text, std::string_view lowerUnit) {
        if (text.size() < lowerUnit.size()) return false;
        std::string_view tail = text.substr(text.size() - lowerUnit.size());
        for (std::size_t i = 0; i < tail.size(); ++i)
            if ((tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i]) != lowerUnit[i])
                return false;
        return true;
    };
    std::string_view text = trimmed(typed);
    NumberWithUnit parsed;
    parsed.unit = units.size();
    std::size_t k = 0;
    for (std::string_view unit : units) {
        if (endsWith(text, unit)) {
            text.remove_suffix(unit.size());
            parsed.unit = k;
            break;
        }
        ++k;
    }
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::optional<double> value = ParseWholeNumber(text);
    if (!value) return std::nullopt;
    parsed.value = *value;
    parsed.text = text;
    return parsed;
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
    if (i == mantissaEnd) {
        // Plain decimals of up to 15 digits and 22 places: the digits as a whole number are
        // exact in a double, so are the powers of ten, and one division rounds correctly, the
        // same double the general conversion gives.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (digitCount <= 15) {
            long long whole = 0;
            int places = -1;
            for (std::size_t k = mantissaStart; k < mantissaEnd; ++k) {
                if (text[k] == '.') places = 0;
                else {
                    whole = whole * 10 + (text[k] - '0');
                    if (places >= 0) ++places;
                }
            }
            double result = static_cast<double>(whole) / kPowers[places < 0 ? 0 : places];
            return negative ? -result : result;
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
