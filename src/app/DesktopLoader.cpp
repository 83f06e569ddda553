/*
 * Finds a module file next to the running program or in a folder relative to it, opens it once
 * with dlopen, and hands out its symbols. ModuleLoader keeps the open handle and the last error
 * message, and Find goes through Load every time. LoadedChartRenderer asks the chart loader for
 * charts and threading and the sheet loader for sheets. It keeps each module's renderer after the
 * first lookup that succeeds, and it throws a drawing callback's exception again only after the
 * module's call has returned.
 */
#include "app/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "app/DesktopModule.h"
#include "app/ModuleFence.h"

namespace zorodod {

namespace {

// The folder of the running program's file, with its final "/".
std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    // Cuts after the last "/", so "/opt/z/bin/zorodod" gives "/opt/z/bin/"; with no "/", npos + 1
    // wraps to 0 and the result is empty.
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

bool ModuleLoader::Load() {
    // Only a success is remembered: after a failure the handle stays null, so each later call
    // searches again.
    if (handle_) return true;
    std::string folder = ProgramFolder();
    if (folder.empty()) {
        error_ = "não foi possível achar a pasta do programa";
        return false;
    }
    for (const char* place : {"", ZORODOD_MODULE_FROM_PROGRAM "/"}) {
        std::string path = folder + place + name_;
        // A missing file moves on to the next place, but a file that exists and fails to open ends
        // the search with dlopen's reason.
        if (access(path.c_str(), F_OK) != 0) continue;
        // RTLD_NOW makes a missing dependency fail here rather than at the first call into the
        // module.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        const char* reason = dlerror();
        error_ = reason ? reason : path;
        return false;
    }
    error_ = "módulo gráfico não encontrado: " + name_;
    return false;
}

void* ModuleLoader::Find(const char* symbol) {
    if (!Load()) return nullptr;
    void* entry = dlsym(handle_, symbol);
    if (!entry) error_ = std::string("módulo gráfico sem ") + symbol;
    return entry;
}

ChartRenderer* LoadedChartRenderer::From(ModuleLoader& loader, ChartRenderer*& renderer) {
    if (!renderer) {
        auto entry = reinterpret_cast<ChartRenderer* (*)()>(loader.Find(kChartRendererSymbol));
        if (!entry) {
            std::cerr << "zorodod: " << loader.Error() << "\n";
            return nullptr;
        }
        // Stored through the reference, so later calls reuse this renderer; after a failed lookup
        // it stays null and the next call tries again.
        renderer = entry();
    }
    return renderer;
}

std::string LoadedChartRenderer::Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format,
                                       int zoom) {
    ChartRenderer* target = From(charts_, chartRenderer_);
    if (!target) return {};
    std::exception_ptr failure;
    // Fenced catches the program's exception before it can enter the module's runtime; it is
    // thrown again here, on the program's side.
    std::string bytes = target->Chart(Fenced(draw, failure), format, zoom);
    if (failure) std::rethrow_exception(failure);
    return bytes;
}

bool LoadedChartRenderer::Threaded(ChartFileFormat format) {
    ChartRenderer* target = From(charts_, chartRenderer_);
    return target && target->Threaded(format);
}

std::string LoadedChartRenderer::Sheet(const std::function<bool(PrintDocument&)>& draw) {
    ChartRenderer* target = From(sheets_, sheetRenderer_);
    if (!target) return {};
    std::exception_ptr failure;
    std::string bytes = target->Sheet(Fenced(draw, failure));
    if (failure) std::rethrow_exception(failure);
    return bytes;
}

} // namespace zorodod
