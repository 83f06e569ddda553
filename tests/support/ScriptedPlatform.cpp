/*
 * Each modal call of the scripted Platform first records its arguments and then takes the next
 * answer from its own queue. When a queue is empty, the call goes through Unexpected, which hands
 * the message to OnUnexpected, and then returns a cancel-like answer. The clipboard calls append
 * to a log and keep a single string. Each accepted printer dialog draws on a RecordingSurface that
 * stays in printed.
 */
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace zorodod {

void ScriptedPlatform::FailTest(const std::string& what) { ADD_FAILURE() << "unexpected: " << what; }

// A test may leave OnUnexpected empty; an unexpected call is then answered without any report.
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
    // A box with only an OK button has a single possible answer, so it needs nothing queued.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    Unexpected("message box without a scripted answer: " + title + " / " + text);
    // With no scripted answer, a yes/no box gets No and any other box gets Cancel.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

// Both the open and the save dialog use this; save tells them apart in the log and in the message.
std::optional<std::string> ScriptedPlatform::FileDialog(bool save, const FileDialogRequest& request) {
    fileDialogs.push_back(FileDialogCall{save, request});
    if (fileAnswers.empty()) {
        Unexpected(std::string(save ? "save" : "open") + " dialog without a scripted answer: " + request.filter);
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::OpenFileDialog(const FileDialogRequest& request) {
    return FileDialog(false, request);
}

std::optional<std::string> ScriptedPlatform::SaveFileDialog(const FileDialogRequest& request) {
    return FileDialog(true, request);
}

namespace {

// The document shares its surface with the platform's printed list, so what was drawn stays
// visible to the test after the document is destroyed.
class RecordedDocument : public PrintDocument {
public:
    explicit RecordedDocument(std::shared_ptr<RecordingSurface> surface) : surface_(std::move(surface)) {}
    DrawingSurface& Surface() override { return *surface_; }

private:
    std::shared_ptr<RecordingSurface> surface_;
};

} // namespace

std::unique_ptr<PrintDocument> ScriptedPlatform::ShowPrinter() {
    ++printerDialogs;
    if (printerAnswers.empty()) {
        Unexpected("printer dialog without a scripted answer");
        return nullptr;
    }
    bool print = printerAnswers.front();
    printerAnswers.pop_front();
    // A cancelled printer dialog yields null and adds nothing to printed.
    if (!print) return nullptr;
    printed.push_back(std::make_shared<RecordingSurface>());
    return std::make_unique<RecordedDocument>(printed.back());
}

void ScriptedPlatform::ClearClipboard() {
    clipboardCalls.push_back("clear");
    // Clearing empties the stored text, so a later get returns an empty string.
    clipboard.clear();
}

void ScriptedPlatform::SetClipboardText(const std::string& text) {
    clipboardCalls.push_back("set:" + text);
    clipboard = text;
}

std::string ScriptedPlatform::GetClipboardText() {
    clipboardCalls.push_back("get");
    return clipboard;
}

} // namespace zorodod
