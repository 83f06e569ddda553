/*
 * Implements DrawingSurface on a QPainter: coordinates in millimetres are multiplied by dpi /
 * 25.4, and the surface's current draw width, style, font name and size become a Qt pen or font at
 * each primitive. ChartImage builds a white image, a painter on it and a PainterSurface over that
 * painter. Its members are declared in that order, so the surface and painter are destroyed before
 * the image they use.
 */
#include "qt/PainterSurface.h"

#include <QFontMetricsF>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <sys/mman.h>

#include "qt/Artwork.h"

namespace zorodod {

namespace {
QColor ToQt(Rgb c) { return QColor(c.r, c.g, c.b); }
} // namespace

PainterSurface::PainterSurface(QPainter& painter, double dotsPerInch, double devicePixelsPerDrawWidth, QSizeF size,
                               QFont baseFont)
    : painter_(painter), dpi_(dotsPerInch), pxPerMm_(dotsPerInch / 25.4), pxPerDrawWidth_(devicePixelsPerDrawWidth),
      size_(size), baseFont_(std::move(baseFont)) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont PainterSurface::ChartFont(double points) {
    QFont font;
    // The families are tried in order, and the sans-serif hint covers a system with none of them.
    font.setFamilies({"Arial Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QFont PainterSurface::Font() const {
    QFont font = baseFont_;
    // A set font name replaces the base families and switches the hint to monospace. Otherwise
    // `baseFont_`'s face stays.
    if (!FontName().empty()) {
        font.setFamilies({QString::fromStdString(FontName())});
        font.setStyleHint(QFont::Monospace);
    }
    // Point size on this device: pixels = points / 72 * dpi, whatever the painter's device says.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(FontSize() / 72.0 * dpi_))));
    return font;
}

QPen PainterSurface::Pen(Rgb colour) const {
    QPen pen(ToQt(colour));
    // The width is in device pixels. For example, DrawWidth 1 with a factor of 600 / 96 is 6.25
    // px.
    pen.setWidthF(DrawWidth() * pxPerDrawWidth_);
    pen.setCapStyle(Qt::FlatCap);
    // Style 1 is dashed, style 2 dotted, and any other value solid.
    switch (DrawStyle()) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// Only the `size_` rectangle from the origin is whitened, not necessarily the whole device.
void PainterSurface::DoClear() { painter_.fillRect(QRectF(QPointF(0, 0), size_), Qt::white); }

void PainterSurface::DoLine(double x1, double y1, double x2, double y2, Rgb colour) {
    painter_.setPen(Pen(colour));
    painter_.drawLine(Map(x1, y1), Map(x2, y2));
}

void PainterSurface::DoPoint(double x, double y, Rgb colour) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQt(colour));
    // The dot's radius is half the pen width, at least 0.5 px. The brush is reset afterwards so
    // later brush-filled drawing is unaffected.
    double r = std::max(0.5, DrawWidth() * pxPerDrawWidth_ / 2);
    painter_.drawEllipse(Map(x, y), r, r);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::DoCircle(double x, double y, double radius, Rgb colour) {
    painter_.setPen(Pen(colour));
    painter_.setBrush(Qt::NoBrush);
    // The radius is in millimetres and scaled like the coordinates, not by the draw width.
    painter_.drawEllipse(Map(x, y), radius * pxPerMm_, radius * pxPerMm_);
}

void PainterSurface::DoText(double x, double y, const std::string& text, Rgb colour) {
    painter_.setFont(Font());
    painter_.setPen(ToQt(colour));
    QFontMetricsF metrics(painter_.font(), painter_.device());
    QPointF at = Map(x, y);
    // The given y is the text's top. Adding the ascent moves it to the baseline that drawText
    // expects, and the metrics come from the painter's device so they match its resolution.
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), QString::fromStdString(text));
}

void PainterSurface::DoFillRect(double x, double y, double width, double height, Rgb colour) {
    painter_.fillRect(QRectF(Map(x, y), QSizeF(width * pxPerMm_, height * pxPerMm_)), ToQt(colour));
}

TextExtent PainterSurface::MeasureText(const std::string& text) {
    QFontMetricsF metrics(Font(), painter_.device());
    // The width and height are returned in millimetres: the pixel measures divided by `pxPerMm_`.
    return {metrics.horizontalAdvance(QString::fromStdString(text)) / pxPerMm_, metrics.height() / pxPerMm_};
}

void PainterSurface::PaintPicture(const std::string& picture, double x, double y, double width, double height) {
    QRectF target(Map(x, y), QSizeF(width * pxPerMm_, height * pxPerMm_));
    // Only the picture named "logo" draws anything; any other name paints nothing. The strip is
    // made at the target's pixel size.
    if (picture == "logo") painter_.drawPixmap(target, LogoStrip(target.size().toSize()), QRectF());
}

ChartImage::ChartImage(double widthMm, double heightMm, double zoom, double devicePixelRatio, bool opaque) {
    // For example, zoom 2 at ratio 1 gives 192 dpi, and 100 mm becomes 100 / 25.4 · 192 ≈ 756 px.
    double dpi = 96.0 * zoom * devicePixelRatio;
    QSize pixels(static_cast<int>(std::lround(widthMm / 25.4 * dpi)),
                 static_cast<int>(std::lround(heightMm / 25.4 * dpi)));
    // The pixels are mapped with their pages made at once: a fault for each page as the white fill
    // first touches it costs more than the fill itself.
    QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // Both formats take 4 bytes per pixel, with rows unpadded.
    qsizetype bytesPerLine = static_cast<qsizetype>(pixels.width()) * 4;
    std::size_t length =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(std::max(pixels.height(), 0));
    // A zero length skips the mapping and takes the ordinary allocation below.
    void* memory =
        length > 0 ? ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                   : MAP_FAILED;
    if (memory != MAP_FAILED) {
        struct Mapping {
            void* memory;
            std::size_t length;
        };
        // The QImage does not own the mapped memory. The cleanup function unmaps it and frees its
        // record when the image data is released.
        image_ = QImage(
            static_cast<uchar*>(memory), pixels.width(), pixels.height(), bytesPerLine, format,
            [](void* info) {
                auto* mapping = static_cast<Mapping*>(info);
                ::munmap(mapping->memory, mapping->length);
                delete mapping;
            },
            new Mapping{memory, length});
    } else {
        image_ = QImage(pixels, format);
    }
    image_.fill(Qt::white);
    // Dots per metre are dpi / 0.0254, so 96 dpi gives 3780. OpaquePng writes this value as the
    // PNG's resolution.
    image_.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image_.setDevicePixelRatio(devicePixelRatio);
    painter_ = std::make_unique<QPainter>(&image_);
    // Draw in device pixels: the image's pixel ratio must not scale the millimetre mapping again.
    painter_->resetTransform();
    painter_->scale(1.0 / devicePixelRatio, 1.0 / devicePixelRatio);
    // The surface receives the full device-pixel dpi and a draw-width factor of zoom × ratio,
    // matching the painter's undone ratio scaling.
    surface_ = std::make_unique<PainterSurface>(*painter_, dpi, zoom * devicePixelRatio, QSizeF(pixels));
}

} // namespace zorodod
