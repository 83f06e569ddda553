// Finds and loads the desktop module on demand, so that a command that draws nothing never loads
// Qt. The module is looked for beside the program (the build tree) and in the library folder of
// the installation, both relative to the program's own file: nothing of the build machine's paths.
#pragma once

#include <string>

#include "cli/ChartRenderer.h"

namespace zorodod {

class DesktopLoader {
public:
    // The module's entry point by name; null with `Error()` set when the module or the name is missing.
    void* Find(const char* symbol);
    const std::string& Error() const { return error_; }

private:
    bool Load();
    void* handle_ = nullptr;
    std::string error_;
};

// A renderer that loads the module at its first drawing and hands the work to the module's renderer.
class LoadedChartRenderer : public ChartRenderer {
public:
    explicit LoadedChartRenderer(DesktopLoader& loader) : loader_(loader) {}
    std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) override;
    std::string Sheet(const std::function<bool(PrintDocument&)>& draw) override;

private:
    ChartRenderer* Target();
    DesktopLoader& loader_;
    ChartRenderer* target_ = nullptr;
};

} // namespace zorodod
