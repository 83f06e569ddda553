// The commands that need nothing but the core: samples, identity, params, create and edx.
#include <array>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "cli/Batch.h"
#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "cli/Declaring.h"
#include "files/DiagramCreation.h"
#include "files/EdxExport.h"
#include "files/SlotOpening.h"
#include "platform/CollectingPlatform.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// Formats with 17 significant digits in the general form, enough for the text to read back as the
// same double; for example, 0.1 prints as 0.10000000000000001. If std::to_chars fails, it returns
// "0" rather than a partial buffer.
std::string RoundTrip(double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// Reads FILE into slot A as the open command does; false (after the message) when it failed.
bool OpenIntoSlotA(PatternStore& store, Platform& platform, const std::string& path, std::ostream& err, int cut = 0) {
    // The path is made absolute before opening. Cut 0 is the value a caller leaves when no --cut
    // was given.
    return OpenCommandLineFile(store, platform, kSlotA, AbsolutePath(path), err, cut);
}

// Reports what one step of the creation window said, with the line's number; false when it refused.
bool ReportStep(CollectingPlatform& platform, const std::string& source, int lineNumber, std::ostream& err) {
    // Every message collected since the last call is printed with the source and line number.
    // Messages titled "ERRO" print without their title and mark the step refused. Others print
    // with their title and let typing go on.
    bool refused = false;
    for (const auto& m : platform.messages) {
        err << source << ": linha " << lineNumber << ": ";
        if (m.title == "ERRO") {
            err << OneLine(m.text) << '\n';
            refused = true;
        } else {
            err << m.title << ": " << OneLine(m.text) << '\n';
        }
    }
    // Clearing is what makes each call report only its own step; without it, every later line
    // would repeat the earlier messages.
    platform.messages.clear();
    return !refused;
}

// Types every point of `text` into the creation window as a user would: angle, value, "Entra".
// False after the message of the first line it refused.
// `source` names the points in the messages: the file, or "entrada padrão".
bool TypePoints(DiagramCreation& diagram, CollectingPlatform& platform, std::string& text, const std::string& source,
                std::ostream& err) {
    // The text is decoded in place before lines are split, which is why `text` is taken by
    // non-const reference.
    DecodeInPlace(text);
    LineCursor lines(text);
    // Lines that give no fields are skipped, but the number still comes from the cursor, so
    // messages point at the line as it appears in the input.
    for (std::string_view line; lines.Next(line);) {
        int lineNumber = lines.Number();
        // "90, -3.5" gives two fields and is typed. "90 -3 x" gives three and stops everything
        // with the "esperava ângulo e valor" message.
        std::vector<std::string> fields = SplitWords(line, " \t,;"); // blanks, tabs, "," or ";"
        if (fields.empty()) continue;
        if (fields.size() != 2) {
            err << source << ": linha " << lineNumber << ": esperava ângulo e valor\n";
            return false;
        }
        // Each of the three steps is reported before the next one is typed, so a refusal carries
        // this line's number. Points after it are never typed.
        diagram.TypeAngle(fields[0]);
        if (!ReportStep(platform, source, lineNumber, err)) return false;
        diagram.TypeLevel(fields[1]);
        if (!ReportStep(platform, source, lineNumber, err)) return false;
        diagram.EnterPoint();
        if (!ReportStep(platform, source, lineNumber, err)) return false;
    }
    return true;
}

// Each file alone, as slot A with slot B empty, into the folder; a file that fails is reported
// with its name and the others still convert. Two files that would make the same output are not
// both converted: the later one is refused. The files reach the disk together, at the end.
int ConvertEachFile(const EdxOptions& options, std::ostream& err) {
    // Output names are computed for every file up front, in the batch folder with the .pat
    // extension. `takenBy[i]` is filled when an earlier file already claims the same path.
    FolderBatch batch(options.outDir);
    const std::vector<std::string>& files = options.slots.files;
    BatchOutputs outputs = NameBatchOutputs(files, batch.Folder(), ".pat");
    return batch.Run(
        files,
        [&](std::size_t i, PatternStore& store, std::ostream& messages) {
            // A file whose output is already claimed is refused with a message, and the batch goes
            // on to the next file.
            if (!outputs.takenBy[i].empty()) {
                messages << OutputTakenMessage(outputs.paths[i], outputs.takenBy[i]) << '\n';
                return false;
            }
            // Both slots and the pair state are reset, so the conversion sees only this file in
            // slot A and nothing in slot B, whatever the store held before.
            ClearSlot(store, kSlotA);
            ClearSlot(store, kSlotB);
            store.PairState = EdxPair::None;
            ConsolePlatform platform(messages);
            std::string path = AbsolutePath(files[i]);
            std::string base = std::filesystem::path(path).stem().string();
            // Without --description, the description is the file's stem cut to its first
            // kEdxDescriptionLength characters.
            std::string description = options.description ? *options.description : Left(base, kEdxDescriptionLength);
            // Any file every command reads: a maker's file gives its first horizontal cut.
            if (!OpenCommandLineFile(store, platform, kSlotA, files[i], messages)) return false;
            // Slot B's file is passed as "" and sync as false. Only an exit code of 0 counts as
            // this file converted.
            return ConvertEdx(store, platform, path, "", description, options, outputs.paths[i], messages, false) == 0;
        },
        err);
}

} // namespace

// Converts the loaded slots with the window's rules; messages go to `platform`. Returns the exit code.
int ConvertEdx(PatternStore& store, ConsolePlatform& platform, const std::string& fileA, const std::string& fileB,
               const std::string& description, const EdxOptions& options, const std::string& output, std::ostream& err,
               bool sync) {
    // The pair state is recomputed here from what the slots hold and the two names, so earlier
    // state never decides whether EDX is allowed.
    store.PairState = ComputePairState(store, fileA, fileB);
    if (!PairAllowsEdx(store.PairState)) {
        err << "Par de diagramas sem conversão EDX\n";
        return 1;
    }
    EdxConversion edx(store, platform);
    // Prepare comes before any Offers call, since the offered sources are asked of the prepared
    // conversion.
    edx.Prepare(store.PairState, fileA, fileB);
    // The source asked for, or the first the window offers.
    std::optional<EdxSource> source;
    // An explicit --source is taken as given. Otherwise the first offered source in the order A,
    // B, pair is picked. Either way the check below refuses a source the conversion does not
    // offer.
    if (options.source == "a") source = EdxSource::SlotA;
    else if (options.source == "b") source = EdxSource::SlotB;
    else if (options.source == "ab") source = EdxSource::Pair;
    else
        for (EdxSource s : {EdxSource::SlotA, EdxSource::SlotB, EdxSource::Pair})
            if (!source && edx.Offers(s)) source = s;
    if (!source || !edx.Offers(*source)) {
        err << "Par de diagramas sem conversão EDX\n";
        return 1;
    }
    edx.Choose(*source);
    // Elevation cuts apply only to the pair; options.cuts is 0 when --cuts was not given.
    if (*source == EdxSource::Pair) edx.ChooseCuts(options.cuts);
    edx.Description = description;
    edx.GainText = options.gain;
    // A failed validation returns 1 with no message of its own here.
    if (!edx.Validate()) return 1;
    std::string error;
    // The output is checked after validation but before the bytes are built. An existing file is
    // refused unless --force was given.
    if (!OutputAllowed(output, options.output.force, error)) {
        err << error << '\n';
        return 1;
    }
    std::optional<std::string> bytes = edx.FileBytes();
    if (!bytes) return 1;
    // The exit code is 0 only when the write succeeded; `sync` is passed through unchanged.
    return WriteOutput(output, *bytes, err, sync) ? 0 : 1;
}

// Writes 361 lines, one per degree from 0 to 360, reading sample degree+1: degree 0 reads sample 1
// and degree 360 reads sample 361. The whole text is built first and written to `out` once.
int SamplesCommand(const std::string& file, int cut, std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    if (!OpenIntoSlotA(*store, platform, file, err, cut)) return 1;
    std::string text;
    for (int degree = 0; degree <= 360; ++degree)
        text += std::to_string(degree) + '\t' + RoundTrip(store->PatternSamples(kSlotA, degree + 1).Number()) + '\n';
    out << text;
    return 0;
}

int IdentityCommand(const std::string& file, int cut, std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    if (!OpenIntoSlotA(*store, platform, file, err, cut)) return 1;
    // On a terminal a file's control characters show as escapes: they never command the terminal.
    bool terminal = ::isatty(STDOUT_FILENO) == 1;
    // Fields are numbered 1 to 9, and each one goes on its own line, empty or not.
    for (int field = 1; field <= 9; ++field) {
        const std::string& line = store->IdentityFields(kSlotA, field);
        out << (terminal ? EscapeControlCharacters(line) : line) << '\n';
    }
    return 0;
}

int ParamsCommand(const ViewOptions& options, std::ostream& out, std::ostream& err) {
    // Works on a copy, so the caller's options keep their own params value.
    ViewOptions view = options;
    view.params = true; // computed as the "Parâmetros" click does, when the window offers it
    PreparedView prepared;
    // PrepareView signals "go on" with a negative value. Any code of 0 or more is returned as this
    // command's exit code.
    if (int code = PrepareView("params", view, prepared, err); code >= 0) return code;
    const DisplayState& state = *prepared.state;
    // The three texts come as the display state computed them, each on a line as label, tab, text.
    out << "HPBW\t" << state.BeamWidthText << "\nF/B (dB)\t" << state.FrontToBackText << "\nDir (dBi)\t"
        << state.DirectivityText << '\n';
    return 0;
}

int CreateCommand(const CreateOptions& options, std::istream& in, std::ostream& err) {
    std::vector<std::string> identity;
    if (options.identity) {
        // The identity is split at '|'. Up to nine fields are accepted, so "a|b" gives two, and
        // ten or more is a usage error.
        identity = SplitAt(*options.identity, '|');
        if (identity.size() > 9) return UsageError(err, "create", "--identity leva no máximo nove campos");
    }
    // The output is checked before the points are read, so a refused output never consumes
    // standard input.
    std::string output = AbsolutePath(options.output.path);
    std::string error;
    if (!OutputAllowed(output, options.output.force, error)) {
        err << error << '\n';
        return 1;
    }
    std::string bytes;
    if (options.points == "-") {
        // Standard input is held to the size of a points file: /dev/zero must not fill the memory.
        constexpr std::size_t kLimit = 64u << 20;
        std::vector<char> chunk(1u << 20);
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kLimit) {
                err << "Não foi possível ler a entrada padrão: passa de 64 MiB\n";
                return 1;
            }
        }
    } else if (!ReadWholeFile(AbsolutePath(options.points), bytes)) {
        err << "Não foi possível ler " << options.points << ": " << ReadFailureReason(AbsolutePath(options.points))
            << '\n';
        return 1;
    }

    auto store = std::make_unique<PatternStore>();
    CollectingPlatform platform;
    DiagramCreation diagram(*store, platform);
    diagram.Load();
    // Any type other than "horizontal" gives the vertical plane, and only unit "db" chooses
    // decibels; the declared checks limit both to the listed words.
    diagram.ChoosePlane(options.type == "horizontal" ? PatternPlane::Horizontal : PatternPlane::Vertical);
    diagram.ChooseDecibels(options.unit == "db");
    // Messages name the points "entrada padrão" when they came from standard input, and otherwise
    // the path as typed.
    if (!TypePoints(diagram, platform, bytes, options.points == "-" ? "entrada padrão" : options.points, err)) return 1;
    // A file that typed cleanly but held no point is refused here, before any identity is stored.
    if (!diagram.HasPoints()) {
        err << "Não existem dados\n";
        return 1;
    }
    if (!identity.empty()) {
        // Identity is stored after the points. Its messages are printed with their titles but
        // never refuse the file.
        StoreIdentity(*store, platform, identity);
        for (const auto& m : platform.messages) err << m.title << ": " << OneLine(m.text) << '\n';
        platform.messages.clear();
    }
    // A diagram without identity is only warned about; the file is still written.
    if (store->FieldCounter == 0) err << "ATENÇÃO: O Diagrama não tem informação de Identidade\n";
    return WriteOutput(output, diagram.FileBytes(), err) ? 0 : 1;
}

int EdxCommand(const EdxOptions& options, std::ostream& err) {
    // With --out-dir, each file is converted alone. At least one ARQUIVO is required, and --h-cut
    // and --v-cut are refused here.
    if (!options.outDir.empty()) {
        if (options.slots.files.empty()) return UsageError(err, "edx", "--out-dir converte os ARQUIVO… dados");
        if (options.hCut || options.vCut) return UsageError(err, "edx", "--h-cut e --v-cut valem sem --out-dir");
        return ConvertEachFile(options, err);
    }
    // A pair needs a description, an output, and either files or --slot-b, with at most two files.
    // --cuts is accepted only with --source ab.
    if (!options.description) return UsageError(err, "edx", "--description é obrigatório para um par");
    if (options.output.path.empty()) return UsageError(err, "edx", "-o SAÍDA é obrigatório (ou --out-dir PASTA)");
    if (options.slots.slotB.empty() && options.slots.files.empty())
        return UsageError(err, "edx", "dê ARQUIVO_A [ARQUIVO_B] ou --slot-b ARQUIVO");
    if (options.slots.files.size() > 2)
        return UsageError(err, "edx", "um par é ARQUIVO_A [ARQUIVO_B]; vários arquivos pedem --out-dir");
    if (options.cuts != 0 && options.source != "ab") return UsageError(err, "edx", "--cuts só vale com --source ab");
    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    std::string fileA, fileB;
    PairOpening pair = PairOpening::NotAMakersFile;
    // A single file is first tried as a maker's file with the chosen cuts. When that also filled
    // slot B, both names are the same file, so the pair state sees both slots from it.
    if (options.slots.files.size() == 1) {
        fileA = AbsolutePath(options.slots.files[0]);
        pair = OpenMakersPair(*store, platform, fileA, options.hCut, options.vCut, err);
        if (pair == PairOpening::Failed) return 1;
        if (pair == PairOpening::Loaded && store->SlotBLoaded) fileB = fileA;
    }
    // For files that are not a maker's file, cut choices are a usage error, and the general slot
    // opening fills fileA and fileB.
    if (pair == PairOpening::NotAMakersFile) {
        if (options.hCut || options.vCut)
            return UsageError(err, "edx", "--h-cut e --v-cut escolhem os cortes de um arquivo de fabricante");
        if (!OpenCommandLineSlots(*store, platform, options.slots, fileA, fileB, err)) return 1;
    }
    int code = ConvertEdx(*store, platform, fileA, fileB, *options.description, options,
                          AbsolutePath(options.output.path), err);
    // The success line goes to the error stream, alongside the other messages.
    if (code == 0) err << "Conversão EDX OK: Arquivo gerado com sucesso!\n";
    return code;
}

// ---- The declaration: its options, and what runs it ----------------------------------------

namespace {

// samples and identity: one file, which may be named like an option ("-x.hor": still the file,
// said missing, not unknown), and the cut of a maker's file.
struct SingleFile {
    // The file as bound by CLI11; it stays empty when the name was taken for an option and left
    // among the extras.
    std::string file;
    int cut = 0;
};

DeclaredCommand DeclareSingleFile(CLI::App& app, const char* name, const char* description,
                                  int (*command)(const std::string&, int, std::ostream&, std::ostream&)) {
    // The options live in a shared_ptr held by the returned lambda, so they outlive this function
    // until the command runs.
    auto o = std::make_shared<SingleFile>();
    auto* single = app.add_subcommand(name, description);
    single->add_option("ARQUIVO", o->file, "o arquivo de diagrama")->type_name("ARQUIVO");
    // Allowing extras keeps a name starting with '-' from failing the parse: "samples -x.hor"
    // leaves "-x.hor" among the remaining arguments.
    single->allow_extras();
    AddCut(*single, o->cut);
    return {single, [o, single, command](Streams& s) {
                std::vector<std::string> extra = single->remaining();
                // A "--" separator is dropped. A single extra with no bound file becomes the file.
                // Any other extra is refused, naming the last one.
                extra.erase(std::remove(extra.begin(), extra.end(), "--"), extra.end());
                std::string file = o->file;
                if (file.empty() && extra.size() == 1) file = extra[0];
                else if (!extra.empty())
                    return UsageError(s.err, single->get_name(), "argumento inesperado: " + extra.back());
                if (file.empty()) return UsageError(s.err, single->get_name(), "ARQUIVO é obrigatório");
                return command(file, o->cut, s.out, s.err);
            }};
}

} // namespace

// Reads one file into slot A and prints its 361 samples through SamplesCommand.
DeclaredCommand DeclareSamples(CLI::App& app) {
    return DeclareSingleFile(app, "samples", "os 361 níveis lidos no slot A: grau<TAB>valor", SamplesCommand);
}

// Reads one file into slot A and prints its nine identity lines through IdentityCommand.
DeclaredCommand DeclareIdentity(CLI::App& app) {
    return DeclareSingleFile(app, "identity", "as nove linhas de identificação do diagrama", IdentityCommand);
}

DeclaredCommand DeclareParams(CLI::App& app) {
    // --params is not declared here; ParamsCommand forces it on its own copy of the options.
    auto o = std::make_shared<ViewOptions>();
    auto* params = app.add_subcommand("params", "o que \"Parâmetros\" mostra: HPBW, F/B e diretividade");
    AddSlotFiles(*params, o->slots);
    params->add_option("--diag", o->diag, "o diagrama selecionado")->type_name("SLOT")->check(OneOf({"a", "b", "ab"}));

    return {params, [o](Streams& s) {
                // Slot problems are reported as usage errors before any file is opened.
                std::string problem = SlotFilesProblem(o->slots);
                return !problem.empty() ? UsageError(s.err, "params", problem) : ParamsCommand(*o, s.out, s.err);
            }};
}

DeclaredCommand DeclareEdx(CLI::App& app) {
    auto o = std::make_shared<EdxOptions>();
    // --cuts is bound to a string, so "not given" stays distinguishable as empty.
    auto cuts = std::make_shared<std::string>();
    auto* edx = app.add_subcommand("edx", "grava o arquivo de antena EDX (.pat) do par carregado ou de cada arquivo");
    auto* edxFiles = edx->add_option("ARQUIVO", o->slots.files, "ARQUIVO_A [ARQUIVO_B], ou ARQUIVO… com --out-dir")
                         ->type_name("ARQUIVO");
    auto* edxSlotB = edx->add_option("--slot-b", o->slots.slotB, "abre o ARQUIVO só no slot B (sem ARQUIVO_A)")
                         ->type_name("ARQUIVO")
                         ->excludes(edxFiles);
    edx->add_option("--description", o->description, "a descrição (até 20 caracteres)")
        ->type_name("TEXTO")
        ->check(PlainText())
        ->check(CLI::Validator(
            [](std::string& v) {
                // The length is counted with CharacterCount, not bytes, against
                // kEdxDescriptionLength.
                return CharacterCount(v) > static_cast<std::size_t>(kEdxDescriptionLength) ? "mais de 20 caracteres"
                                                                                           : "";
            },
            "", "length"));
    edx->add_option("--gain", o->gain, "o ganho (até 4 caracteres)")
        ->type_name("TEXTO")
        ->check(PlainText())
        ->required()
        ->check(CLI::Validator(
            [](std::string& v) {
                return CharacterCount(v) > static_cast<std::size_t>(kEdxGainLength) ? "mais de 4 caracteres" : "";
            },
            "", "length"));
    auto* source =
        edx->add_option("--source", o->source, "o que converter")->type_name("SLOT")->check(OneOf({"a", "b", "ab"}));
    auto* edxCuts = edx->add_option("--cuts", *cuts, "os cortes de elevação (com --source ab)")
                        ->type_name("N")
                        ->check(OneOf({"1", "8", "12", "36", "72"}));
    auto* edxOut = edx->add_option("-o", o->output.path, "o arquivo EDX")->type_name("SAÍDA")->check(NamedPath());
    // --out-dir rules out -o, --slot-b, --source and --cuts at parse time. The remaining conflicts
    // are checked in EdxCommand.
    edx->add_option("--out-dir", o->outDir,
                    "converte cada ARQUIVO sozinho em PASTA/<nome>.pat (sem --slot-b, --source, --cuts nem -o)")
        ->type_name("PASTA")
        ->check(NamedPath())
        ->excludes(edxOut)
        ->excludes(edxSlotB)
        ->excludes(source)
        ->excludes(edxCuts);
    auto* edxHCut = edx->add_option("--h-cut", o->hCut, "o corte horizontal de um arquivo de fabricante (slot A)")
                        ->type_name("N")
                        ->check(Between(1, 1000));
    auto* edxVCut = edx->add_option("--v-cut", o->vCut, "o corte vertical de um arquivo de fabricante (slot B)")
                        ->type_name("N")
                        ->check(Between(1, 1000));
    // Maker's-file cuts need ARQUIVO, so both are refused alongside --slot-b.
    for (auto* cutOption : {edxHCut, edxVCut}) cutOption->excludes(edxSlotB);
    edx->add_flag("--force", o->output.force, "substitui os arquivos que existem");

    return {edx, [o, cuts](Streams& s) {
                // std::stoi only ever sees one of the words OneOf allows; empty becomes 0, which
                // EdxCommand reads as "no --cuts".
                o->cuts = cuts->empty() ? 0 : std::stoi(*cuts);
                return EdxCommand(*o, s.err);
            }};
}

DeclaredCommand DeclareCreate(CLI::App& app) {
    auto o = std::make_shared<CreateOptions>();
    auto* create = app.add_subcommand("create", "cria um arquivo de pontos a partir de pares ângulo valor");
    // The plane is required and must be one of the two words; CreateCommand maps anything other
    // than "horizontal" to vertical.
    create->add_option("--type", o->type, "o plano do diagrama")
        ->type_name("PLANO")
        ->required()
        ->check(OneOf({"horizontal", "vertical"}));
    // --units and --unit are the same option. Only "db" switches the values to decibels.
    create->add_option("--units,--unit", o->unit, "a unidade dos valores")
        ->type_name("UNIDADE")
        ->check(OneOf({"eemax", "db"}));
    create->add_option("--identity", o->identity, "as nove linhas de identificação")
        ->type_name("\"f1|f2|…|f9\"")
        ->check(PlainText());
    // PONTOS is required; "-" reads standard input, held to 64 MiB.
    create->add_option("PONTOS", o->points, "os pontos: um arquivo, ou - para a entrada padrão")
        ->type_name("PONTOS")
        ->required();
    AddOutput(*create, o->output, "o arquivo de pontos");

    // The command reads points from the streams' input and writes only messages to err.
    return {create, [o](Streams& s) { return CreateCommand(*o, s.in, s.err); }};
}

} // namespace zorodod
