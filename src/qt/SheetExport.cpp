// A sheet through the printer path into a PDF: kept apart from the chart files, so that drawing a
// chart never needs Qt's printing library.
#include <QFile>
#include <QTemporaryDir>

#include "qt/ChartExport.h"
#include "qt/PrinterDocument.h"

namespace zorodod {

std::string PrintSheetToPdf(const std::function<bool(PrintDocument&)>& draw) {
    EnsureGuiApplication();
    // QPrinter writes only to a named file: a private folder holds it until its bytes are read.
    QTemporaryDir folder;
    if (!folder.isValid()) return {};
    QString path = folder.filePath("sheet.pdf");
    bool sent = false;
    {
        PrinterDocument document(PrinterDocument::PdfPrinter(path));
        sent = draw(static_cast<PrintDocument&>(document)) && document.Ended();
    }
    if (!sent) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace zorodod
