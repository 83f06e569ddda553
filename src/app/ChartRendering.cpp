#include "app/ChartRendering.h"

#include "qt/ChartExport.h"

namespace zorodod {

std::string QtChartRenderer::Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) {
    ExportFormat exportFormat = format == ChartFileFormat::Png   ? ExportFormat::Png
                                : format == ChartFileFormat::Svg ? ExportFormat::Svg
                                                                 : ExportFormat::Pdf;
    return ExportChart(draw, exportFormat, zoom);
}

std::string QtChartRenderer::Sheet(const std::function<bool(PrintDocument&)>& draw) { return PrintSheetToPdf(draw); }

} // namespace zorodod
