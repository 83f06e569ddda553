/*
 * Checks the number text forms the program reads and writes. GeneralForm gives fifteen significant
 * digits with a sign column and no zero before the point. PlainNumberText gives the bare number.
 * FormatMask fills digit-placeholder masks, rounding the shortest decimal form half up.
 * ParseLeadingNumber reads the longest number at the start of a text. Tables pin exact strings,
 * and randomized runs with fixed seeds are judged against references built on snprintf, to_chars
 * and from_chars. Each run stops after five mismatches so one fault does not flood the log. A last
 * test shows none of the forms follows the process's LC_NUMERIC.
 */
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

#include "text/NumberForms.h"

using namespace zorodod;

// Every expected text opens with the sign column: a space for zero or positive, '-' for negative.
// Negative zero still gets the space, as the " 0" case shows.
TEST(GeneralForm, WritesTheFifteenDigitFormWithoutLeadingZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5, " .5"},
        {-0.5, "-.5"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {90, " 90"},
        {-180, "-180"},
        {1e-05, " 1E-05"},
        {7.94328234724281E-05, " 7.94328234724281E-05"},
        {0.000794328234724281, " .000794328234724281"},
        {0.707945784384138, " .707945784384138"},
        {std::pow(10.0, -3.0 / 20.0), " .707945784384138"}, // 16 digits cut to 15
        {123456789012345.0, " 123456789012345"},
        {1234567890123456.0, " 1.23456789012346E+15"},
        {-2.5e-7, "-2.5E-07"},
        {1.0 / 3.0, " .333333333333333"},
    };
    // The value is streamed after a failure so the log names the case that failed.
    for (const auto& c : cases) EXPECT_EQ(GeneralForm(c.value), c.text) << c.value;
}

// The form is made from the shortest digits where that is safe; C's %.15G of the exact value is the
// judge, on magnitudes across the fixed form and beyond, on numbers whose shortest form ends on a
// half at the 16th digit, and on neighbours of the powers of ten (where rounding carries).
TEST(GeneralForm, AgreesWithTheFifteenDigitRoundingOfTheExactValue) {
    // The reference is %.15G of the magnitude, then the leading "0" before a point is cut, then
    // the sign column is put back. Example: -0.5 gives "0.5", then ".5", then "-.5".
    auto reference = [](double value) {
        std::array<char, 64> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.15G", std::fabs(value));
        std::string text = buffer.data();
        // The size check keeps a lone "0" whole, so 0.0 stays " 0".
        if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
        return (value < 0 ? "-" : " ") + text;
    };
    // A fixed seed replays the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(24);
    int differing = 0;
    for (int i = 0; i < 300000 && differing < 5; ++i) {
        double value = 0;
        switch (i % 4) {
        // Log-uniform from 1e-7 to 1e17 crosses both places where %G leaves fixed notation:
        // exponents below -4 and from 15 up.
        case 0: value = std::pow(10.0, std::uniform_real_distribution<>(-7, 17)(random)); break;
        // Powers of ten in steps of 1/200 of a decade, down to 1e-20.
        case 1: value = std::pow(10.0, -std::uniform_int_distribution<>(0, 4000)(random) / 200.0); break;
        case 2: {
            // Fifteen random digits followed by a 5, scaled down by 10^1 to 10^20. Their sixteenth
            // significant digit is therefore a half, which is exactly where 15-digit rounding must
            // decide.
            long long digits = std::uniform_int_distribution<long long>(100000000000000LL, 999999999999999LL)(random);
            value =
                static_cast<double>(digits * 10 + 5) / std::pow(10.0, std::uniform_int_distribution<>(1, 20)(random));
            break;
        }
        default:
            // Most of these are the double just below a power of ten (toward 0.0). Every eighth is
            // the double just above it (toward 1e300), where rounding carries into a new digit or
            // does not.
            value =
                std::nextafter(std::pow(10.0, std::uniform_int_distribution<>(-6, 16)(random)), i % 8 ? 0.0 : 1e300);
        }
        // Odd i is negated, so the sign column is exercised on both signs.
        if (i % 2) value = -value;
        std::string expected = reference(value);
        if (GeneralForm(value) != expected) {
            ++differing;
            ADD_FAILURE() << std::setprecision(17) << value << ": " << GeneralForm(value) << " instead of " << expected;
        }
    }
    // Fixed carries: 9.999999999999998 rounds at fifteen digits to 10.0000000000000, which shows
    // as " 10". Likewise 999999999999999.9 becomes 1E+15.
    EXPECT_EQ(GeneralForm(9.999999999999998), " 10");
    EXPECT_EQ(GeneralForm(-0.09999999999999999), "-.1");
    EXPECT_EQ(GeneralForm(9.999999999999999e-05), " .0001");
    EXPECT_EQ(GeneralForm(999999999999999.9), " 1E+15");
}

// Unlike GeneralForm, there is no sign column, and the zero before the point stays.
TEST(PlainNumberText, KeepsTheZeroAndDropsTheSignBlank) {
    EXPECT_EQ(PlainNumberText(90), "90");
    EXPECT_EQ(PlainNumberText(0.5), "0.5");
    EXPECT_EQ(PlainNumberText(-12.25), "-12.25");
}

// A '0' always writes a digit and a '#' only a nonzero one, so 0 with "#.0" gives ".0". The '-'
// appears only when the rounded digits are not all zero (-0.001 gives "0.00"). A carry may add
// integer digits beyond the mask: 9.995 gives "10.00" and 1234.5 with "00" gives "1235".
TEST(FormatMask, FollowsTheDigitPlaceholders) {
    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        {5, "000", "005"},
        {-1, "00", "-01"},
        {-0.5, "#.00", "-.50"},
        {0.5, "0.00", "0.50"},
        {1, "0.000", "1.000"},
        {0.707945784384138, "0.000", "0.708"},
        {2.675, "0.00", "2.68"}, // 2.675 is 2.67499999... in binary; the decimal form rounds up
        {-0.001, "0.00", "0.00"},
        {-0.004, "#0.0", "0.0"},
        {0.05, "00.0", "00.1"},
        {-3.25, "##0.0", "-3.3"},
        {-98.94, "##0.00", "-98.94"},
        {0, "#.0", ".0"},
        {0.25, "#.0", ".3"},
        {12.349, "#0.00", "12.35"},
        {359.95, "##0.0", "360.0"},
        {9.995, "0.00", "10.00"},
        {1234.5, "00", "1235"},
        {0.0005, "0.000", "0.001"},
    };
    // Value and mask are both streamed so a failing line names its case.
    for (const auto& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// The masks round the shortest decimal form half up, whatever shortcut is taken: judged against
// that rule written out plainly, on values across the places, on exact halves at every scale and
// on numbers of every size.
TEST(FormatMask, RoundsTheShortestFormHalfUp) {
    // The reference works on digits. to_chars in fixed form with no precision gives the shortest
    // digits of the magnitude. It keeps `decimals` fraction digits, padded with zeros, and rounds
    // up when the next digit is '5' or more, carrying through nines. Example: 9.995 with two
    // decimals keeps "999", sees '5' and becomes "1000", which prints as "10.00".
    auto reference = [](double value, int decimals) {
        std::array<char, 400> buffer{};
        auto end =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed).ptr;
        std::string text(buffer.data(), end);
        std::size_t dot = text.find('.');
        std::string integer = text.substr(0, dot);
        std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
        std::string digits = integer + (fraction + std::string(static_cast<std::size_t>(decimals), '0'))
                                           .substr(0, static_cast<std::size_t>(decimals));
        if (fraction.size() > static_cast<std::size_t>(decimals) &&
            fraction[static_cast<std::size_t>(decimals)] >= '5') {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            // An all-nines run carries out of the top, so a '1' is put in front ("99" becomes
            // "100").
            if (i == 0) digits.insert(digits.begin(), '1');
            else ++digits[i - 1];
        }
        std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
        // Leading zeros are cut but at least one digit is kept: "000" stays "0". When every digit
        // is zero, find_first_not_of gives npos and the min picks size-1.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
        bool zero = digits.find_first_not_of('0') == std::string::npos;
        return std::string(value < 0 && !zero ? "-" : "") + whole +
               (decimals > 0 ? "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals)) : "");
    };
    // The mask at index i % 6 has exactly the number of decimals computed on the same line below.
    const char* masks[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.000000"};
    std::mt19937_64 random(33);
    int differing = 0;
    for (int i = 0; i < 300000 && differing < 5; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0: value = std::pow(10.0, -std::uniform_real_distribution<>(0, 4)(random)); break;
        case 1: value = std::uniform_real_distribution<>(-1000, 1000)(random); break;
        case 2: // halves of the last place and their neighbours
            // Integers up to ±2,000,000 divided by 10^1 to 10^7 often land exactly on a half of
            // the last place a mask keeps.
            value = static_cast<double>(std::uniform_int_distribution<long long>(-2000000, 2000000)(random)) /
                    std::pow(10.0, std::uniform_int_distribution<>(1, 7)(random));
            break;
        default: value = std::pow(10.0, std::uniform_real_distribution<>(-8, 12)(random)) * (i % 8 ? 1 : -1);
        }
        int decimals = i % 6 == 5 ? 6 : i % 6;
        std::string expected = reference(value, decimals);
        if (FormatMask(value, masks[i % 6]) != expected) {
            ++differing;
            ADD_FAILURE() << std::setprecision(17) << value << " " << masks[i % 6] << ": "
                          << FormatMask(value, masks[i % 6]) << " instead of " << expected;
        }
    }
}

// Leading blanks and tabs are skipped. An exponent counts only when digits follow ("2e+" reads 2).
// Reading stops at any other character, the comma included. No number gives 0, underflow gives 0,
// and overflow gives ±infinity.
TEST(ParseLeadingNumber, TakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -3.5xyz", -3.5},
        {"\t+7", 7},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1E-05", 1e-05},
        {"2e3", 2000},
        {"2e", 2},
        {"2e+", 2},
        {"1.5.3", 1.5},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"12,5", 12},
        {"1e-400", 0},
        {"0.000", 0},
        {"45 dB", 45},
        {"7.94328234724281E-05", 7.94328234724281E-05},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ParseLeadingNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseLeadingNumber("-1e999"), -std::numeric_limits<double>::infinity());
}

// Short plain decimals take a quicker road than long ones; both must give the correctly rounded
// double: every digit count from 1 to 17 and every place of the point, against from_chars.
TEST(ParseLeadingNumber, ShortDecimalsGiveTheCorrectlyRoundedDouble) {
    std::mt19937_64 random(20261213);
    for (int n = 0; n < 20000; ++n) {
        // One to seventeen digits, with the point put at any place, the very front and the very
        // end included.
        int digits = 1 + static_cast<int>(random() % 17);
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), ".");
        double expected = 0;
        // A '0' is prefixed to a text that starts with the point before it reaches from_chars.
        std::string plain = (text[0] == '.' ? "0" : "") + text;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        // ASSERT ends the test at the first wrong value instead of logging thousands.
        ASSERT_EQ(ParseLeadingNumber(text), expected) << text;
        ASSERT_EQ(ParseLeadingNumber("-" + text), -expected) << text;
    }
}

TEST(NumberForms, IgnoreTheProcessLocale) {
    // The current LC_NUMERIC name is copied out before the switch, because setlocale's returned
    // pointer may not outlive a later call. The copy is restored at the end.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Under a decimal-comma locale, every form must still write and read a point.
    EXPECT_EQ(GeneralForm(0.5), " .5");
    EXPECT_EQ(FormatMask(2.5, "0.00"), "2.50");
    EXPECT_EQ(ParseLeadingNumber("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Rounding is half up on the shortest decimal form, also where the binary value lies just below the
// half (1.005 is 1.00499999999999989…) and where it lies just above or below one by a hair.
TEST(NumberForms, MasksRoundTheShortestFormAtEveryMagnitude) {
    // In binary, 2.675 and 1.0005 sit just below their halves and 0.00049999999999999 sits truly
    // below one. Only the first two round up, because rounding works from the shortest decimal
    // form.
    struct Case {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {1.0005, "0.000", "1.001"},
        {0.0005, "0.000", "0.001"},
        {-0.0005, "0.000", "-0.001"},
        {0.00049999999999999, "0.000", "0.000"},
        {999999.5, "0", "1000000"},
        {1234567.125, "0.00", "1234567.13"},
        {0.1234995, "0.000000", "0.123500"},
        {12.3456789, "0.0000", "12.3457"},
        {-0.00004, "0.0000", "0.0000"},
        {89.99999999, "0.0", "90.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}
