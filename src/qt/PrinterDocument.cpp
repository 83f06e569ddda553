/*
 * Wraps a QPrinter or an in-memory QPdfWriter as a PrintDocument. The constructor begins a painter
 * on the device and offers a PageSurface over it. EndDoc ends the painter and NewPage asks the
 * device for a page, each recording failure in `failed_`. `ended_` makes EndDoc act once and stops
 * later NewPage calls, and the destructor abandons an unended document.
 */
#include "qt/PrinterDocument.h"

#include <QPageLayout>
#include <QPageSize>

namespace zorodod {

// The painter surface whose EndDoc sends the page.
class PrinterDocument::PageSurface : public PainterSurface {
public:
    PageSurface(PrinterDocument& document, QPainter& painter, double dpi, QSizeF size)
        : PainterSurface(painter, dpi, dpi / 600.0, size, QFont()), document_(document) {}
    void EndDoc() override {
        if (document_.ended_) return;
        document_.ended_ = true;
        if (!document_.painter_.end()) document_.failed_ = true;
    }
    void NewPage() override {
        if (document_.ended_ || !document_.device_) return;
        if (!document_.device_->newPage()) document_.failed_ = true;
    }

private:
    PrinterDocument& document_;
};

std::unique_ptr<QPrinter> PrinterDocument::SheetPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With a full page, coordinates start at the paper's corner rather than the printable area's.
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName("Zorodod");
    return printer;
}

std::unique_ptr<PrinterDocument> PrinterDocument::InMemoryPdf() {
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(buffer.get());
    writer->setResolution(1200); // a high-resolution printer's PDF
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer->setTitle("Zorodod");
    writer->setCreator("Zorodod");
    return std::make_unique<PrinterDocument>(std::move(writer), std::move(buffer));
}

PrinterDocument::PrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    printer_->setFullPage(true);
    Begin(*printer_, printer_->resolution(), printer_->paperRect(QPrinter::DevicePixel).size());
}

PrinterDocument::PrinterDocument(std::unique_ptr<QPdfWriter> writer, std::unique_ptr<QBuffer> buffer)
    : buffer_(std::move(buffer)), writer_(std::move(writer)) {
    int dpi = writer_->resolution();
    // The page size comes from the layout's full rectangle at the writer's own resolution, with
    // zero margins.
    Begin(*writer_, dpi, writer_->pageLayout().fullRectPixels(dpi).size());
}

void PrinterDocument::Begin(QPagedPaintDevice& device, double dpi, QSizeF size) {
    device_ = &device;
    // A failed begin is recorded, but the surface is still made, so drawing calls always have a
    // target.
    failed_ = !painter_.begin(&device);
    surface_ = std::make_unique<PageSurface>(*this, painter_, dpi, size);
}

PrinterDocument::~PrinterDocument() {
    if (!ended_ && painter_.isActive()) {
        // Only a printer is aborted; an in-memory PDF's painter is simply ended.
        if (printer_) printer_->abort();
        painter_.end();
    }
}

} // namespace zorodod
