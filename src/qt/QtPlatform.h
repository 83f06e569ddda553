// The Platform of the desktop program: real Qt dialogs, clipboard and pointer.
#pragma once

#include <QPrinter>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/Platform.h"

namespace zorodod {

class QtPlatform : public Platform {
public:
    // File dialogs start in `startFolder` (the user's home) the first time, then in the folder
    // last used; the `examples` folder stays one click away in their side bar.
    explicit QtPlatform(QString startFolder, QString examples = {});

    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::unique_ptr<PrintDocument> ShowPrinter() override;
    void ClearClipboard() override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void SetBusy(bool busy) override;
    ScreenSize Screen() override;

private:
    std::optional<std::string> FileDialog(bool save, const FileDialogRequest& request);
    // What the print dialog was last given, offered again at the next print while the program runs.
    struct PrinterChoice {
        QString printerName;
        QPrinter::OutputFormat format = QPrinter::NativeFormat;
        QString outputFile;
        int copies = 1;
        bool collate = true;
        QPrinter::ColorMode colour = QPrinter::Color;
        QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    };
    std::optional<PrinterChoice> lastPrinter_;
    QString lastFolder_, examples_;
    int busyDepth_ = 0;
};

// "Description (*.x)|*.x|..." as QFileDialog takes it: the descriptions joined by ";;".
QStringList QtFilters(const std::string& filter);

} // namespace zorodod
