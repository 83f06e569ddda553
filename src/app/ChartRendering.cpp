/*
 * Implements the Qt renderer: a chart is exported in its chosen format at the given zoom, and a
 * sheet is printed to PDF bytes.
 */
#include "app/ChartRendering.h"

namespace zorodod {

std::string QtChartRenderer::Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) {
    return ExportChart(draw, ExportFormatOf(format), zoom);
}

std::string QtChartRenderer::Sheet(const std::function<bool(PrintDocument&)>& draw) { return PrintSheetToPdf(draw); }

} // namespace zorodod
