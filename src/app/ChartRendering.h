// The renderers the command line's "plot" and "print" use in the program: Qt's painting through
// qt/ChartExport. The chart module holds only what draws a chart into a file (Qt's GUI library and
// SVG); the desktop module also prints sheets.
#pragma once

#include "cli/ChartRenderer.h"
#include "qt/ChartExport.h"

namespace zorodod {

inline ExportFormat ExportFormatOf(ChartFileFormat format) {
    return format == ChartFileFormat::Png   ? ExportFormat::Png
           : format == ChartFileFormat::Svg ? ExportFormat::Svg
                                            : ExportFormat::Pdf;
}

// Charts to PNG and SVG paint on images and buffers of their own, which Qt allows on any thread.
inline bool ThreadedChartFormat(ChartFileFormat format) {
    EnsureGuiApplication(true);
    return format != ChartFileFormat::Pdf;
}

class QtChartRenderer : public ChartRenderer {
public:
    bool Threaded(ChartFileFormat format) override { return ThreadedChartFormat(format); }
    std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) override;
    std::string Sheet(const std::function<bool(PrintDocument&)>& draw) override;
};

} // namespace zorodod
