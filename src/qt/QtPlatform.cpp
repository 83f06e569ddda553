/*
 * Implements the Platform interface with Qt's widgets: message boxes, file dialogs, the print
 * dialog, the clipboard, the wait cursor and the screen size. Open and save share one dialog
 * routine, which turns the program's "description|patterns" filter text into Qt name filters
 * through QtFilters. Three members carry state across calls. lastFolder_ is where the next file
 * dialog opens. lastPrinter_ holds the settings offered at the next print. busyDepth_ counts the
 * wait cursors still pushed.
 */
#include "qt/QtPlatform.h"

#include "platform/FileFilters.h"
#include "qt/PrinterDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QUrl>

namespace zorodod {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

// Maps the program's answer to Qt's button for setDefaultButton; Ok, and any value not listed,
// falls through to QMessageBox::Ok.
QMessageBox::StandardButton ToQt(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

} // namespace

// Items are read in pairs: description, then patterns; a trailing description without patterns is
// dropped by the loop bound. For example "Padrões (*.pad)|*.pad;*.txt" gives the one filter
// "Padrões (*.pad *.txt)".
QStringList QtFilters(const std::string& filter) {
    QStringList parts = FromUtf8(filter).split('|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the description's parentheses, separated by blanks: they are
        // written there from the pattern part, whose ";" would otherwise make one pattern that
        // matches no file.
        QString description = parts[i];
        // A description without "(" is kept whole; otherwise its own parenthesised list is
        // removed, so the patterns appear only once.
        if (qsizetype open = description.lastIndexOf('('); open >= 0) description.truncate(open);
        result << description.trimmed() + " (" + QString(parts[i + 1]).replace(';', ' ').simplified() + ")";
    }
    return result;
}

// The box is modal over the active window, and exec blocks until it closes.
MessageAnswer QtPlatform::MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                     MessageButtons buttons, MessageAnswer defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(FromUtf8(title));
    // Each "\r\n" pair becomes a single "\n", so every line break is a single newline.
    box.setText(FromUtf8(text).replace("\r\n", "\n"));
    switch (icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(ToQt(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Any other result, such as Ok or a close that is not one of the three, counts as No for a
    // Yes/No box and Ok for the rest.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

QtPlatform::QtPlatform(QString startFolder, QString examples)
    : lastFolder_(std::move(startFolder)), examples_(std::move(examples)) {}

// Opens in lastFolder_; after an accepted choice, lastFolder_ becomes that file's folder, so the
// next open or save starts there.
std::optional<std::string> QtPlatform::FileDialog(bool save, const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), FromUtf8(request.title), lastFolder_);
    // Qt's own dialog (never the desktop's), so that its side bar holds the examples.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QList<QUrl> places = {QUrl::fromLocalFile(QDir::homePath())};
    // The examples folder is offered only when it is set and exists at the moment the dialog
    // opens.
    if (!examples_.isEmpty() && QDir(examples_).exists()) places.push_back(QUrl::fromLocalFile(examples_));
    dialog.setSidebarUrls(places);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The windows ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters = QtFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex is 1-based; 0 or a number past the list leaves Qt's own choice of filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.fileName.empty()) dialog.selectFile(FromUtf8(request.fileName));
    // A cancelled dialog, or one that returns no file, gives nullopt and leaves lastFolder_
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    std::string chosen = dialog.selectedFiles().first().toStdString();
    // The chosen filter's 1-based position is passed on; indexOf gives -1 for a filter not in the
    // list, which becomes 0.
    if (save) chosen = WithFilterExtension(chosen, request.filter, filters.indexOf(dialog.selectedNameFilter()) + 1);
    // Taken from the name after any extension was added, so the folder matches the returned path.
    lastFolder_ = QFileInfo(FromUtf8(chosen)).absolutePath();
    return chosen;
}

std::optional<std::string> QtPlatform::OpenFileDialog(const FileDialogRequest& request) {
    return FileDialog(false, request);
}

std::optional<std::string> QtPlatform::SaveFileDialog(const FileDialogRequest& request) {
    return FileDialog(true, request);
}

std::unique_ptr<PrintDocument> QtPlatform::ShowPrinter() {
    std::unique_ptr<QPrinter> printer = PrinterDocument::SheetPrinter();
    // A previous accepted choice is reapplied: a PDF choice restores its output file, any other
    // restores the printer by name.
    if (lastPrinter_) {
        const PrinterChoice& last = *lastPrinter_;
        if (last.format == QPrinter::PdfFormat) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(last.outputFile);
        } else {
            printer->setPrinterName(last.printerName);
        }
        printer->setCopyCount(last.copies);
        printer->setCollateCopies(last.collate);
        printer->setColorMode(last.colour);
        printer->setDuplex(last.duplex);
    }
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    // On cancel, nullptr is returned and the remembered choice stays as it was.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    lastPrinter_ = PrinterChoice{printer->printerName(), printer->outputFormat(),  printer->outputFileName(),
                                 printer->copyCount(),   printer->collateCopies(), printer->colorMode(),
                                 printer->duplex()};
    // The printer that the dialog configured is handed over to the document, which owns it from
    // here on.
    return std::make_unique<PrinterDocument>(std::move(printer));
}

void QtPlatform::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtPlatform::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(FromUtf8(text)); }

std::string QtPlatform::GetClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

// Qt keeps override cursors on a stack, and each busy call pushes one. A release pops one only
// while busyDepth_ is positive, so an unmatched release never pops a cursor pushed elsewhere.
void QtPlatform::SetBusy(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

ScreenSize QtPlatform::Screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed 1024 by 768 is reported.
    if (!screen) return {1024, 768};
    QRect r = screen->geometry();
    return {r.width(), r.height()};
}

} // namespace zorodod
