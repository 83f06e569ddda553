// Text as it comes from and goes to files: line ends, encodings, and character-counted cuts.
// Inside the program every text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorodod {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CrLf, Lf, Cr };

struct DecodedText {
    std::string text; // UTF-8, byte-order mark removed
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::CrLf; // the first line end found; CR LF when there is none
};

// Bytes that are valid UTF-8 are taken as they are (a leading byte-order mark is dropped);
// anything else is Windows-1252, the code page of the Windows tools of this field.
DecodedText DecodeText(std::string_view bytes);

// The same decoding in place: UTF-8 bytes stay where they are (a byte-order mark removed),
// Windows-1252 bytes are replaced by their UTF-8 text.
TextEncoding DecodeInPlace(std::string& bytes);

// UTF-16 text that opens with its byte-order mark (FF FE little-endian, FE FF big-endian) as
// UTF-8, the mark removed; a lone surrogate or a last odd byte reads as U+FFFD. Nothing when the
// bytes do not open with a UTF-16 mark.
std::optional<std::string> DecodeUtf16WithMark(std::string_view bytes);

// Whether the bytes are UTF-8 as the standard has it: no overlong form (C0 8A for LF), no
// surrogate, no sequence cut short, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; nothing when a character has no place in that code page, or when the
// text is not valid UTF-8.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The bytes of a text file the tools of this field read: Windows-1252 when every character fits,
// otherwise UTF-8 as it is ("Antena Ω" stays UTF-8; "Estação" becomes Windows-1252).
std::string EncodeForFile(std::string_view utf8);

// Lines end at CR LF, at a lone CR or at a lone LF. A final line end adds no empty line; a last
// line without one is still a line.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into `text`, which must outlive them.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// The lines of a text as views, one at a time, so that a file is never held as a list of lines
// (a file of short lines would take many times its size). The same line ends as SplitLines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // The next line, or false at the end.
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        // A plain scan: a search for either of two bytes is a library call a byte.
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line = text_.substr(at_, end - at_);
        at_ = end + (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' ? 2 : 1);
        ++number_;
        return true;
    }
    bool AtEnd() const { return at_ >= text_.size(); }
    // The number of the line last given, counting from 1.
    int Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// A field written as one line of a file: each CR LF, lone CR or lone LF inside it becomes one blank
// ("Painel\r\n12 dBi" -> "Painel 12 dBi"), so a field typed over several lines cannot add a line;
// so does every other control character but tab (ESC, NUL, C1 with NEL) and U+2028 and U+2029;
// a byte that is not valid UTF-8 becomes U+FFFD. What every writer puts in a header goes through it.
std::string OneLineField(std::string_view text);

// Every field between the separators, empty ones too: "a||b" at '|' -> "a", "", "b".
std::vector<std::string> SplitAt(std::string_view text, char separator);

// The words between runs of any of the separators, no empty ones: " 0\t1; " at " \t;" -> "0", "1".
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators);
// The same words as views into `text`, nothing copied; `words` is cleared and refilled, so a caller
// that splits line after line keeps one vector.
void SplitWordViews(std::string_view text, std::string_view separators, std::vector<std::string_view>& words);

// Joins lines with the given ending after each of them.
std::string JoinLines(const std::vector<std::string>& lines, LineEnding ending);
std::string_view LineEndingText(LineEnding ending);

// Character-counted pieces of a UTF-8 text: `start` counts from 1, as the file layouts do.
std::string Mid(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);
std::string Left(std::string_view utf8, std::size_t count);
std::string Right(std::string_view utf8, std::size_t count);
std::size_t CharacterCount(std::string_view utf8);

std::string ToLowerAscii(std::string_view text);

// A text as a terminal may show it: the control characters (C0 but tab, DEL, and C1 U+0080..U+009F,
// which terminals may take as commands) written as escapes ("\x1b", "\n", "\u009b").
std::string EscapeControlCharacters(std::string_view utf8);
// The first control character of a text (tab excepted) as its escape, or "" when it has none.
std::string FirstControlCharacter(std::string_view utf8);

} // namespace zorodod
