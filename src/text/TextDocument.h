// A plain text document as the text editor reads and writes it: line ends become "\n" inside the
// program, and a save gives the file back its own encoding and line ends.
#pragma once

#include <optional>
#include <string>

#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

struct TextDocument {
    std::string text; // UTF-8, lines separated by "\n"
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::CrLf;
    bool byteOrderMark = false; // a UTF-8 file that opened with one keeps it
};

// The whole file, without its last line end (a save writes it back); nothing when it cannot be read.
std::optional<TextDocument> ReadTextDocument(const std::string& path);

// The bytes of a save: the text followed by exactly one line end, every "\n" written as the
// document's line end, in Windows-1252 when the document came so and every character still fits,
// otherwise UTF-8.
std::string EncodeTextDocument(const TextDocument& document);

} // namespace zorodod
