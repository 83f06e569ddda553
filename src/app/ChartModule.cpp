// The chart module: "plot" draws through it, loading Qt's GUI library (and SVG) but not its widgets
// or printing. Sheets are printed by the desktop module.
#include "app/ChartRendering.h"
#include "app/DesktopModule.h"
#include "app/ModuleFence.h"

namespace {

class ChartFileRenderer : public zorodod::ChartRenderer {
public:
    std::string Chart(const std::function<void(zorodod::DrawingSurface&)>& draw, zorodod::ChartFileFormat format,
                      int zoom) override {
        return zorodod::ExportChart(draw, zorodod::ExportFormatOf(format), zoom);
    }
    bool Threaded(zorodod::ChartFileFormat format) override { return zorodod::ThreadedChartFormat(format); }
    std::string Sheet(const std::function<bool(zorodod::PrintDocument&)>&) override { return {}; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) zorodod::ChartRenderer* ZorododChartRenderer() {
    static ChartFileRenderer renderer;
    static zorodod::FencedRenderer fenced(renderer);
    return &fenced;
}
