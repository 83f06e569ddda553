#include "qt/ChartExport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdio>

#include "display/DisplayState.h"
#include "qt/PainterSurface.h"

namespace zorodod {

namespace {

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Png(const std::function<void(DrawingSurface&)>& draw, int zoom) {
    ChartImage chart(kClientWidthMm, kClientHeightMm, zoom, 1.0, true);
    draw(chart.Surface());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(70); // zlib level 2: the same pixels, faster and a smaller file than the default
    if (!writer.write(chart.Image())) return {};
    return Bytes(bytes);
}

std::string Svg(const std::function<void(DrawingSurface&)>& draw, int zoom) {
    double dpi = 96.0 * zoom;
    QSizeF size(kClientWidthMm / 25.4 * dpi, kClientHeightMm / 25.4 * dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setResolution(static_cast<int>(dpi));
    svg.setTitle("Zorodod");
    {
        QPainter painter(&svg);
        PainterSurface surface(painter, dpi, zoom, size);
        draw(surface);
    }
    return Bytes(bytes);
}

std::string Pdf(const std::function<void(DrawingSurface&)>& draw) {
    constexpr int dpi = 600;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle("Zorodod");
        pdf.setCreator("Zorodod");
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(kClientWidthMm, kClientHeightMm), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&pdf);
        QSizeF size(kClientWidthMm / 25.4 * dpi, kClientHeightMm / 25.4 * dpi);
        PainterSurface surface(painter, dpi, dpi / 96.0, size);
        draw(surface);
    }
    return Bytes(bytes);
}

} // namespace

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The order of a PDF's font objects follows Qt's hashes: a fixed seed gives the same bytes
    // from run to run (the creation date apart).
    QHashSeed::setDeterministicGlobalSeed();
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "zorodod";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::string ExportChart(const std::function<void(DrawingSurface&)>& draw, ExportFormat format, int zoom) {
    EnsureGuiApplication();
    switch (format) {
    case ExportFormat::Png: return Png(draw, zoom);
    case ExportFormat::Svg: return Svg(draw, zoom);
    case ExportFormat::Pdf: return Pdf(draw);
    }
    return {};
}

} // namespace zorodod
