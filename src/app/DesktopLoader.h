// Finds and loads a module on demand, so that a command that draws nothing never loads Qt. A module
// is looked for beside the program (the build tree) and in the library folder of the installation,
// both relative to the program's own file: nothing of the build machine's paths.
#pragma once

#include <string>
#include <utility>

#include "cli/ChartRenderer.h"

namespace zorodod {

class ModuleLoader {
public:
    explicit ModuleLoader(std::string name) : name_(std::move(name)) {}
    // The module's entry point by name; null with `Error()` set when the module or the name is missing.
    void* Find(const char* symbol);
    const std::string& Error() const { return error_; }

private:
    bool Load();
    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

// A renderer that loads a module at its first drawing and hands the work to that module's renderer:
// charts to the chart module, sheets to the desktop module.
class LoadedChartRenderer : public ChartRenderer {
public:
    LoadedChartRenderer(ModuleLoader& charts, ModuleLoader& sheets) : charts_(charts), sheets_(sheets) {}
    std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) override;
    std::string Sheet(const std::function<bool(PrintDocument&)>& draw) override;
    // Loads the chart module (on the calling thread) and asks it.
    bool Threaded(ChartFileFormat format) override;

private:
    static ChartRenderer* From(ModuleLoader& loader, ChartRenderer*& renderer);
    ModuleLoader& charts_;
    ModuleLoader& sheets_;
    ChartRenderer* chartRenderer_ = nullptr;
    ChartRenderer* sheetRenderer_ = nullptr;
};

} // namespace zorodod
