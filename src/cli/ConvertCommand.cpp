// "zorodod convert": a pattern (the program's own files, or a maker's file of any format the import
// reads) written in the formats planners read, one pattern or a whole catalogue.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "cli/Batch.h"
#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "cli/Declaring.h"
#include "files/EdxExport.h"
#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "files/export/ExportSources.h"
#include "files/import/PatternImport.h"
#include "formats/Registry.h"
#include "pattern/Gain.h"
#include "platform/CollectingPlatform.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Converte Diagrama";

// Every file a conversion of `inputs` reads: each input, and both halves of a SPLAT! pair.
void AddInputs(FileIdentities& identities, const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) {
        std::string path = AbsolutePath(input);
        identities.Add(path);
        for (const std::string& half : SplatHalfPaths(path)) identities.Add(half);
    }
}

constexpr const char* kOnePair = "dê um .hor e um .ver";

// The pattern of the inputs; 0, or the exit code after the message.
int Source(const std::vector<std::string>& inputs, const ConvertOptions& options, ExportSource& source,
           std::ostream& err) {
    bool own = false, maker = false;
    for (const auto& input : inputs) {
        std::string path = AbsolutePath(input);
        std::string bytes;
        if (std::string reason = ReadFileOrReason(path, bytes); !reason.empty()) {
            err << input << ": " << reason << '\n';
            return 1;
        }
        PatternStore store;
        CollectingPlatform quiet;
        if (OpenPatternBytesIntoSlot(store, quiet, kSlotA, bytes) == OpenOutcome::Loaded) {
            // Two patterns of one plane would write one file's names over the other's levels.
            bool hadHorizontal = source.horizontal.has_value(), hadVertical = source.vertical.has_value();
            own = true;
            AddSlot(source, store, kSlotA, path);
            if ((hadHorizontal && source.horizontal && !hadVertical && !source.vertical) ||
                (hadVertical && source.vertical && !hadHorizontal && !source.horizontal))
                return UsageError(err, "convert", kOnePair);
            continue;
        }
        maker = true;
        ImportResult result = ReadImportFile(path, std::move(bytes), CsvChoiceOf(options.csv));
        if (!result.recognised) {
            err << input << ": " << kImportRefusal1 << ": " << result.refusal << '\n';
            return 1;
        }
        if (!result.file) {
            err << input << ": " << EscapeControlCharacters(result.error) << '\n'; // never a terminal's command
            return 1;
        }
        const ImportedFile& file = *result.file;
        for (const auto& notice : file.notices) err << kTitle << ": " << EscapeControlCharacters(notice) << '\n';
        AddedCuts added = AddImportedCuts(source, file, options.hCut, options.vCut, options.readElevation == "above");
        source.fileStem = std::filesystem::path(path).stem().string();
        if (!added.error.empty()) {
            err << input << ": " << added.error << '\n';
            return 1;
        }
        for (const auto& notice : added.notices) err << kTitle << ": " << notice << '\n';
    }
    if (maker && (own || inputs.size() > 1)) {
        err << "zorodod convert: um arquivo de fabricante se converte sozinho (ou os .hor e .ver do programa)\n";
        return 1;
    }
    // What the options say wins over what the files hold.
    if (options.gain) SetGain(source, *options.gain); // a gain, as the command checked first
    if (options.frequency) source.frequency = *options.frequency;
    if (options.tilt) source.tilt = *options.tilt;
    if (options.name) source.name = *options.name;
    if (options.maker) source.maker = *options.maker;
    source.elevationAbove = options.elevation == "above";
    return 0;
}

// Where a conversion may write: never over a file it reads; in a batch, names no earlier file of
// the batch took (`claim` gives those taken with their owners, none when all are free).
struct Destination {
    bool force = false;
    bool sync = true;
    const FileIdentities* inputs = nullptr;
    std::function<std::vector<std::pair<std::string, std::string>>(const std::vector<std::string>&)> claim;
};

// Whether the outputs may be written; false after the message.
bool OutputsAllowed(const std::vector<std::string>& paths, const Destination& to, std::ostream& err) {
    if (to.claim)
        if (auto taken = to.claim(paths); !taken.empty()) {
            for (const auto& [path, owner] : taken) err << OutputTakenMessage(path, owner) << '\n';
            return false;
        }
    for (const auto& path : paths) {
        if (to.inputs && to.inputs->Holds(path)) {
            err << InputAsOutputMessage(path) << '\n';
            return false;
        }
        std::string error;
        if (!OutputAllowed(path, to.force, error)) {
            err << error << '\n';
            return false;
        }
    }
    return true;
}

// Writes the files of one conversion (a pair all or none); the exit code.
int Write(const ExportSource& source, PatternFormat format, const std::string& out, const Destination& to,
          std::ostream& err) {
    ExportResult result = ExportPattern(source, format);
    if (!result.error.empty()) {
        err << result.error << '\n';
        return 1;
    }
    std::vector<std::string> paths;
    for (const auto& file : result.files) paths.push_back(ExportPath(out, file, result.files.size()));
    if (!OutputsAllowed(paths, to, err)) return 1;
    for (const auto& notice : result.notices) err << kTitle << ": " << notice << '\n';
    if (format == PatternFormat::Splat &&
        std::filesystem::path(out).stem().string() != std::filesystem::path(paths[0]).stem().string())
        err << kTitle << ": SPLAT! lê o nome até o primeiro ponto: gravado como "
            << std::filesystem::path(paths[0]).stem().string() << ".az/.el\n";
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 0; i < result.files.size(); ++i)
        files.emplace_back(paths[i], std::move(result.files[i].bytes));
    if (!WriteOutputs(files, err, to.sync)) return 1;
    // Names other than OUT (a pair beside it, SPLAT!'s two files) are said.
    if (!to.claim && (paths.size() > 1 || paths[0] != out)) { // a batch names its outputs by its own rule
        std::string names;
        for (const std::string& path : paths)
            names += (names.empty() ? "" : " e ") + std::filesystem::path(path).filename().string();
        err << kTitle << ": gravado como " << names << '\n';
    }
    return 0;
}

// The EDX file of a source, through the EDX conversion's own rules: its cuts become the program's
// own point files in a store, as the window would have them loaded.
int ToEdx(const ExportSource& source, const std::string& stem, const std::string& out, const Destination& to,
          std::ostream& err) {
    // EDX's gain field is dBi ("Ganho em dBi"), written "x.yz" or "xy.z": a gain in dBd is converted.
    std::optional<Gain> typed = ReadGain(source.gain + (source.gainUnit.empty() ? "" : " " + source.gainUnit));
    std::string gain;
    if (typed && typed->Dbi() >= 0) {
        gain = FormatMask(typed->Dbi(), "0.00");
        if (CharacterCount(gain) > static_cast<std::size_t>(kEdxGainLength)) gain = FormatMask(typed->Dbi(), "0.0");
    }
    if (gain.empty() || CharacterCount(gain) > static_cast<std::size_t>(kEdxGainLength)) {
        err << "EDX pede um ganho em dBi de 0 a 99.9 (--gain)\n";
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
        bool loaded = false;
        LoadPatternBytes(*store, platform, loaded, vertical ? kSlotB : kSlotA, PointFileBytes(pattern));
        (vertical ? store->SlotBLoaded : store->SlotALoaded) = true;
        (vertical ? fileB : fileA) = stem + (vertical ? ".ver" : ".hor");
    }
    EdxOptions edx;
    edx.gain = gain;
    edx.source = !fileA.empty() && !fileB.empty() ? "ab" : !fileA.empty() ? "a" : "b";
    edx.output.force = to.force;
    std::string name = !source.name.empty() ? source.name : stem;
    if (!OutputsAllowed({out}, to, err)) return 1;
    return ConvertEdx(*store, platform, fileA, fileB, Left(name, kEdxDescriptionLength), edx, out, err, to.sync);
}

} // namespace

int ConvertCommand(const ConvertOptions& options, std::ostream& err) {
    bool edx = options.to == "edx";
    std::optional<PatternFormat> format = PatternFormatNamed(options.to);
    if (!format && !edx) return UsageError(err, "convert", "--to: " + options.to + " não é um formato");
    if (options.inputs.empty()) return UsageError(err, "convert", "dê o ARQUIVO");
    if (options.gain && !ReadGain(*options.gain))
        return UsageError(err, "convert", "--gain: " + *options.gain + " não é um ganho (8.5dBd, 10.65dBi)");
    FileIdentities inputs;
    AddInputs(inputs, options.inputs);
    if (options.outDir.empty()) {
        if (options.output.path.empty())
            return UsageError(err, "convert", "-o SAÍDA é obrigatório (ou --out-dir PASTA)");
        if (options.inputs.size() > 2) return UsageError(err, "convert", kOnePair);
        ExportSource source;
        if (int code = Source(options.inputs, options, source, err)) return code;
        std::string out = AbsolutePath(options.output.path);
        Destination to{options.output.force, true, &inputs, {}};
        if (edx) return ToEdx(source, std::filesystem::path(options.inputs[0]).stem().string(), out, to, err);
        return Write(source, *format, out, to, err);
    }
    // A catalogue: every input alone into the folder, on every core, messages in the files' order.
    // The names of each input's outputs are known once it is read (one file or a pair): they are
    // claimed in the inputs' order, so a later input never writes over an earlier one's outputs.
    FolderBatch batch(options.outDir);
    const std::string& folder = batch.Folder();
    OrderedClaims claims(options.inputs.size());
    return batch.Run(
        options.inputs,
        [&](std::size_t i, PatternStore&, std::ostream& messages) {
            struct Passed { // an input that fails before it knows its outputs lets the next ones claim
                OrderedClaims& claims;
                std::size_t i;
                ~Passed() { claims.Pass(i); }
            } passed{claims, i};
            std::string stem = std::filesystem::path(options.inputs[i]).stem().string();
            std::string out =
                (std::filesystem::path(folder) / (stem + (edx ? ".pat" : ExportExtension(*format)))).string();
            Destination to{options.output.force, false, &inputs, [&](const std::vector<std::string>& paths) {
                               return claims.Claim(i, paths, options.inputs[i]);
                           }};
            ExportSource source;
            if (Source({options.inputs[i]}, options, source, messages) != 0) return false;
            if (edx) return ToEdx(source, stem, out, to, messages) == 0;
            return Write(source, *format, out, to, messages) == 0;
        },
        err);
}

// ---- The declaration: its options, and what runs it ----------------------------------------

DeclaredCommand DeclareConvert(CLI::App& app) {
    auto o = std::make_shared<ConvertOptions>();
    auto* convert = app.add_subcommand("convert", "converte para " + WriterNamesWithExtensions());
    convert->add_option("ARQUIVO", o->inputs, "os .hor e .ver do programa, ou um arquivo de fabricante")
        ->type_name("ARQUIVO");
    convert->add_option("--to", o->to, "o formato")->type_name("FORMATO")->required()->check(OneOf(WriterWords()));
    auto* convertOut = convert->add_option("-o", o->output.path, "o arquivo (os dois de um par ao lado dele)")
                           ->type_name("SAÍDA")
                           ->check(NamedPath());
    convert->add_option("--out-dir", o->outDir, "converte cada ARQUIVO sozinho em PASTA (sem -o)")
        ->type_name("PASTA")
        ->check(NamedPath())
        ->excludes(convertOut);
    convert->add_option("--gain", o->gain, "o ganho com a unidade (8.5dBd, 10.65dBi)")
        ->type_name("GANHO")
        ->check(PlainText());
    convert->add_option("--frequency", o->frequency, "a frequência em MHz")
        ->type_name("MHZ")
        ->transform(NumberWithOptionalUnit({"mhz"}, "uma frequência em MHz (98.1)"));
    convert->add_option("--tilt", o->tilt, "o tilt elétrico em graus, positivo para baixo")
        ->type_name("GRAUS")
        ->transform(NumberWithOptionalUnit({"°", "graus", "grau", "deg"}, "um tilt em graus (4)"));
    convert->add_option("--name", o->name, "o modelo da antena")->type_name("TEXTO")->check(PlainText());
    convert->add_option("--maker", o->maker, "o fabricante")->type_name("TEXTO")->check(PlainText());
    convert
        ->add_option("--read-elevation", o->readElevation,
                     "um TIA/NSMA lido: elevação positiva abaixo (por omissão) ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(OneOf({"below", "above"}));
    convert->add_option("--elevation", o->elevation, "o TIA escrito: elevação positiva abaixo ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(OneOf({"below", "above"}));
    AddCsvOptions(*convert, o->csv);
    convert->add_option("--h-cut", o->hCut, "o corte horizontal de um arquivo de fabricante")->type_name("N");
    convert->add_option("--v-cut", o->vCut, "o corte vertical de um arquivo de fabricante")->type_name("N");
    convert->add_flag("--force", o->output.force, "substitui os arquivos que existem");

    return {convert, [o](Streams& s) { return ConvertCommand(*o, s.err); }};
}

} // namespace zorodod
