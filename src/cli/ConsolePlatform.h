// The Platform of the command line: messages go to standard error as one line each.
#pragma once

#include <deque>
#include <ostream>

#include "platform/Platform.h"

namespace zorodod {

class ConsolePlatform : public Platform {
public:
    explicit ConsolePlatform(std::ostream& err) : err_(err) {}

    // A refusal or error ("ERRO" or a critical icon) prints its text alone, a notice "<title>: <text>"; the lines of a
    // message are joined by one blank. Questions take their default answer.
    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override;

    // Answers to the questions a command asks, given by its options; without one, the default.
    std::deque<MessageAnswer> answers;

    // How many refusals and errors ("ERRO" or a critical icon) were printed.
    int RefusalsShown() const { return refusals_; }

private:
    std::ostream& err_;
    int refusals_ = 0;
};

// The lines of a message joined by one blank.
std::string OneLine(const std::string& message);

} // namespace zorodod
