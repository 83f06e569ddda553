// The drawing surface on a QPainter: the display window's persistent chart image, PNG, SVG, PDF
// and the printer. Millimetres are mapped at the device's resolution; text keeps its point size.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "graphics/DrawingSurface.h"

namespace zorodod {

class PainterSurface : public DrawingSurface {
public:
    // `dotsPerInch`: device pixels per inch. `devicePixelsPerDrawWidth`: device pixels of one
    // DrawWidth unit (1 on a 96 dpi screen; the printer counts it in pixels of a 600 dpi device).
    // `size`: the area Cls clears, in device pixels.
    // `baseFont`: the face of the texts (the charts' face unless given).
    PainterSurface(QPainter& painter, double dotsPerInch, double devicePixelsPerDrawWidth, QSizeF size,
                   QFont baseFont = ChartFont(8.25));

    TextExtent MeasureText(const std::string& text) override;
    void PaintPicture(const std::string& picture, double x, double y, double width, double height) override;

    // "Arial Narrow" 8.25 pt: the font of the charts (Liberation Sans Narrow where Arial is missing).
    static QFont ChartFont(double points);

protected:
    void DoClear() override;
    void DoLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void DoPoint(double x, double y, Rgb colour) override;
    void DoCircle(double x, double y, double radius, Rgb colour) override;
    void DoText(double x, double y, const std::string& text, Rgb colour) override;
    void DoFillRect(double x, double y, double width, double height, Rgb colour) override;

private:
    QPointF Map(double x, double y) const { return {x * pxPerMm_, y * pxPerMm_}; }
    QPen Pen(Rgb colour) const;
    QFont Font() const;

    QPainter& painter_;
    double dpi_;
    double pxPerMm_;
    double pxPerDrawWidth_;
    QSizeF size_;
    QFont baseFont_;
};

// The display window's chart: an image that keeps what is drawn until the next Cls.
class ChartImage {
public:
    // `sizeMm` at 96 dpi times `zoom` (and times the screen's pixel ratio for a crisp window).
    // `opaque`: an image without an alpha channel (the chart is drawn on white), cheaper to encode.
    ChartImage(double widthMm, double heightMm, double zoom, double devicePixelRatio = 1.0, bool opaque = false);
    QImage& Image() { return image_; }
    DrawingSurface& Surface() { return *surface_; }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterSurface> surface_;
};

} // namespace zorodod
