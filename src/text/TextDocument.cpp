/*
 * Opens a text file as one "\n"-separated UTF-8 string and writes it back in its own form. Reading
 * records the encoding, the first line end and any UTF-8 mark, then turns every line end into "\n"
 * and drops the last one. Encoding does the reverse, so a file read and saved unchanged keeps its
 * bytes whenever all its line ends were alike.
 */
#include "text/TextDocument.h"

namespace zorodod {

std::optional<TextDocument> ReadTextDocument(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    DecodedText decoded = DecodeText(bytes);
    TextDocument document;
    document.encoding = decoded.encoding;
    document.lineEnding = decoded.lineEnding;
    // The original bytes are tested, because DecodeText has already stripped the mark from the
    // decoded text.
    document.byteOrderMark = decoded.encoding == TextEncoding::Utf8 && bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    document.text.reserve(decoded.text.size());
    for (std::size_t i = 0; i < decoded.text.size(); ++i) {
        char c = decoded.text[i];
        // CR LF and a lone CR both become a single "\n".
        if (c == '\r') {
            document.text += '\n';
            if (i + 1 < decoded.text.size() && decoded.text[i + 1] == '\n') ++i;
        } else {
            document.text += c;
        }
    }
    // The file's last line end is the one a save writes after the text: opened and saved
    // unchanged, the file keeps its bytes.
    if (!document.text.empty() && document.text.back() == '\n') document.text.pop_back();
    return document;
}

// An empty text saves as one line end alone, CR LF for a file that had none.
std::string EncodeTextDocument(const TextDocument& document) {
    std::string_view ending = LineEndingText(document.lineEnding);
    std::string text;
    text.reserve(document.text.size() + document.text.size() / 16 + 2);
    for (char c : document.text) {
        if (c == '\n') text += ending;
        else text += c;
    }
    text += ending;
    // EncodeForFile falls back to UTF-8 when a character typed since opening has no Windows-1252
    // byte.
    if (document.encoding == TextEncoding::Windows1252) return EncodeForFile(text);
    return document.byteOrderMark ? "\xEF\xBB\xBF" + text : text;
}

} // namespace zorodod
