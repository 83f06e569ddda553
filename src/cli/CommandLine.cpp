#include "cli/CommandLine.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <iostream>
#include <iterator>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include "cli/Arguments.h"
#include "cli/ConsolePlatform.h"
#include "cli/ViewOptions.h"
#include "display/DisplayState.h"
#include "platform/CollectingPlatform.h"
#include "files/DiagramCreation.h"
#include "files/EdxExport.h"
#include "files/SlotOpening.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"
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
    if (int code = CheckViewOptions(args, err); code >= 0) return code;
    args.flags.insert("--params"); // computed as the "Parâmetros" click does, when the window offers it
    PreparedView view;
    if (int code = PrepareView(args, view, err); code >= 0) return code;
    const DisplayState& state = *view.state;
    out << "HPBW\t" << state.Text3 << "\nF/B (dB)\t" << state.Text4 << "\nDir (dBi)\t" << state.Text5 << '\n';
    return 0;
}

// Splits "angle value" at blanks, tabs, "," or ";".
std::vector<std::string> PointFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == ',' || c == ';') {
            if (!current.empty()) fields.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) fields.push_back(current);
    return fields;
}

int Create(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    ParsedArguments args = ParseArguments(arguments, {"--type", "--unit", "--identity", "-o"}, {"--force"});
    if (!args.error.empty() || args.files.size() != 1 || !args.values.count("-o")) return Usage(err);
    std::string type = args.values.count("--type") ? args.values.at("--type") : "";
    std::string unit = args.values.count("--unit") ? args.values.at("--unit") : "eemax";
    if ((type != "horizontal" && type != "vertical") || (unit != "eemax" && unit != "db")) return Usage(err);
    std::vector<std::string> identity;
    if (args.values.count("--identity")) {
        std::string value = args.values.at("--identity");
        std::size_t start = 0;
        for (;;) {
            std::size_t bar = value.find('|', start);
            identity.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (identity.size() > 9) return Usage(err);
    }
    std::string output = AbsolutePath(args.values.at("-o"));
    std::string error;
    if (!OutputAllowed(output, args.flags.count("--force") > 0, error)) {
        err << error << '\n';
        return 1;
    }
    std::string bytes;
    if (args.files[0] == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else if (!ReadWholeFile(AbsolutePath(args.files[0]), bytes)) {
        err << "Não foi possível ler " << args.files[0] << '\n';
        return 1;
    }

    auto store = std::make_unique<PatternStore>();
    CollectingPlatform platform;
    DiagramCreation diagram(*store, platform);
    diagram.Form_Load();
    if (type == "horizontal") diagram.Option1_Click();
    else diagram.Option2_Click();
    diagram.Combo1 = unit == "db" ? "dB" : "E/Emax";
    // Reports what a step said; false when it refused the line.
    auto report = [&](int lineNumber) {
        bool refused = false;
        for (const auto& m : platform.messages) {
            if (m.title == "ERRO") {
                err << "line " << lineNumber << ": " << OneLine(m.text) << '\n';
                refused = true;
            } else {
                err << "line " << lineNumber << ": " << m.title << ": " << OneLine(m.text) << '\n';
            }
        }
        platform.messages.clear();
        return !refused;
    };
    int lineNumber = 0;
    for (const auto& line : SplitLines(DecodeText(bytes).text)) {
        ++lineNumber;
        std::vector<std::string> fields = PointFields(line);
        if (fields.empty()) continue;
        if (fields.size() != 2) {
            err << "line " << lineNumber << ": angle and value expected\n";
            return 1;
        }
        diagram.Text4_Change(fields[0]);
        if (!report(lineNumber)) return 1;
        diagram.Text5_Change(fields[1]);
        if (!report(lineNumber)) return 1;
        diagram.Command4_Click();
        if (!report(lineNumber)) return 1;
    }
    if (diagram.Text6.empty()) {
        err << "Não existem dados\n";
        return 1;
    }
    if (!identity.empty()) {
        StoreIdentity(*store, platform, identity);
        for (const auto& m : platform.messages) err << m.title << ": " << OneLine(m.text) << '\n';
        platform.messages.clear();
    }
    if (store->FieldCounter == 0) err << "ATENÇÃO: O Diagrama não tem informação de Identidade\n";
    if (!SaveFileSafely(output, diagram.FileBytes()).ok) {
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    return 0;
}

// Converts with the window's rules; messages go to `platform`. Returns the exit code.
int ConvertEdx(PatternStore& store, ConsolePlatform& platform, const std::string& fileA, const std::string& fileB,
               const std::string& description, const std::string& gain, const std::string& source, int cuts,
               const std::string& output, bool force, std::ostream& err) {
    store.PairState = ComputePairState(store, fileA, fileB);
    if (!PairAllowsEdx(store.PairState)) {
        err << "Par de diagramas sem conversão EDX\n";
        return 1;
    }
    EdxConversion edx(store, platform);
    edx.Prepare(store.PairState, fileA, fileB);
    int option = source == "a" ? 1 : source == "b" ? 2 : source == "ab" ? 3 : 0;
    if (option == 0) // the lowest-numbered choice the window offers
        for (int o = 1; o <= 3 && option == 0; ++o)
            if (edx.Option[o].visible && edx.Option[o].enabled) option = o;
    if (option == 0 || !edx.Option[option].visible || !edx.Option[option].enabled) {
        err << "Par de diagramas sem conversão EDX\n";
        return 1;
    }
    if (option == 1) edx.Option1_Click();
    else if (option == 2) edx.Option2_Click();
    else {
        edx.Option3_Click();
        const std::pair<int, int> cutOptions[] = {{1, 4}, {8, 5}, {12, 6}, {36, 7}, {72, 8}};
        for (auto [n, o] : cutOptions)
            if (n == cuts) edx.SelectCut(o);
    }
    edx.Text4 = description;
    edx.Text5 = gain;
    if (!edx.Validate()) return 1;
    std::string error;
    if (!OutputAllowed(output, force, error)) {
        err << error << '\n';
        return 1;
    }
    std::optional<std::string> bytes = edx.FileBytes();
    if (!bytes) return 1;
    if (!SaveFileSafely(output, *bytes).ok) {
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    return 0;
}

int Edx(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    ParsedArguments args = ParseArguments(
        arguments, {"--slot-b", "--description", "--gain", "--source", "--cuts", "-o", "--out-dir"}, {"--force"});
    if (!args.error.empty() || !args.values.count("--gain")) return Usage(err);
    std::string gain = args.values.at("--gain");
    bool force = args.flags.count("--force") > 0;
    if (CharacterCount(gain) > 4) return Usage(err);
    if (args.values.count("--description") && CharacterCount(args.values.at("--description")) > 20) return Usage(err);

    if (args.values.count("--out-dir")) { // each file alone, as slot A with slot B empty
        if (args.files.empty() || args.values.count("-o") || args.values.count("--slot-b") ||
            args.values.count("--source") || args.values.count("--cuts"))
            return Usage(err);
        std::string folder = AbsolutePath(args.values.at("--out-dir"));
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        int code = 0;
        for (const auto& file : args.files) {
            std::ostringstream messages;
            auto store = std::make_unique<PatternStore>();
            ConsolePlatform platform(messages);
            std::string path = AbsolutePath(file);
            std::string base = std::filesystem::path(path).stem().string();
            std::string description =
                args.values.count("--description") ? args.values.at("--description") : Left(base, 20);
            int result = 1;
            if (OpenPatternIntoSlot(*store, platform, kSlotA, path) == OpenOutcome::Loaded)
                result = ConvertEdx(*store, platform, path, "", description, gain, "", 0,
                                    (std::filesystem::path(folder) / (base + ".pat")).string(), force, messages);
            if (result != 0) {
                code = 1;
                for (const auto& line : SplitLines(messages.str()))
                    if (line.rfind("Função", 0) != 0) err << file << ": " << line << '\n';
            }
        }
        return code;
    }

    if (!args.values.count("--description") || !args.values.count("-o")) return Usage(err);
    std::string source = args.values.count("--source") ? args.values.at("--source") : "";
    if (!source.empty() && source != "a" && source != "b" && source != "ab") return Usage(err);
    int cuts = 0;
    if (args.values.count("--cuts")) {
        std::string text = args.values.at("--cuts");
        if (source != "ab" || (text != "1" && text != "8" && text != "12" && text != "36" && text != "72"))
            return Usage(err);
        cuts = std::stoi(text);
    }
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    std::string fileA, fileB, usageError;
    if (!OpenCommandLineSlots(*store, platform, args, fileA, fileB, usageError))
        return usageError.empty() ? 1 : Usage(err);
    int code = ConvertEdx(*store, platform, fileA, fileB, args.values.at("--description"), gain, source, cuts,
                          AbsolutePath(args.values.at("-o")), force, err);
    if (code == 0) err << "Conversão EDX OK: Arquivo gerado com sucesso!\n";
    return code;
}

} // namespace

const CommandTable& CoreCommands() {
    static const CommandTable commands = {{"samples", Samples}, {"identity", Identity}, {"params", Params}, {"create", Create}, {"edx", Edx}};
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
