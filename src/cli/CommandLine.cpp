#include "cli/CommandLine.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include "cli/Arguments.h"
#include "cli/ConsolePlatform.h"
#include "display/DisplayState.h"
#include "graphics/RecordingSurface.h"
#include "files/SlotOpening.h"
#include "store/PatternStore.h"

namespace zorodod {

namespace {

std::string RoundTrip(double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

int Usage(std::ostream& err) {
    err << kUsage << '\n';
    return 2;
}

// Reads FILE into slot A as the open command does; false (after the message) when it failed.
bool OpenIntoSlotA(PatternStore& store, Platform& platform, const std::string& path) {
    return OpenPatternIntoSlot(store, platform, kSlotA, AbsolutePath(path)) == OpenOutcome::Loaded;
}

int Samples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return Usage(err);
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    if (!OpenIntoSlotA(*store, platform, args[1])) return 1;
    std::string text;
    for (int degree = 0; degree <= 360; ++degree)
        text += std::to_string(degree) + '\t' + RoundTrip(store->PatternSamples(kSlotA, degree + 1).Number()) + '\n';
    out << text;
    return 0;
}

int Identity(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return Usage(err);
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    if (!OpenIntoSlotA(*store, platform, args[1])) return 1;
    for (int field = 1; field <= 9; ++field) out << store->IdentityFields(kSlotA, field) << '\n';
    return 0;
}

int Params(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ParsedArguments args = ParseArguments(arguments, {"--slot-b", "--diag"}, {});
    if (!args.error.empty()) return Usage(err);
    std::string diag = args.values.count("--diag") ? args.values.at("--diag") : "";
    if (!diag.empty() && diag != "a" && diag != "b" && diag != "ab") return Usage(err);
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    std::string fileA, fileB, usageError;
    if (!OpenCommandLineSlots(*store, platform, args, fileA, fileB, usageError)) return usageError.empty() ? 1 : Usage(err);
    RecordingSurface chart;
    DisplayState state(*store, platform, chart, fileA, fileB);
    state.Form_Load();
    if (!diag.empty()) {
        int option = diag == "a" ? 8 : diag == "b" ? 9 : 10;
        if (!state.Option[option].visible) return Usage(err);
        state.Select(option);
    }
    if (!state.Option[11].visible || !state.Option[11].enabled) {
        err << "Parâmetros indisponíveis para este par de diagramas\n";
        return 1;
    }
    state.Select(11);
    out << "HPBW\t" << state.Text3 << "\nF/B (dB)\t" << state.Text4 << "\nDir (dBi)\t" << state.Text5 << '\n';
    return 0;
}

} // namespace

const CommandTable& CoreCommands() {
    static const CommandTable commands = {{"samples", Samples}, {"identity", Identity}, {"params", Params}};
    return commands;
}

bool IsCommand(const std::string& firstArgument, const CommandTable& commands) {
    return commands.count(firstArgument) > 0;
}

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const CommandTable& commands) {
    if (arguments.empty()) return Usage(err);
    auto it = commands.find(arguments[0]);
    if (it == commands.end()) return Usage(err);
    int code = it->second(arguments, out, err);
    out.flush();
    return code;
}

} // namespace zorodod
