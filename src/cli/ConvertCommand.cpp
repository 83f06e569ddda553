// "zorodod convert": a pattern (the program's own files, or a maker's file of any format the import
// reads) written in the formats planners read, one pattern or a whole catalogue.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "files/EdxExport.h"
#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "files/export/ExportSources.h"
#include "files/export/PatternExport.h"
#include "files/import/PatternImport.h"
#include "platform/CollectingPlatform.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Converte Diagrama";

// The pattern of the inputs; false after the message.
bool Source(const std::vector<std::string>& inputs, const ConvertOptions& options, ExportSource& source,
            std::ostream& err) {
    bool own = false, maker = false;
    for (const auto& input : inputs) {
        std::string path = AbsolutePath(input);
        std::string bytes;
        if (std::string reason = ReadFileOrReason(path, bytes); !reason.empty()) {
            err << input << ": " << reason << '\n';
            return false;
        }
        PatternStore store;
        CollectingPlatform quiet;
        if (OpenPatternBytesIntoSlot(store, quiet, kSlotA, bytes) == OpenOutcome::Loaded) {
            own = true;
            AddSlot(source, store, kSlotA, path);
            continue;
        }
        maker = true;
        ImportResult result = ReadImportFile(path, std::move(bytes), CsvUnitsNamed(options.units));
        if (!result.recognised) {
            err << input << ": " << kImportRefusal1 << ": " << result.refusal << '\n';
            return false;
        }
        if (!result.file) {
            err << input << ": " << result.error << '\n';
            return false;
        }
        const ImportedFile& file = *result.file;
        for (const auto& notice : file.notices) err << kTitle << ": " << notice << '\n';
        AddedCuts added = AddImportedCuts(source, file, options.hCut, options.vCut, options.elevation == "above");
        if (!added.error.empty()) {
            err << input << ": " << added.error << '\n';
            return false;
        }
        for (const auto& notice : added.notices) err << kTitle << ": " << notice << '\n';
    }
    if (maker && (own || inputs.size() > 1)) {
        err << "zorodod convert: um arquivo de fabricante se converte sozinho (ou os .hor e .ver do programa)\n";
        return false;
    }
    // What the options say wins over what the files hold.
    if (options.gain && !SetGain(source, *options.gain)) {
        err << "zorodod convert: --gain: " << *options.gain << " não é um ganho (8.5dBd, 10.65dBi)\n";
        return false;
    }
    if (options.frequency) source.frequency = *options.frequency;
    if (options.tilt) source.tilt = *options.tilt;
    if (options.name) source.name = *options.name;
    if (options.maker) source.maker = *options.maker;
    source.elevationAbove = options.elevation == "above";
    return true;
}

// Writes the files of one conversion; the exit code.
int Write(const ExportSource& source, PatternFormat format, const std::string& out, bool force, std::ostream& err,
          bool sync) {
    ExportResult result = ExportPattern(source, format);
    if (!result.error.empty()) {
        err << result.error << '\n';
        return 1;
    }
    std::vector<std::string> paths;
    for (const auto& file : result.files) {
        paths.push_back(ExportPath(out, file, result.files.size()));
        std::string error;
        if (!OutputAllowed(paths.back(), force, error)) {
            err << error << '\n';
            return 1;
        }
    }
    for (const auto& notice : result.notices) err << kTitle << ": " << notice << '\n';
    for (std::size_t i = 0; i < result.files.size(); ++i)
        if (!WriteOutput(paths[i], result.files[i].bytes, err, sync)) return 1;
    return 0;
}

// The EDX file of a source, through the EDX conversion's own rules: its cuts become the program's
// own point files in a store, as the window would have them loaded.
int ToEdx(const ExportSource& source, const std::string& stem, const std::string& out, bool force, std::ostream& err,
          bool sync) {
    std::string gain = source.gain;
    if (CharacterCount(gain) > static_cast<std::size_t>(kEdxGainLength)) gain = FormatMask(std::stod(gain), "0.0");
    if (gain.empty() || CharacterCount(gain) > static_cast<std::size_t>(kEdxGainLength)) {
        err << "EDX pede um ganho de até 4 caracteres (--gain)\n";
        return 1;
    }
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    std::string fileA, fileB;
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? source.vertical : source.horizontal;
        if (!cut) continue;
        ImportedPattern pattern;
        pattern.vertical = vertical;
        std::copy(cut->begin(), cut->end(), pattern.levels.begin());
        double max = *std::max_element(pattern.levels.begin(), pattern.levels.end());
        if (max > 0)
            for (double& level : pattern.levels) level /= max;
        pattern.identity = {source.maker,
                            vertical ? "vertical" : "horizontal",
                            source.frequency,
                            source.polarisation,
                            "",
                            "",
                            source.comment,
                            source.name,
                            ""};
        std::string status;
        LoadPatternBytes(*store, platform, status, vertical ? "DiagB" : "DiagA", PointFileBytes(pattern));
        (vertical ? store->DiagBState : store->DiagAState) = "OK";
        (vertical ? fileB : fileA) = stem + (vertical ? ".ver" : ".hor");
    }
    EdxOptions edx;
    edx.gain = gain;
    edx.source = !fileA.empty() && !fileB.empty() ? "ab" : !fileA.empty() ? "a" : "b";
    edx.output.force = force;
    std::string name = !source.name.empty() ? source.name : stem;
    std::string error;
    if (!OutputAllowed(out, force, error)) {
        err << error << '\n';
        return 1;
    }
    return ConvertEdx(*store, platform, fileA, fileB, Left(name, kEdxDescriptionLength), edx, out, err, sync);
}

} // namespace

int ConvertCommand(const ConvertOptions& options, std::ostream& err) {
    bool edx = options.to == "edx";
    std::optional<PatternFormat> format = PatternFormatNamed(options.to);
    if (!format && !edx) return UsageError(err, "convert", "--to: " + options.to + " não é um formato");
    if (options.inputs.empty()) return UsageError(err, "convert", "dê o ARQUIVO");
    if (options.outDir.empty()) {
        if (options.output.path.empty())
            return UsageError(err, "convert", "-o SAÍDA é obrigatório (ou --out-dir PASTA)");
        ExportSource source;
        if (!Source(options.inputs, options, source, err)) return 1;
        std::string out = AbsolutePath(options.output.path);
        if (edx)
            return ToEdx(source, std::filesystem::path(options.inputs[0]).stem().string(), out, options.output.force,
                         err, true);
        return Write(source, *format, out, options.output.force, err, true);
    }
    // A catalogue: every input alone into the folder, on every core, messages in the files' order.
    std::string folder = AbsolutePath(options.outDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    RemoveTemporaryLeftovers(folder);
    // Every output of an input is named after its stem: a second input of the same stem is refused,
    // not written over.
    std::set<std::string> stems;
    std::vector<bool> collides;
    for (const auto& input : options.inputs)
        collides.push_back(!stems.insert(std::filesystem::path(input).stem().string()).second);
    BatchProgress progress(err, options.inputs.size());
    std::vector<BatchResult> results = RunBatch(
        options.inputs.size(),
        [&](std::size_t i, PatternStore&, std::ostream& messages) {
            std::string stem = std::filesystem::path(options.inputs[i]).stem().string();
            std::string out =
                (std::filesystem::path(folder) / (stem + (edx ? ".pat" : ExportExtension(*format)))).string();
            if (collides[i]) {
                messages << OutputTakenMessage(out) << '\n';
                return false;
            }
            ExportSource source;
            if (!Source({options.inputs[i]}, options, source, messages)) return false;
            if (edx) return ToEdx(source, stem, out, options.output.force, messages, false) == 0;
            return Write(source, *format, out, options.output.force, messages, false) == 0;
        },
        [&](std::size_t finished, std::size_t i) { progress.Show(finished, options.inputs[i]); });
    progress.Clear();
    int code = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].ok) continue;
        code = 1;
        for (const auto& line : SplitLines(results[i].messages)) {
            if (line.rfind(kTitle, 0) == 0) continue;
            bool named = line.rfind(options.inputs[i] + ": ", 0) == 0; // a refusal names its file already
            err << (named ? "" : options.inputs[i] + ": ") << line << '\n';
        }
    }
    if (!FinishBatch(folder, err)) code = 1;
    return code;
}

} // namespace zorodod
