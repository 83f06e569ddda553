// The Platform of tests: records every call with all its arguments and answers from a queue.
// A box with only an OK button needs no queued answer; any other call that finds no answer
// queued is unexpected: it is reported through `OnUnexpected` (a test sets it to fail) and
// answered with Cancel or No, so nothing ever waits for a person.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zorodod {

struct MessageCall {
    std::string text;
    std::string title;
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer defaultButton;
};

class ScriptedPlatform : public Platform {
public:
    std::vector<MessageCall> messages;
    std::deque<MessageAnswer> messageAnswers;
    std::function<void(const std::string&)> OnUnexpected;

    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override;

protected:
    void Unexpected(const std::string& what);
};

} // namespace zorodod
