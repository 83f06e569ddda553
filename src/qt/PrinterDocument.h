// A printer document on a QPrinter: the whole page in millimetres from the paper's corner,
// DrawWidth counted in pixels of a 600 dpi device, the printer's default face.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/Platform.h"
#include "qt/PainterSurface.h"

namespace zorodod {

class PrinterDocument : public PrintDocument {
public:
    explicit PrinterDocument(std::unique_ptr<QPrinter> printer);
    ~PrinterDocument() override; // abandons the document when EndDoc was not called
    DrawingSurface& Surface() override { return *surface_; }
    bool Ended() const { return ended_; }

    // An A4 printer set up for the sheets: high resolution, full page.
    static std::unique_ptr<QPrinter> SheetPrinter();
    // The same, writing a PDF file.
    static std::unique_ptr<QPrinter> PdfPrinter(const QString& path);

private:
    class PageSurface;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::unique_ptr<PainterSurface> surface_;
    bool ended_ = false;
};

} // namespace zorodod
