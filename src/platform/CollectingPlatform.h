// A platform that shows nothing: every message is kept with its arguments and every question takes
// its default answer. For work without a person in front of it (a command step whose messages are
// reported with a line number, a benchmark, a fuzzer).
#pragma once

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

class CollectingPlatform : public Platform {
public:
    std::vector<MessageCall> messages;
    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override {
        messages.push_back({text, title, icon, buttons, defaultButton});
        return defaultButton;
    }
};

} // namespace zorodod
