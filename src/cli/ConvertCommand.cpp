// "zorodod convert": a pattern (the program's own files, or a maker's file of any format the import
// reads) written in the formats planners read, one pattern or a whole catalogue.
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "files/SlotOpening.h"
#include "files/export/PatternExport.h"
#include "files/import/PatternImport.h"
#include "platform/CollectingPlatform.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Converte Diagrama";

// The first number in a text ("98.1 MHz" -> "98.1"), or "".
std::string FirstNumber(const std::string& text) {
    std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return {};
    if (start > 0 && text[start - 1] == '-') --start;
    std::size_t end = start + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    return text.substr(start, end - start);
}

// "<number> dBd" or "<number>dBi" inside a text: the gain and its unit.
bool FindGain(const std::string& text, std::string& gain, std::string& unit) {
    std::string lower = ToLowerAscii(text);
    for (const char* u : {"dbd", "dbi"}) {
        std::size_t at = lower.find(u);
        if (at == std::string::npos) continue;
        std::size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        std::size_t start = end;
        while (start > 0 && (std::isdigit(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '.' ||
                             text[start - 1] == '-'))
            --start;
        if (start == end) continue;
        gain = text.substr(start, end - start);
        unit = std::string(u) == "dbd" ? "dBd" : "dBi";
        return true;
    }
    return false;
}

// The number after "tilt " in a text ("Ganho 15 dBd, tilt 4" -> "4").
std::string FindTilt(const std::string& text) {
    std::size_t at = ToLowerAscii(text).find("tilt ");
    return at == std::string::npos ? std::string() : FirstNumber(text.substr(at + 5, 12));
}

Cut SlotCut(const PatternStore& store, int slot) {
    Cut cut{};
    for (std::size_t d = 0; d <= 360; ++d) cut[d] = store.PatternSamples(slot, static_cast<int>(d) + 1).Number();
    return cut;
}

// The pattern of the inputs; false after the message.
bool Source(const std::vector<std::string>& inputs, const ConvertOptions& options, ExportSource& source,
            std::ostream& err) {
    bool own = false, maker = false;
    for (const auto& input : inputs) {
        std::string path = AbsolutePath(input);
        if (std::string reason = ReadFailureReason(path); !reason.empty()) {
            err << input << ": " << reason << '\n';
            return false;
        }
        PatternStore store;
        CollectingPlatform quiet;
        if (OpenPatternIntoSlot(store, quiet, kSlotA, path) == OpenOutcome::Loaded) {
            own = true;
            std::string extension = PairExtension(path);
            bool vertical = extension == "ver" || (extension == "pat" && store.IdentityFields(kSlotA, 2) == "V");
            (vertical ? source.vertical : source.horizontal) = SlotCut(store, kSlotA);
            if (source.maker.empty()) source.maker = store.IdentityFields(kSlotA, 1);
            if (source.name.empty()) source.name = store.IdentityFields(kSlotA, 8);
            if (source.frequency.empty()) source.frequency = FirstNumber(store.IdentityFields(kSlotA, 3));
            if (source.polarisation.empty()) source.polarisation = store.IdentityFields(kSlotA, 4);
            if (source.comment.empty()) source.comment = store.IdentityFields(kSlotA, 7);
            if (source.gain.empty()) FindGain(store.IdentityFields(kSlotA, 9), source.gain, source.gainUnit);
            if (source.tilt.empty()) source.tilt = FindTilt(store.IdentityFields(kSlotA, 9));
            continue;
        }
        maker = true;
        ImportResult result = ReadImportFile(path, options.units == "attenuation" ? CsvUnits::Attenuation
                                                   : options.units == "field"     ? CsvUnits::Field
                                                   : options.units == "db"        ? CsvUnits::Decibel
                                                                                  : CsvUnits::Preset);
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
        for (bool vertical : {false, true}) {
            int wanted = vertical ? options.vCut : options.hCut;
            int n = 0;
            for (std::size_t i = 0; i < file.cuts.size() && !n; ++i)
                if (wanted ? static_cast<int>(i) + 1 == wanted : file.cuts[i].vertical == vertical)
                    n = static_cast<int>(i) + 1;
            if (wanted && (wanted < 1 || static_cast<std::size_t>(wanted) > file.cuts.size())) {
                err << input << ": " << (vertical ? "--v-cut: " : "--h-cut: ") << wanted << " não é um corte (1 a "
                    << file.cuts.size() << ")\n";
                return false;
            }
            if (!n) continue;
            ImportChoice choice;
            choice.cut = n;
            choice.vertical = vertical;
            choice.elevationAbove = options.elevation == "above" && file.format == ImportFormat::Tagged;
            if (std::optional<ImportedPattern> pattern = MakePattern(file, choice)) {
                Cut cut{};
                std::copy(pattern->levels.begin(), pattern->levels.end(), cut.begin());
                (vertical ? source.vertical : source.horizontal) = cut;
                if (source.frequency.empty())
                    source.frequency = FirstNumber(file.cuts[static_cast<std::size_t>(n - 1)].frequency);
                if (source.polarisation.empty())
                    source.polarisation = file.cuts[static_cast<std::size_t>(n - 1)].polarisation;
                for (const auto& notice : PatternNotices(*pattern))
                    if (notice.rfind("Cobertura", 0) == 0) err << kTitle << ": " << notice << '\n';
            }
        }
        source.maker = file.maker;
        source.name = file.model;
        source.comment = file.description;
        source.gain = file.gain;
        source.gainUnit = file.gainUnit;
        source.tilt = file.tilt;
    }
    if (maker && (own || inputs.size() > 1)) {
        err << "zorodod convert: um arquivo de fabricante se converte sozinho (ou os .hor e .ver do programa)\n";
        return false;
    }
    // What the options say wins over what the files hold.
    if (options.gain) {
        std::string unit = ToLowerAscii(*options.gain).find("dbi") != std::string::npos ? "dBi" : "dBd";
        source.gain = FirstNumber(*options.gain);
        source.gainUnit = unit;
    }
    if (options.frequency) source.frequency = *options.frequency;
    if (options.tilt) source.tilt = *options.tilt;
    if (options.name) source.name = *options.name;
    if (options.maker) source.maker = *options.maker;
    source.elevationAbove = options.elevation == "above";
    return true;
}

// Writes the files of one conversion; the exit code.
int Write(const ExportSource& source, ExportFormat format, const std::string& out, bool force, std::ostream& err,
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

} // namespace

int ConvertCommand(const ConvertOptions& options, std::ostream& err) {
    std::optional<ExportFormat> format = ExportFormatNamed(options.to);
    if (!format) return UsageError(err, "convert", "--to: " + options.to + " não é um formato");
    if (options.inputs.empty()) return UsageError(err, "convert", "dê o ARQUIVO");
    if (options.outDir.empty()) {
        if (options.output.path.empty())
            return UsageError(err, "convert", "-o SAÍDA é obrigatório (ou --out-dir PASTA)");
        ExportSource source;
        if (!Source(options.inputs, options, source, err)) return 1;
        return Write(source, *format, AbsolutePath(options.output.path), options.output.force, err, true);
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
            std::string out = (std::filesystem::path(folder) / (stem + ExportExtension(*format))).string();
            if (collides[i]) {
                messages << OutputTakenMessage(out) << '\n';
                return false;
            }
            ExportSource source;
            if (!Source({options.inputs[i]}, options, source, messages)) return false;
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
