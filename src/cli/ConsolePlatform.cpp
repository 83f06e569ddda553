/*
 * Prints platform messages to the error stream, one line each, and counts refusals; questions take
 * queued answers in order, or the default once the queue is empty.
 */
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
                                          MessageButtons buttons, MessageAnswer defaultButton) {
    // Any buttons other than a lone Ok mark a question, which prints nothing.
    if (buttons != MessageButtons::Ok) { // a question: the command's options answer it
        if (answers.empty()) return defaultButton;
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // A refusal prints bare text; a notice is prefixed by its title.
    bool refusal = title == "ERRO" || icon == MessageIcon::Critical;
    if (refusal) ++refusals_;
    if (refusal) err_ << OneLine(text) << '\n';
    else err_ << title << ": " << OneLine(text) << '\n';
    err_.flush();
    return defaultButton;
}

} // namespace zorodod
