#include "cli/ViewOptions.h"

#include "cli/CommandLine.h"

namespace zorodod {

int UsageError(std::ostream& err, const std::string& why) {
    err << why << '\n' << kUsage << '\n';
    return 2;
}

const std::set<std::string> kViewValued = {"--slot-b", "--diag", "--format", "--scale", "--zoom", "-o", "--offset", "--lupa"};

int CheckViewOptions(const ParsedArguments& args, std::ostream& err) {
    auto value = [&](const char* key, const char* fallback) {
        auto it = args.values.find(key);
        return it == args.values.end() ? std::string(fallback) : it->second;
    };
    std::string diag = value("--diag", "");
    std::string format = value("--format", "polar");
    std::string scale = value("--scale", "abs");
    std::string zoomText = value("--zoom", "1");
    bool offset = args.values.count("--offset") > 0;
    bool lupa = args.values.count("--lupa") > 0;
    bool params = args.flags.count("--params") > 0;
    if (!diag.empty() && diag != "a" && diag != "b" && diag != "ab") return UsageError(err, "--diag takes a, b or ab");
    if (format != "polar" && format != "retangular") return UsageError(err, "--format takes polar or retangular");
    if (scale != "abs" && scale != "1db" && scale != "3db") return UsageError(err, "--scale takes abs, 1db or 3db");
    if (zoomText.empty() || zoomText.size() > 2 || zoomText.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(zoomText) < 1 || std::stoi(zoomText) > 16)
        return UsageError(err, "--zoom takes a whole number from 1 to 16");
    if (offset && lupa) return UsageError(err, "--offset and --lupa exclude each other");
    if (offset && params) return UsageError(err, "--params cannot follow --offset: the window disables it");
    return -1;
}

int PrepareView(const ParsedArguments& args, PreparedView& view, std::ostream& err) {
    auto value = [&](const char* key, const char* fallback) {
        auto it = args.values.find(key);
        return it == args.values.end() ? std::string(fallback) : it->second;
    };
    view.platform = std::make_unique<ConsolePlatform>(err);
    std::string usageError;
    if (!OpenCommandLineSlots(*view.store, *view.platform, args, view.fileA, view.fileB, usageError))
        return usageError.empty() ? 1 : UsageError(err, usageError);
    view.state = std::make_unique<DisplayState>(*view.store, *view.platform, view.chart, view.fileA, view.fileB);
    DisplayState& state = *view.state;
    state.Form_Load();
    std::string diag = value("--diag", "");
    if (!diag.empty()) {
        int option = diag == "a" ? 8 : diag == "b" ? 9 : 10;
        if (!state.Option[option].visible) return UsageError(err, "--diag " + diag + ": that slot is not loaded");
        state.Select(option);
    }
    std::string scale = value("--scale", "abs");
    state.Select(value("--format", "polar") == "polar" ? 4 : 5);
    state.Select(scale == "abs" ? 1 : scale == "1db" ? 2 : 3);
    if (args.values.count("--offset")) {
        state.Text1_Change(args.values.at("--offset"));
        state.Select(6);
    } else if (args.values.count("--lupa")) {
        state.Text2_Change(args.values.at("--lupa"));
        state.Select(7);
    }
    if (view.platform->RefusalsShown() > 0) return 1;
    if (args.flags.count("--params")) {
        if (!state.Option[11].visible || !state.Option[11].enabled) {
            err << "Parâmetros indisponíveis para este par de diagramas\n";
            return 1;
        }
        state.Select(11);
    }
    return -1;
}

} // namespace zorodod
