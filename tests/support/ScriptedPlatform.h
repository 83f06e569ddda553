// The Platform of tests: records every call with all its arguments and answers from queues.
// A box with only an OK button needs no queued answer; any other modal call that finds no answer
// queued is unexpected: it fails the running test (unless a test sets `OnUnexpected` to do
// otherwise) and is answered as a cancel, so nothing ever waits for a person.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/RecordingSurface.h"
#include "platform/CollectingPlatform.h"
#include "platform/Platform.h"

namespace zorodod {

struct FileDialogCall {
    bool save;
    FileDialogRequest request;
};

class ScriptedPlatform : public Platform {
public:
    std::vector<MessageCall> messages;
    std::deque<MessageAnswer> messageAnswers;
    std::vector<FileDialogCall> fileDialogs;
    std::deque<std::optional<std::string>> fileAnswers; // nullopt = cancelled
    std::deque<bool> printerAnswers;                    // true: print, false: cancel the printer dialog
    int printerDialogs = 0;
    // Every document printed (or abandoned), in order, with what was drawn on it.
    std::vector<std::shared_ptr<RecordingSurface>> printed;
    std::vector<std::string> clipboardCalls; // "clear", "set:<text>", "get"
    std::string clipboard;
    std::vector<bool> busyCalls;
    ScreenSize screen{1280, 1024};
    std::function<void(const std::string&)> OnUnexpected = FailTest;

    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::unique_ptr<PrintDocument> ShowPrinter() override;
    void ClearClipboard() override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }
    ScreenSize Screen() override { return screen; }

    // The default reaction to an unexpected call: a failure of the running test.
    static void FailTest(const std::string& what);

private:
    std::optional<std::string> FileDialog(bool save, const FileDialogRequest& request);
    void Unexpected(const std::string& what);
};

} // namespace zorodod
