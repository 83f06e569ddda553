// A surface that keeps every drawing call: what was drawn, where, in which colour, width and style.
// The command line draws the display window's chart on one and replays it onto the file's surface
// ("zorodod plot"); tests read the calls. Text extents are a fixed estimate of a narrow face (0.45 of
// the size per character, the size as the line height), so the current-point rules can be checked too.
#pragma once

#include <string>
#include <vector>

#include "graphics/DrawingSurface.h"

namespace zorodod {

struct DrawCall {
    std::string
        op; // "Cls", "Line", "PSet", "Circle", "Print", "PaintPicture", "EndDoc", "NewPage", "PrintQuality", "FillRect"
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Circle: centre and (radius, 0); PaintPicture: x, y, w, h
    Rgb colour;
    int width = 1;
    int style = 0;
    double fontSize = 0;
    std::string font; // FontName: "" for the surface's own face
    std::string text;
};

class RecordingSurface : public DrawingSurface {
public:
    std::vector<DrawCall> calls;
    // Keep only what was drawn since the last Cls (what a replay draws): a surface that is cleared
    // and drawn again, as the command line's chart is at each choice, holds one chart, not each.
    bool onlySinceLastClear = false;

    void PrintQuality(int quality) override;
    void PaintPicture(const std::string& picture, double x, double y, double width, double height) override;
    void EndDoc() override;
    void NewPage() override;
    TextExtent MeasureText(const std::string& text) override;

    // The calls of one kind, in order; and those of a kind in one colour.
    std::vector<DrawCall> Calls(const std::string& op) const;
    std::vector<DrawCall> Calls(const std::string& op, Rgb colour) const;
    // The texts printed, in order.
    std::vector<std::string> Texts() const;

    // Draws again on `target` what this surface holds now: the calls since the last Cls.
    void ReplayOnto(DrawingSurface& target) const;

protected:
    void DoClear() override;
    void DoLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void DoPoint(double x, double y, Rgb colour) override;
    void DoCircle(double x, double y, double radius, Rgb colour) override;
    void DoText(double x, double y, const std::string& text, Rgb colour) override;
    void DoFillRect(double x, double y, double width, double height, Rgb colour) override;

private:
    DrawCall Make(const std::string& op, double x1, double y1, double x2, double y2, Rgb colour) const;
};

} // namespace zorodod
