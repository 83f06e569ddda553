// Every modal interaction of the program goes through this seam: the windows get the Qt
// implementation, the command line prints to its streams, and tests script the answers.
#pragma once

#include <string>

namespace zorodod {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; a text of two lines is its two lines joined by CR LF.
    virtual MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                     MessageButtons buttons = MessageButtons::Ok,
                                     MessageAnswer defaultButton = MessageAnswer::Ok) = 0;
};

// Two message lines as a message box shows them.
inline std::string TwoLines(const std::string& first, const std::string& second) {
    return first + "\r\n" + second;
}

} // namespace zorodod
