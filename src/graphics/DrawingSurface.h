// The one set of drawing operations on which every chart, table and sheet is drawn: on screen, on
// paper, to PDF, PNG and SVG, and onto a recording for tests. Coordinates are millimetres from the
// top-left corner (ScaleMode 6), x to the right and y downwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zorodod {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// A face whose characters all have one width, so that blanks line up columns (fonts-liberation).
inline constexpr const char* kFixedPitchFace = "Liberation Mono";

// Width and height of a text on the surface, in millimetres.
struct TextExtent {
    double width = 0;
    double height = 0;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    void ScaleMode(int mode) { scaleMode_ = mode; }
    int ScaleMode() const { return scaleMode_; }

    // Clears to white; the current point goes back to the origin.
    void Cls();
    // A segment in the current width and style, in `colour` or the ForeColor; its end becomes the
    // current point.
    void Line(double x1, double y1, double x2, double y2, std::optional<Rgb> colour = std::nullopt);
    // "Line -(x2, y2)": a segment from the current point.
    void LineTo(double x2, double y2, std::optional<Rgb> colour = std::nullopt);
    // A point; it becomes the current point.
    void PSet(double x, double y, Rgb colour);
    void Circle(double x, double y, double radius, Rgb colour);
    // A filled rectangle (top-left corner, width, height); the current point stays.
    void FillRect(double x, double y, double width, double height, Rgb colour) {
        DoFillRect(x, y, width, height, colour);
    }

    void CurrentX(double x) { currentX_ = x; }
    void CurrentY(double y) { currentY_ = y; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }

    // Text with its top-left corner at the current point. With `lineEnd` the current point moves to
    // the start of the next line, otherwise it stays just behind the text.
    void Print(const std::string& text, bool lineEnd = true);
    // A number in the general printed form (" .5", "-30").
    void Print(double number, bool lineEnd = true);

    void DrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return drawWidth_; }
    void DrawStyle(int style) { drawStyle_ = style; } // 0 solid, 1 dash, 2 dot
    int DrawStyle() const { return drawStyle_; }
    void FontSize(double points) { fontSize_ = points; }
    double FontSize() const { return fontSize_; }
    // The face of the texts: "" is the surface's own (the charts' narrow face on screen, the printer's
    // default face on paper); a name asks for that face, as kFixedPitchFace for columns that line up.
    void FontName(const std::string& name) { fontName_ = name; }
    const std::string& FontName() const { return fontName_; }
    void ForeColor(Rgb colour) { foreColor_ = colour; }
    Rgb ForeColor() const { return foreColor_; }

    // Printer only; other surfaces ignore them.
    virtual void PrintQuality(int) {}
    virtual void PaintPicture(const std::string& picture, double x, double y, double width, double height);
    virtual void EndDoc() {}
    // Printer only: the next page; what follows is drawn on it.
    virtual void NewPage() {}

    virtual TextExtent MeasureText(const std::string& text) = 0;

protected:
    virtual void DoClear() = 0;
    virtual void DoLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    virtual void DoPoint(double x, double y, Rgb colour) = 0;
    virtual void DoCircle(double x, double y, double radius, Rgb colour) = 0;
    virtual void DoText(double x, double y, const std::string& text, Rgb colour) = 0;
    virtual void DoFillRect(double x, double y, double width, double height, Rgb colour) = 0;

private:
    int scaleMode_ = 6;
    double currentX_ = 0;
    double currentY_ = 0;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    double fontSize_ = 8.25;
    std::string fontName_;
    Rgb foreColor_ = kBlack;
};

} // namespace zorodod
