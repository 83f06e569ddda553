#include "app/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "app/DesktopModule.h"

namespace zorodod {

namespace {

// The folder of the running program's file, with its final "/".
std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

bool DesktopLoader::Load() {
    if (handle_) return true;
    std::string folder = ProgramFolder();
    if (folder.empty()) {
        error_ = "não foi possível achar a pasta do programa";
        return false;
    }
    for (const char* place : {"", ZORODOD_MODULE_FROM_PROGRAM "/"}) {
        std::string path = folder + place + ZORODOD_MODULE_NAME;
        if (access(path.c_str(), F_OK) != 0) continue;
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        const char* reason = dlerror();
        error_ = reason ? reason : path;
        return false;
    }
    error_ = std::string("módulo gráfico não encontrado: ") + ZORODOD_MODULE_NAME;
    return false;
}

void* DesktopLoader::Find(const char* symbol) {
    if (!Load()) return nullptr;
    void* entry = dlsym(handle_, symbol);
    if (!entry) error_ = std::string("módulo gráfico sem ") + symbol;
    return entry;
}

ChartRenderer* LoadedChartRenderer::Target() {
    if (!target_) {
        auto entry = reinterpret_cast<ChartRenderer* (*)()>(loader_.Find(kChartRendererSymbol));
        if (!entry) {
            std::cerr << "zorodod: " << loader_.Error() << "\n";
            return nullptr;
        }
        target_ = entry();
    }
    return target_;
}

std::string LoadedChartRenderer::Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format,
                                       int zoom) {
    ChartRenderer* target = Target();
    return target ? target->Chart(draw, format, zoom) : std::string();
}

std::string LoadedChartRenderer::Sheet(const std::function<bool(PrintDocument&)>& draw) {
    ChartRenderer* target = Target();
    return target ? target->Sheet(draw) : std::string();
}

} // namespace zorodod
