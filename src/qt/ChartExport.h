// The display window's chart and the printed sheets as files: PNG, SVG and PDF of the chart at a
// given zoom, and a sheet printed through a real QPrinter into a PDF. The drawing is any function
// on a DrawingSurface, so a recorded chart, a live one or a sheet all take the same path.
#pragma once

#include <functional>
#include <string>

#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"

namespace zorodod {

enum class ExportFormat { Png, Svg, Pdf };

// Starts a GUI application on the offscreen platform when none runs: fonts and painting need one.
// Qt's own notes about the environment are kept off stderr; critical ones still show.
void EnsureGuiApplication();

// The window's client area (9465 × 6105 twips) with what `draw` puts on it, at `zoom` × 96 dpi
// (the PDF at 600 dpi on a page of the client area's size). Empty on failure.
std::string ExportChart(const std::function<void(DrawingSurface&)>& draw, ExportFormat format, int zoom);

// Prints an A4 sheet through the printer path into a PDF; its bytes, or empty when `draw` abandoned
// the document or nothing was written.
std::string PrintSheetToPdf(const std::function<bool(PrintDocument&)>& draw);

} // namespace zorodod
