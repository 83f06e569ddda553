// The text codec and the line split on any bytes: the decoded text is valid UTF-8 (it encodes back
// to Windows-1252 exactly when it was decoded from it), and the lines are the text's pieces
// between line ends, each line end one of CR LF, LF or CR.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/TextCodec.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zorodod::DecodedText decoded = zorodod::DecodeText(bytes);
    // Decoding again changes nothing: the text is UTF-8 now.
    zorodod::DecodedText again = zorodod::DecodeText(decoded.text);
    Check(again.encoding == zorodod::TextEncoding::Utf8);
    Check(again.text == decoded.text || (decoded.text.rfind("\xEF\xBB\xBF", 0) == 0));
    if (decoded.encoding == zorodod::TextEncoding::Windows1252) {
        std::optional<std::string> back = zorodod::EncodeWindows1252(decoded.text);
        Check(back && *back == bytes);
    }
    std::vector<std::string_view> lines = zorodod::SplitLineViews(decoded.text);
    std::string joined;
    for (auto line : lines) {
        Check(line.find_first_of("\r\n") == std::string_view::npos);
        joined.append(line).append("\n");
    }
    std::string expected;
    const std::string& t = decoded.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            expected += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            expected += t[i];
        }
    }
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    Check(joined == expected);
    Check(zorodod::SplitLines(decoded.text).size() == lines.size());
    return 0;
}
