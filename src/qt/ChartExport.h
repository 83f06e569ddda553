// The display window's chart and the printed sheets as files: PNG, SVG and PDF of the chart at a
// given zoom, and a sheet printed through a real QPrinter into a PDF. The drawing is any function
// on a DrawingSurface, so a recorded chart, a live one or a sheet all take the same path.
#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"

namespace zorodod {

enum class ExportFormat { Png, Svg, Pdf };

// Starts a GUI application on the offscreen platform when none runs: fonts and painting need one.
// Qt's own notes about the environment are kept off stderr; critical ones still show. With
// `chartFacesOnly` (the chart commands), fontconfig is given only the folders of the faces the
// charts draw with, rather than scanning every installed face.
void EnsureGuiApplication(bool chartFacesOnly = false);

// The window's client area (9465 × 6105 twips) with what `draw` puts on it, at `zoom` × 96 dpi
// (the PDF at 600 dpi on a page of the client area's size). Empty on failure.
std::string ExportChart(const std::function<void(DrawingSurface&)>& draw, ExportFormat format, int zoom);

// An image as an opaque 8-bit RGB PNG written by libpng directly: no row filter, zlib level 2,
// its resolution kept; no image plugin is loaded. Empty on failure.
std::string OpaquePng(const QImage& image);

// Prints an A4 sheet through the printer path into a PDF; its bytes, or empty when `draw` abandoned
// the document or nothing was written.
std::string PrintSheetToPdf(const std::function<bool(PrintDocument&)>& draw);

} // namespace zorodod
