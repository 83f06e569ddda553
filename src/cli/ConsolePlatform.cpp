#include "cli/ConsolePlatform.h"

#include "text/TextCodec.h"

namespace zorodod {

std::string OneLine(const std::string& message) {
    std::string joined;
    for (const auto& line : SplitLines(message)) {
        if (!joined.empty()) joined += ' ';
        joined += line;
    }
    return joined;
}

MessageAnswer ConsolePlatform::MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                          MessageButtons, MessageAnswer defaultButton) {
    bool refusal = title == "ERRO" || icon == MessageIcon::Critical;
    if (refusal) ++refusals_;
    if (refusal) err_ << OneLine(text) << '\n';
    else err_ << title << ": " << OneLine(text) << '\n';
    err_.flush();
    return defaultButton;
}

} // namespace zorodod
