// Every modal interaction of the program goes through this seam: the windows get the Qt
// implementation, the command line prints to its streams, and tests script the answers.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zorodod {

class DrawingSurface; // the printer document draws on one (graphics/)

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A file dialog as the windows describe it. The filter is written "Description (*.x)|*.x|...".
struct FileDialogRequest {
    std::string filter;
    int filterIndex = 1;
    std::string fileName; // proposed name; empty for none
    std::string title;    // empty: the platform's own
};

struct ScreenSize {
    int width = 0; // pixels
    int height = 0;
};

// A printer document chosen in the printer dialog: draw on its surface; EndDoc sends it. A document
// destroyed without EndDoc is abandoned and nothing is printed.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    virtual DrawingSurface& Surface() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; a text of two lines is its two lines joined by CR LF.
    virtual MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                     MessageButtons buttons = MessageButtons::Ok,
                                     MessageAnswer defaultButton = MessageAnswer::Ok) = 0;

    // The chosen full path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest&) { return std::nullopt; }
    virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest&) { return std::nullopt; }

    // The printer dialog: a document to print on, or nothing when the dialog was cancelled.
    virtual std::unique_ptr<PrintDocument> ShowPrinter() { return nullptr; }

    virtual void ClearClipboard() {}
    virtual void SetClipboardText(const std::string&) {}
    virtual std::string GetClipboardText() { return {}; }

    // The hourglass pointer while a long command runs.
    virtual void SetBusy(bool) {}

    virtual ScreenSize Screen() { return {1024, 768}; }
};

// Two message lines as a message box shows them.
inline std::string TwoLines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

// The title of a message box that has no title of its own.
inline constexpr const char* kProgramName = "Zorodod";

} // namespace zorodod
