// The program's side of the module fence, built as the program is (its own C++ library) and placed
// beside the modules: a drawing callback that throws inside the chart module, whose C++ library is
// the system's, reaches the program as the exception it threw, and the module is still usable.
#include <iostream>
#include <stdexcept>

#include "app/DesktopLoader.h"
#include "app/DesktopModule.h"
#include "graphics/DrawingSurface.h"

int main() {
    zorodod::ModuleLoader charts(zorodod::kChartModule), sheets(zorodod::kDesktopModule);
    zorodod::LoadedChartRenderer renderer(charts, sheets);
    try {
        renderer.Chart(
            [](zorodod::DrawingSurface& surface) {
                surface.Cls();
                throw std::runtime_error("desenho interrompido");
            },
            zorodod::ChartFileFormat::Png, 1);
        std::cout << "nothing reached the program\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cout << "caught: " << e.what() << "\n";
    }
    std::string png =
        renderer.Chart([](zorodod::DrawingSurface& surface) { surface.Cls(); }, zorodod::ChartFileFormat::Png, 1);
    std::cout << (png.rfind("\x89PNG", 0) == 0 ? "then a chart\n" : "then no chart\n");
    return 0;
}
