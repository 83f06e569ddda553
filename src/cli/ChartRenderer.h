// What the command line needs from a renderer to turn a drawing into file bytes: the chart of the
// display window as PNG, SVG or PDF, and a printed sheet as a PDF made through the printer path.
// The program passes one built on Qt; without one, "plot" and "print" cannot run.
#pragma once

#include <functional>
#include <string>

#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"

namespace zorodod {

enum class ChartFileFormat { Png, Svg, Pdf };

class ChartRenderer {
public:
    virtual ~ChartRenderer() = default;
    // The window's client area with what `draw` puts on it, at `zoom` × 96 dpi; empty on failure.
    virtual std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) = 0;
    // True when charts of `format` may be made on several threads at once; the renderer is ready
    // for them when it says so (called on the main thread first).
    virtual bool Threaded(ChartFileFormat) { return false; }
    // An A4 document printed by `draw` (false: abandoned); the PDF's bytes, empty when nothing was sent.
    virtual std::string Sheet(const std::function<bool(PrintDocument&)>& draw) = 0;
};

} // namespace zorodod
