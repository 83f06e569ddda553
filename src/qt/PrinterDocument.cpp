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
        document_.painter_.end();
    }

private:
    PrinterDocument& document_;
};

std::unique_ptr<QPrinter> PrinterDocument::SheetPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName("Zorodod");
    return printer;
}

std::unique_ptr<QPrinter> PrinterDocument::PdfPrinter(const QString& path) {
    auto printer = SheetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

PrinterDocument::PrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    printer_->setFullPage(true);
    painter_.begin(printer_.get());
    double dpi = printer_->resolution();
    QSizeF size = printer_->paperRect(QPrinter::DevicePixel).size();
    surface_ = std::make_unique<PageSurface>(*this, painter_, dpi, size);
}

PrinterDocument::~PrinterDocument() {
    if (!ended_ && painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
}

} // namespace zorodod
