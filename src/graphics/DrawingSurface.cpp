/*
 * Forwards each drawing operation to the concrete surface's Do* primitive and keeps the current
 * point. Cls, Line and PSet move that point, and Print moves it by the text's measured extent;
 * Circle and FillRect leave it where it is.
 */
#include "graphics/DrawingSurface.h"

#include "text/NumberForms.h"

namespace zorodod {

void DrawingSurface::Cls() {
    DoClear();
    currentX_ = 0;
    currentY_ = 0;
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, std::optional<Rgb> colour) {
    DoLine(x1, y1, x2, y2, colour.value_or(foreColor_));
    currentX_ = x2;
    currentY_ = y2;
}

void DrawingSurface::LineTo(double x2, double y2, std::optional<Rgb> colour) {
    Line(currentX_, currentY_, x2, y2, colour);
}

void DrawingSurface::PSet(double x, double y, Rgb colour) {
    DoPoint(x, y, colour);
    currentX_ = x;
    currentY_ = y;
}

void DrawingSurface::Circle(double x, double y, double radius, Rgb colour) { DoCircle(x, y, radius, colour); }

void DrawingSurface::Print(const std::string& text, bool lineEnd) {
    DoText(currentX_, currentY_, text, foreColor_);
    // An empty text is measured as "X", so a line end still moves down one line height while the
    // horizontal advance stays 0.
    TextExtent extent = MeasureText(text.empty() ? std::string("X") : text);
    if (lineEnd) {
        currentX_ = 0;
        currentY_ += extent.height;
    } else {
        currentX_ += text.empty() ? 0 : extent.width;
    }
}

void DrawingSurface::Print(double number, bool lineEnd) { Print(GeneralForm(number), lineEnd); }

void DrawingSurface::PaintPicture(const std::string&, double, double, double, double) {}

} // namespace zorodod
