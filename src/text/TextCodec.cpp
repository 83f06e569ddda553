/*
 * Turns file bytes into the program's UTF-8 text and back, and cuts, splits and cleans that text.
 * Decoding takes bytes that pass IsValidUtf8 as they are and reads anything else as Windows-1252.
 * The 32-entry table maps 0x80..0x9F in both directions: DecodeText reads bytes through it and
 * EncodeWindows1252 searches it. IsValidUtf8 also gates EncodeWindows1252 and each multi-byte
 * character in OneLineField. NextCodePoint trusts its input, so it is called only on text that has
 * already passed that check.
 */
#include "text/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zorodod {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Moves from lead byte to lead byte. A lead byte fixes how many continuation bytes follow, and the
// code point built from them is rejected if it is overlong, a surrogate or past U+10FFFF. An empty
// text is valid.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= s.size()) {
            std::uint64_t word;
            // memcpy reads the eight bytes without any alignment requirement; a word with any top
            // bit set hands that byte to the checks below.
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead and its `extra` continuations need index i + extra to exist, so "\xC3" as the
        // last byte is a sequence cut short.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Two-byte forms need no overlong test, since C2 is the lowest lead let through. E0 80 80
        // builds 0, below 0x800, and F4 90 80 80 builds 0x110000; both fail.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// Writes a code point as one to four bytes chosen by its range, with no range check of its own.
// For example U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the code point at byte i of valid UTF-8 and advances i.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The coarse lead-byte ranges are enough only for already validated text; the bound on k keeps
    // a short sequence from reading past the end.
    std::size_t extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k <= extra && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

// Byte offset of the character with 0-based index `chars`, or the text's size.
std::size_t ByteOffset(std::string_view s, std::size_t chars) {
    std::size_t i = 0;
    while (i < s.size() && chars > 0) {
        // Steps over one lead byte and then all its continuation bytes for each character.
        // ByteOffset("ção", 1) is 2, because ç takes two bytes; a count past the end stops at the
        // size.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

} // namespace

DecodedText DecodeText(std::string_view bytes) {
    DecodedText result;
    // The encoding is chosen from validity alone, so pure ASCII counts as UTF-8.
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        result.text = std::string(bytes);
        result.encoding = TextEncoding::Utf8;
    } else {
        result.encoding = TextEncoding::Windows1252;
        // Each byte from 0x80 up grows to two or three UTF-8 bytes, so one extra byte per eight is
        // only a first guess.
        result.text.reserve(bytes.size() + bytes.size() / 8);
        std::size_t i = 0;
        while (i < bytes.size()) {
            // A run of ASCII is the same in both encodings: copied at once.
            std::size_t run = i;
            while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
            result.text.append(bytes.substr(i, run - i));
            if (run == bytes.size()) break;
            auto b = static_cast<unsigned char>(bytes[run]);
            // Bytes 0x80..0x9F go through the table. 0xA0..0xFF equal their own code points, so
            // 0xE7 becomes U+00E7, written C3 A7.
            AppendUtf8(result.text, b < 0xA0 ? kHighControls[b - 0x80] : b);
            i = run + 1;
        }
    }
    // Only the first line end counts: "a\r\nb\nc" is CrLf, and a CR as the very last byte is Cr.
    // Text with no CR or LF keeps the default.
    std::size_t end = result.text.find_first_of("\r\n");
    if (end != std::string::npos) {
        if (result.text[end] == '\n') result.lineEnding = LineEnding::Lf;
        else if (end + 1 < result.text.size() && result.text[end + 1] == '\n') result.lineEnding = LineEnding::CrLf;
        else result.lineEnding = LineEnding::Cr;
    }
    return result;
}

TextEncoding DecodeInPlace(std::string& bytes) {
    if (IsValidUtf8(bytes)) {
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
        return TextEncoding::Utf8;
    }
    // DecodeText checks validity again and builds the text in a new buffer. The swap frees the raw
    // bytes' storage, and the move then hands over the decoded buffer.
    std::string text = DecodeText(bytes).text;
    std::string().swap(bytes);
    bytes = std::move(text);
    return TextEncoding::Windows1252;
}

std::optional<std::string> DecodeUtf16WithMark(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    bool little = bytes[0] == '\xFF' && bytes[1] == '\xFE';
    bool big = bytes[0] == '\xFE' && bytes[1] == '\xFF';
    if (!little && !big) return std::nullopt;
    std::string text;
    text.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t at) {
        auto first = static_cast<unsigned char>(bytes[at]);
        auto second = static_cast<unsigned char>(bytes[at + 1]);
        // Little-endian puts the first byte low: after FF FE, the bytes 41 00 read as unit 0x0041.
        return static_cast<char32_t>(little ? first | (second << 8) : (first << 8) | second);
    };
    std::size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate followed by a low one joins: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra i += 2, together with the loop's own step, skips the pair. A
        // surrogate without its partner becomes U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        AppendUtf8(text, c);
    }
    // A single byte left after the last whole unit adds one U+FFFD.
    if (i < bytes.size()) AppendUtf8(text, 0xFFFD);
    return text;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    // Only valid UTF-8 is decoded: an overlong form (C0 8A) must never become the control it spells.
    if (!IsValidUtf8(utf8)) return std::nullopt;
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t run = i;
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
        out.append(utf8.substr(i, run - i));
        if (run == utf8.size()) break;
        i = run;
        char32_t cp = NextCodePoint(utf8, i);
        // Below 0x80, and 0xA0..0xFF, a code point keeps its number as one byte. Anything else
        // must appear in the table, and its index plus 0x80 is the byte.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == cp) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        // One character with no place fails the whole text; EncodeForFile then keeps UTF-8.
        if (!found) return std::nullopt;
    }
    return out;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Stepping i over the LF of CR LF makes the pair one line end rather than two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // A text that ends in a line end pushes nothing more, while "a\n\nb" still gives "a", "", "b".
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::string_view LineEndingText(LineEnding ending) {
    switch (ending) {
    case LineEnding::Lf: return "\n";
    case LineEnding::Cr: return "\r";
    case LineEnding::CrLf: break;
    }
    // CrLf, like any value the switch does not name, falls through to CR LF.
    return "\r\n";
}

// Every line gets an ending, the last one too: {"a", "b"} with Lf gives "a\nb\n", and an empty
// list gives "".
std::string JoinLines(const std::vector<std::string>& lines, LineEnding ending) {
    std::string out;
    std::string_view end = LineEndingText(ending);
    for (const auto& line : lines) {
        out += line;
        out += end;
    }
    return out;
}

std::string Mid(std::string_view utf8, std::size_t start, std::size_t count) {
    // A start of 0 is treated as 1. For example Mid("Estação", 5, 2) skips four characters and
    // returns "çã"; a start past the end returns "".
    if (start == 0) start = 1;
    std::size_t from = ByteOffset(utf8, start - 1);
    std::string_view rest = utf8.substr(from);
    if (count == std::string::npos) return std::string(rest);
    // The count is measured in characters from the cut point, not in bytes.
    return std::string(rest.substr(0, ByteOffset(rest, count)));
}

std::string Left(std::string_view utf8, std::size_t count) { return Mid(utf8, 1, count); }

// Counts each byte that is not a continuation byte, so a stray lead or invalid byte counts as a
// character.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string Right(std::string_view utf8, std::size_t count) {
    std::size_t total = CharacterCount(utf8);
    // With "Estação" and count 3, total is 7 and Mid starts at 5, giving "ção". A count of at
    // least the total returns the whole text.
    return count >= total ? std::string(utf8) : Mid(utf8, total - count + 1);
}

// Only ASCII A..Z change, so every byte of a multi-byte character is left as it is.
std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string EncodeForFile(std::string_view utf8) {
    if (auto cp1252 = EncodeWindows1252(utf8)) return *cp1252;
    return std::string(utf8);
}

std::string OneLineField(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // The CR of a CR LF pair is passed over here, so the pair becomes a single blank
            // rather than two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i; // CR LF is one line end
            line += (byte < 0x20 && byte != '\t') || byte == 0x7f ? ' ' : text[i];
            ++i;
            continue;
        }
        // A character of several bytes: whole when it is valid UTF-8 and no control or line
        // separator (C1 with NEL, U+2028, U+2029); a blank for those; U+FFFD for a broken one.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        std::string_view character = text.substr(i, length);
        // A lead below C2 also catches stray continuation bytes. A broken or short sequence
        // becomes one U+FFFD, and the continuation bytes that follow its lead are swallowed with
        // it.
        if (byte < 0xC2 || character.size() < length || !IsValidUtf8(character)) {
            line += "\xEF\xBF\xBD";
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        // C1 controls are C2 80 through C2 9F in UTF-8.
        bool c1 = byte == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
        bool separator = character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9";
        if (c1 || separator) line += ' ';
        else line.append(character);
        i += length;
    }
    return line;
}

// Always yields at least one field: "" gives one empty field, and "a|" gives "a" and "".
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// Runs of separators are skipped before each word, so leading, trailing and repeated separators
// add no empty words.
void SplitWordViews(std::string_view text, std::string_view separators, std::vector<std::string_view>& words) {
    words.clear();
    auto split = [&](auto isSeparator) {
        std::size_t i = 0, n = text.size();
        while (true) {
            while (i < n && isSeparator(text[i])) ++i;
            if (i == n) return;
            std::size_t start = i;
            while (i < n && !isSeparator(text[i])) ++i;
            words.push_back(text.substr(start, i - start));
        }
    };
    // One or two separators (blank and tab, the common case) are compared directly; more are
    // looked up in a table, rather than searched for each byte.
    if (separators.empty()) {
        // With no separators, a non-empty text is one word and an empty text gives none.
        split([](char) { return false; });
    } else if (separators.size() <= 2) {
        // A single separator fills both first and second with the same byte.
        split([first = separators.front(), second = separators.back()](char c) { return c == first || c == second; });
    } else {
        // The table is indexed by the unsigned byte, so bytes from 0x80 up can be separators as
        // well.
        std::array<bool, 256> separator{};
        for (char c : separators) separator[static_cast<unsigned char>(c)] = true;
        split([&separator](char c) { return separator[static_cast<unsigned char>(c)]; });
    }
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> views;
    SplitWordViews(text, separators, views);
    return std::vector<std::string>(views.begin(), views.end());
}

namespace {

// The length of a control character at `i` (1 for C0 and DEL, 2 for C1 in UTF-8), or 0.
std::size_t ControlAt(std::string_view text, std::size_t i) {
    auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\t') || b == 0x7f) return 1;
    // A C2 as the last byte is not treated as a control.
    if (b == 0xC2 && i + 1 < text.size()) {
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::string EscapeOf(std::string_view control) {
    char escape[12];
    if (control.size() == 2) {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(control[1])));
        return escape;
    }
    if (control[0] == '\n') return "\\n";
    if (control[0] == '\r') return "\\r";
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(control[0])));
    return escape;
}

} // namespace

// The loop steps by the control's length, so a C1 pair is escaped as one unit. ESC becomes the
// four characters \x1b, and all other bytes are copied unchanged.
std::string EscapeControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (std::size_t n = ControlAt(utf8, i)) {
            out += EscapeOf(utf8.substr(i, n));
            i += n;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

// Stops at the first control and returns only that one escape.
std::string FirstControlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (std::size_t n = ControlAt(utf8, i)) return EscapeOf(utf8.substr(i, n));
    return {};
}

} // namespace zorodod
