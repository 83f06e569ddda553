/*
 * Answers message boxes from a queue of scripted replies after recording every call. When the
 * queue is empty, any box other than an OK-only one is reported through OnUnexpected.
 */
#include "platform/ScriptedPlatform.h"

namespace zorodod {

void ScriptedPlatform::Unexpected(const std::string& what) {
    if (OnUnexpected) OnUnexpected(what);
}

MessageAnswer ScriptedPlatform::MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                           MessageButtons buttons, MessageAnswer defaultButton) {
    messages.push_back(MessageCall{text, title, icon, buttons, defaultButton});
    if (!messageAnswers.empty()) {
        MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // With the queue empty, a plain OK box is answered silently. Other boxes fall back to No for
    // YesNo and to Cancel otherwise.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    Unexpected("message box without a scripted answer: " + title + " / " + text);
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

} // namespace zorodod
