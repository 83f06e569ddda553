/*
 * Records each primitive as a DrawCall, stamped with the width, style, font size and font name in
 * force at the time. The query methods filter the recorded list. ReplayOnto drives another surface
 * from the last Cls on, restoring each call's state before drawing it.
 */
#include "graphics/RecordingSurface.h"

#include "text/TextCodec.h"

namespace zorodod {

// Reads the surface's current state here, so each call keeps the settings it was drawn with.
DrawCall RecordingSurface::Make(const std::string& op, double x1, double y1, double x2, double y2, Rgb colour) const {
    DrawCall call;
    call.op = op;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    call.width = DrawWidth();
    call.style = DrawStyle();
    call.fontSize = FontSize();
    call.font = FontName();
    return call;
}

void RecordingSurface::DoClear() {
    // Without onlySinceLastClear every earlier chart stays in the list; ReplayOnto still starts at
    // the last Cls.
    if (onlySinceLastClear) calls.clear(); // the capacity stays for the next chart
    calls.push_back(Make("Cls", 0, 0, 0, 0, kWhite));
}

void RecordingSurface::DoLine(double x1, double y1, double x2, double y2, Rgb colour) {
    calls.push_back(Make("Line", x1, y1, x2, y2, colour));
}

void RecordingSurface::DoPoint(double x, double y, Rgb colour) { calls.push_back(Make("PSet", x, y, x, y, colour)); }

void RecordingSurface::DoCircle(double x, double y, double radius, Rgb colour) {
    // The radius is stored in x2, and y2 is unused.
    calls.push_back(Make("Circle", x, y, radius, 0, colour));
}

void RecordingSurface::DoText(double x, double y, const std::string& text, Rgb colour) {
    DrawCall call = Make("Print", x, y, x, y, colour);
    call.text = text;
    calls.push_back(call);
}

void RecordingSurface::DoFillRect(double x, double y, double width, double height, Rgb colour) {
    calls.push_back(Make("FillRect", x, y, width, height, colour));
}

void RecordingSurface::PrintQuality(int quality) { calls.push_back(Make("PrintQuality", quality, 0, 0, 0, kBlack)); }

void RecordingSurface::PaintPicture(const std::string& picture, double x, double y, double width, double height) {
    DrawCall call = Make("PaintPicture", x, y, width, height, kBlack);
    call.text = picture;
    calls.push_back(call);
}

void RecordingSurface::EndDoc() { calls.push_back(Make("EndDoc", 0, 0, 0, 0, kBlack)); }

void RecordingSurface::NewPage() { calls.push_back(Make("NewPage", 0, 0, 0, 0, kBlack)); }

TextExtent RecordingSurface::MeasureText(const std::string& text) {
    // Points to millimetres: 8.25 pt is 2.91 mm, so "AB" measures 0.45 × 2.91 × 2 = 2.62 mm wide
    // and 3.35 mm high.
    double sizeMm = FontSize() * 25.4 / 72.0;
    return {0.45 * sizeMm * static_cast<double>(CharacterCount(text)), sizeMm * 1.15};
}

std::vector<DrawCall> RecordingSurface::Calls(const std::string& op) const {
    std::vector<DrawCall> result;
    for (const auto& call : calls)
        if (call.op == op) result.push_back(call);
    return result;
}

std::vector<DrawCall> RecordingSurface::Calls(const std::string& op, Rgb colour) const {
    std::vector<DrawCall> result;
    for (const auto& call : calls)
        if (call.op == op && call.colour == colour) result.push_back(call);
    return result;
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> result;
    for (const auto& call : calls)
        if (call.op == "Print") result.push_back(call.text);
    return result;
}

} // namespace zorodod

namespace zorodod {

void RecordingSurface::ReplayOnto(DrawingSurface& target) const {
    // With no Cls recorded, the replay starts at the first call.
    std::size_t start = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == "Cls") start = i;
    for (std::size_t i = start; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        // The state is set before every call, so the target draws each one with the settings it
        // was recorded with.
        target.DrawWidth(c.width);
        target.DrawStyle(c.style);
        target.FontSize(c.fontSize);
        target.FontName(c.font);
        // EndDoc, NewPage and PrintQuality calls only set the state here and draw nothing.
        if (c.op == "Cls") target.Cls();
        else if (c.op == "Line") target.Line(c.x1, c.y1, c.x2, c.y2, c.colour);
        else if (c.op == "PSet") target.PSet(c.x1, c.y1, c.colour);
        else if (c.op == "Circle") target.Circle(c.x1, c.y1, c.x2, c.colour);
        else if (c.op == "FillRect") target.FillRect(c.x1, c.y1, c.x2, c.y2, c.colour);
        else if (c.op == "PaintPicture") target.PaintPicture(c.text, c.x1, c.y1, c.x2, c.y2);
        else if (c.op == "Print") {
            target.ForeColor(c.colour);
            target.CurrentX(c.x1);
            target.CurrentY(c.y1);
            // Each text's position was recorded absolutely, so it is placed explicitly and printed
            // without a line end.
            target.Print(c.text, false);
        }
    }
}

} // namespace zorodod
