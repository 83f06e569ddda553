/*
 * Checks the text layer. SplitLines ends lines at CR LF, CR or LF. DecodeText reads bytes as UTF-8
 * or falls back to Windows-1252, and records the line ending. There are the encoders back to file
 * bytes, character-counted cuts, field and word splitting, and OneLineField's flattening of a
 * header field to one line of plain text. Most cases are tables of input and expected output.
 */
#include <gtest/gtest.h>

#include "text/TextCodec.h"

using namespace zorodod;
using Lines = std::vector<std::string>;

// A final line end adds no empty line. An empty text gives no lines, but "\r\n" alone gives one
// empty line. CR LF is one end, while LF followed by CR is two.
TEST(SplitLines, EndsLinesAtCrLfCrOrLf) {
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then a lone CR: two line ends
        {"", {}},
        {"\r\n", {""}},
        {"last", {"last"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines);
}

// A leading byte order mark is dropped. A cut sequence or a surrogate sends the whole text to the
// Windows-1252 reading.
TEST(DecodeText, ReadsUtf8AndFallsBackToWindows1252) {
    DecodedText utf8 = DecodeText("Antena \xC3\xA7\r\n");
    EXPECT_EQ(utf8.text, "Antena \xC3\xA7\r\n");
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.lineEnding, LineEnding::CrLf);

    DecodedText cp1252 = DecodeText("Polariza\xE7\xE3o \x80\n");
    EXPECT_EQ(cp1252.text, "Polariza\xC3\xA7\xC3\xA3o \xE2\x82\xAC\n");
    EXPECT_EQ(cp1252.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(cp1252.lineEnding, LineEnding::Lf);

    EXPECT_EQ(DecodeText("\xEF\xBB\xBFVidavuz1.0\r").text, "Vidavuz1.0\r");
    EXPECT_EQ(DecodeText("x\r").lineEnding, LineEnding::Cr);
    EXPECT_EQ(DecodeText("\xC3").encoding, TextEncoding::Windows1252);         // cut sequence
    EXPECT_EQ(DecodeText("\xED\xA0\x80").encoding, TextEncoding::Windows1252); // surrogate
}

// has_value() is false when some character has no Windows-1252 byte.
TEST(EncodeWindows1252, RoundTripsWhatFitsAndRefusesTheRest) {
    EXPECT_EQ(EncodeWindows1252("Função €"), std::string("Fun\xE7\xE3o \x80"));
    EXPECT_FALSE(EncodeWindows1252("\xE2\x88\x9E").has_value()); // ∞
}

// Mid counts from 1 and in characters, so "Ação" is four. A start past the end gives "", and Right
// longer than the text gives all of it.
TEST(CharacterCuts, CountCharactersNotBytes) {
    EXPECT_EQ(Mid("ANTMAN:,Ação Ltda", 9, 4), "Ação");
    EXPECT_EQ(Mid("short", 9, 8), "");
    EXPECT_EQ(Left("NUPOIN:,73", 6), "NUPOIN");
    EXPECT_EQ(Right("arquivo.HÓR", 3), "HÓR");
    EXPECT_EQ(Right("ab", 3), "ab");
    EXPECT_EQ(ToLowerAscii("X.HOR"), "x.hor");
}

// SplitAt keeps empty fields, trailing ones included. SplitWords drops them, so blanks alone give
// an empty list.
TEST(TextCodec, FieldsAndWords) {
    EXPECT_EQ(SplitAt("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitAt("", '|'), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitAt("a|", '|'), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitWords(" 0\t1;; 2 ", " \t;"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(SplitWords(" \t", " \t"), std::vector<std::string>{});
}

// A header field stays on its one line whatever it holds: line ends, other controls, line
// separators and bytes that are not UTF-8 (an overlong C0 8A spells a line end) never reach a file
// as what they would mean.
TEST(TextCodec, AFieldIsOneLineOfPlainText) {
    struct Case {
        std::string field, line;
    };
    const Case cases[] = {
        {"Painel\r\n12 dBi", "Painel 12 dBi"},
        {"a\rb\nc", "a b c"},
        {"esc\x1b[2Jnul", "esc [2Jnul"},
        {std::string("nul\0x", 5), "nul x"},
        {"tab\tkept", "tab\tkept"},
        {"nel\xC2\x85vt\x0B"
         "ff\x0C",
         "nel vt ff "},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep par "},
        {"P\xC0\x8AHORIZONTAL", "P\xEF\xBF\xBDHORIZONTAL"},
        {"cut\xE2\x80", "cut\xEF\xBF\xBD"},
        {"Estação Ω", "Estação Ω"},
    };
    // Controls other than tab become spaces, and bytes that are not UTF-8 become the replacement
    // character's three bytes. EscapeControlCharacters makes a failing field readable in the log.
    for (const auto& c : cases) EXPECT_EQ(OneLineField(c.field), c.line) << EscapeControlCharacters(c.field);
    EXPECT_FALSE(IsValidUtf8("P\xC0\x8A"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(EncodeWindows1252("P\xC0\x8AX").has_value());
    // The overlong form must not turn into a CR in the bytes written.
    EXPECT_EQ(EncodeForFile("P\xC0\x8DX").find('\r'), std::string::npos);
}
