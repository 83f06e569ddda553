// A sheet through the printer path into a PDF: kept apart from the chart files, so that drawing a
// chart never needs Qt's printing library.

#include "qt/ChartExport.h"
#include "qt/PrinterDocument.h"

namespace zorodod {

std::string PrintSheetToPdf(const std::function<bool(PrintDocument&)>& draw) {
    EnsureGuiApplication();
    // Drawn into memory: no temporary file that a full or read-only TMPDIR could cut short, and no
    // printer object asking a print server for its default queue.
    std::unique_ptr<PrinterDocument> document = PrinterDocument::InMemoryPdf();
    if (!draw(static_cast<PrintDocument&>(*document)) || !document->Ended()) return {};
    QByteArray bytes = document->Bytes();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace zorodod
