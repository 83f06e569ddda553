// A printer document on a QPrinter: the whole page in millimetres from the paper's corner,
// DrawWidth counted in pixels of a 600 dpi device, the printer's default face.
#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "platform/Platform.h"
#include "qt/PainterSurface.h"

namespace zorodod {

class PrinterDocument : public PrintDocument {
public:
    explicit PrinterDocument(std::unique_ptr<QPrinter> printer);
    // The same A4 sheet as a PDF drawn into memory: no printer object, so no print server is asked
    // anything, and no file until the caller saves `Bytes()`.
    PrinterDocument(std::unique_ptr<QPdfWriter> writer, std::unique_ptr<QBuffer> buffer);
    ~PrinterDocument() override; // abandons the document when EndDoc was not called
    DrawingSurface& Surface() override { return *surface_; }
    // EndDoc was called and the device took every page.
    bool Ended() const { return ended_ && !failed_; }
    // The PDF of an in-memory document, once ended.
    QByteArray Bytes() const { return buffer_ ? buffer_->data() : QByteArray(); }
    static std::unique_ptr<PrinterDocument> InMemoryPdf();

    // An A4 printer set up for the sheets: high resolution, full page.
    static std::unique_ptr<QPrinter> SheetPrinter();

private:
    class PageSurface;
    void Begin(QPagedPaintDevice& device, double dpi, QSizeF size);
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    std::unique_ptr<PainterSurface> surface_;
    bool ended_ = false;
    bool failed_ = false;
};

} // namespace zorodod
