// The renderer the command line's "plot" and "print" use in the program: Qt's painting through
// qt/ChartExport.
#pragma once

#include "cli/ChartRenderer.h"

namespace zorodod {

class QtChartRenderer : public ChartRenderer {
public:
    std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) override;
    std::string Sheet(const std::function<bool(PrintDocument&)>& draw) override;
};

} // namespace zorodod
