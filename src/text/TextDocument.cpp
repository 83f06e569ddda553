#include "text/TextDocument.h"

namespace zorodod {

std::optional<TextDocument> ReadTextDocument(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    DecodedText decoded = DecodeText(bytes);
    TextDocument document;
    document.encoding = decoded.encoding;
    document.lineEnding = decoded.lineEnding;
    document.text.reserve(decoded.text.size());
    for (std::size_t i = 0; i < decoded.text.size(); ++i) {
        char c = decoded.text[i];
        if (c == '\r') {
            document.text += '\n';
            if (i + 1 < decoded.text.size() && decoded.text[i + 1] == '\n') ++i;
        } else {
            document.text += c;
        }
    }
    return document;
}

std::string EncodeTextDocument(const TextDocument& document) {
    std::string_view ending = LineEndingText(document.lineEnding);
    std::string text;
    text.reserve(document.text.size() + document.text.size() / 16 + 2);
    for (char c : document.text) {
        if (c == '\n') text += ending;
        else text += c;
    }
    text += ending;
    return document.encoding == TextEncoding::Windows1252 ? EncodeForFile(text) : text;
}

} // namespace zorodod
