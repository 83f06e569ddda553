// "zorodod import": other makers' pattern files into the program's own point files.
#include <array>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "cli/Batch.h"
#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "cli/Declaring.h"
#include "files/import/PatternImport.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

constexpr const char* kTitle = "Importa Diagrama";

std::string Shortest(double value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : "0";
}

// Reads and recognises a file; nothing (after the message on `err`, which starts with `named`)
// when it cannot be imported.
// The window's "Girar N?" as the option that does it here: "--turn N?".
std::string CommandLineHint(std::string hint) {
    if (std::size_t at = hint.rfind("Girar "); at != std::string::npos) hint.replace(at, 6, "--turn ");
    return hint;
}

std::optional<ImportedFile> Read(const std::string& path, std::ostream& err, const std::string& named,
                                 const CsvChoice& units) {
    std::string extension = LowerExtension(path);
    std::string bytes;
    std::string reason = ReadFileOrReason(AbsolutePath(path), bytes);
    if (!reason.empty() && extension != ".az" && extension != ".el") { // a SPLAT! pair may lack one half
        err << "Não foi possível ler " << path << ": " << reason << '\n';
        return std::nullopt;
    }
    ImportResult result = ReadImportFile(AbsolutePath(path), std::move(bytes), units);
    if (!result.recognised) {
        err << named << kImportRefusal1 << ": " << result.refusal << '\n';
        return std::nullopt;
    }
    if (!result.file) {
        err << named << EscapeControlCharacters(result.error) << '\n'; // a file's text never commands a terminal
        return std::nullopt;
    }
    for (const auto& notice : result.file->notices) err << kTitle << ": " << EscapeControlCharacters(notice) << '\n';
    return result.file;
}

// Writes one cut; the exit code.
int WriteCut(const ImportedFile& file, const ImportChoice& choice, const std::string& input, const std::string& output,
             bool force, std::ostream& err, bool sync = true) {
    std::optional<ImportedPattern> pattern = MakePattern(file, choice);
    if (!pattern) {
        err << input << ": Corte " << choice.cut << ": sem valores positivos\n";
        return 1;
    }
    std::string error;
    if (!OutputAllowed(output, force, error)) {
        err << error << '\n';
        return 1;
    }
    for (const auto& notice : PatternNotices(*pattern)) err << kTitle << ": " << notice << '\n';
    if (std::string hint = CommandLineHint(OrientationHint(file, choice)); !hint.empty())
        err << kTitle << ": " << hint << '\n';
    return WriteOutput(output, PointFileBytes(*pattern), err, sync) ? 0 : 1;
}

int List(const ImportedFile& file, std::ostream& out) {
    int n = 0;
    // On a terminal a file's control characters show as escapes: they never command the terminal.
    bool terminal = ::isatty(STDOUT_FILENO) == 1;
    auto shown = [&](const std::string& text) { return terminal ? EscapeControlCharacters(text) : text; };
    for (const ImportedCut& cut : file.cuts) {
        out << ++n << '\t' << shown(cut.frequency.empty() ? "–" : cut.frequency) << '\t' << shown(cut.cut) << '\t'
            << shown(cut.polarisation) << '\t' << cut.points.size() << '\t'
            << (cut.points.empty() ? "" : Shortest(cut.points.front().angle)) << '\t'
            << (cut.points.empty() ? "" : Shortest(cut.points.back().angle)) << '\n';
    }
    return 0;
}

// One file of a batch as its worker made it: what reading said, and each cut's output name with
// its point file (or why there is none) and its notices. Nothing is written yet.
struct PreparedCut {
    std::string name;
    std::string error;   // "Corte N: sem valores positivos"
    std::string notices; // the notice lines said before the write
    std::string bytes;
};
struct PreparedFile {
    bool read = false;
    std::string readMessages;
    std::vector<PreparedCut> cuts;
};

PreparedFile PrepareFile(const std::string& path, const CsvChoice& units) {
    PreparedFile prepared;
    std::ostringstream messages;
    std::optional<ImportedFile> file = Read(path, messages, "", units);
    prepared.readMessages = messages.str();
    if (!file) return prepared;
    prepared.read = true;
    std::map<bool, int> perType;
    for (const ImportedCut& cut : file->cuts) ++perType[cut.vertical];
    std::string base = std::filesystem::path(path).stem().string();
    for (std::size_t i = 0; i < file->cuts.size(); ++i) {
        bool vertical = file->cuts[i].vertical;
        PreparedCut cut;
        cut.name = base + (perType[vertical] > 1 ? "_c" + std::to_string(i + 1) : "") + (vertical ? ".ver" : ".hor");
        ImportChoice choice;
        choice.cut = static_cast<int>(i) + 1;
        std::optional<ImportedPattern> pattern = MakePattern(*file, choice);
        if (!pattern) {
            cut.error = "Corte " + std::to_string(choice.cut) + ": sem valores positivos\n";
        } else {
            for (const auto& notice : PatternNotices(*pattern))
                cut.notices += std::string(kTitle) + ": " + notice + '\n';
            if (std::string hint = CommandLineHint(OrientationHint(*file, *pattern)); !hint.empty())
                cut.notices += std::string(kTitle) + ": " + hint + '\n';
            cut.bytes = PointFileBytes(*pattern);
        }
        prepared.cuts.push_back(std::move(cut));
    }
    return prepared;
}

// Every cut of every file into the folder: <base>.hor / <base>.ver, or <base>_cN.* when a file
// has several cuts of one type. A file that fails is named and the others go on. The files are
// read and converted on every core; what is written and said is decided in the files' order, as
// one file after another would.
int Batch(const ImportOptions& options, std::ostream& err) {
    FolderBatch batch(options.outDir);
    std::filesystem::path folder = batch.Folder();
    int code = 0;
    // A second cut with the same output name is refused, not written over; an input is never an output.
    std::map<std::string, std::string> taken;
    FileIdentities inputs;
    for (const auto& file : options.files) inputs.Add(AbsolutePath(file));
    const std::vector<std::string>& files = options.files;
    BatchProgress progress(err, files.size());
    std::size_t finished = 0;
    std::size_t outputs = 0;
    std::atomic<bool> stopped{false};
    std::vector<std::optional<PreparedFile>> prepared(files.size());
    std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[files.size()]);
    for (std::size_t i = 0; i < files.size(); ++i) ready[i] = false;
    std::atomic<std::size_t> next{0}; // the next file to write, in order

    auto commit = [&](std::size_t index) {
        const std::string& path = files[index];
        PreparedFile& file = *prepared[index];
        progress.Show(++finished, path);
        std::string messages = file.readMessages;
        int result = file.read ? 0 : 1;
        if (file.read && outputs + file.cuts.size() > options.maxBatchOutputs && !options.output.force) {
            progress.Clear();
            err << path << ": a importação passaria de " << options.maxBatchOutputs
                << " arquivos; a conversão parou aqui (--force vai além)\n";
            code = 1;
            stopped = true;
            return;
        }
        if (file.read) {
            outputs += file.cuts.size();
            for (PreparedCut& cut : file.cuts) {
                std::string output = (folder / cut.name).string();
                if (auto [at, added] = taken.emplace(cut.name, path); !added) {
                    messages += OutputTakenMessage(output, at->second) + '\n';
                    result = 1;
                    continue;
                }
                if (inputs.Holds(output)) {
                    messages += InputAsOutputMessage(output) + '\n';
                    result = 1;
                    continue;
                }
                if (!cut.error.empty()) {
                    messages += cut.error;
                    result = 1;
                    continue;
                }
                std::string error;
                if (!OutputAllowed(output, options.output.force, error)) {
                    messages += error + '\n';
                    result = 1;
                    continue;
                }
                messages += cut.notices;
                std::ostringstream written;
                if (!WriteOutput(output, cut.bytes, written, false)) result = 1;
                messages += written.str();
            }
        }
        if (!messages.empty()) progress.Clear();
        ReportFileMessages(path, messages, err); // what the command says of one file, notices too
        if (result != 0) code = 1;
    };
    // Writes every file ready in order; called with `committing` held.
    auto commitReady = [&] {
        while (next < files.size() && !stopped && ready[next].load()) {
            commit(next);
            prepared[next].reset();
            ++next;
        }
    };
    // A worker whose file is ready writes what is ready unless another is writing already: that one
    // looks again once it has let go, so the worker goes on to its next file instead of waiting.
    std::mutex committing;
    auto tryCommit = [&] {
        for (;;) {
            std::unique_lock<std::mutex> lock(committing, std::try_to_lock);
            if (!lock.owns_lock()) return;
            commitReady();
            lock.unlock();
            std::size_t first = next;
            if (first >= files.size() || stopped || !ready[first].load()) return;
        }
    };
    RunBatch(
        files.size(),
        [&](std::size_t i, PatternStore&, std::ostream&) {
            if (stopped) return false;
            prepared[i] = PrepareFile(files[i], CsvChoiceOf(options.csv));
            ready[i].store(true);
            tryCommit();
            return true;
        },
        nullptr, 4);
    commitReady();                    // what a worker's last look missed
    if (!batch.Finish(err)) code = 1; // the batch's files reach the disk together
    return code;
}

} // namespace

int ImportCommand(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    if (options.files.empty()) return UsageError(err, "import", "dê o ARQUIVO");
    if (!options.outDir.empty()) return Batch(options, err);
    if (options.files.size() > 1) return UsageError(err, "import", "um ARQUIVO, ou vários com --out-dir PASTA");
    if (!options.list && options.output.path.empty())
        return UsageError(err, "import", "-o SAÍDA é obrigatório (ou --list)");
    std::optional<ImportedFile> file = Read(options.files[0], err, options.files[0] + ": ", CsvChoiceOf(options.csv));
    if (!file) return 1;
    if (options.list) return List(*file, out);
    if (options.cut < 1 || static_cast<std::size_t>(options.cut) > file->cuts.size())
        return UsageError(err, "import",
                          "--cut: " + std::to_string(options.cut) + " não é um corte (1 a " +
                              std::to_string(file->cuts.size()) + ")");
    ImportChoice choice;
    choice.cut = options.cut;
    if (!options.type.empty()) choice.vertical = options.type == "vertical";
    choice.elevationAbove = options.elevation == "above";
    choice.mirror = options.mirror;
    choice.turn = options.turn;
    bool vertical = choice.vertical.value_or(file->cuts[static_cast<std::size_t>(options.cut) - 1].vertical);
    std::string extension = LowerExtension(options.output.path);
    if (extension != (vertical ? ".ver" : ".hor"))
        return UsageError(err, "import",
                          std::string("a SAÍDA deve terminar em ") +
                              (vertical ? ".ver para um diagrama vertical" : ".hor para um diagrama horizontal"));
    std::string output = AbsolutePath(options.output.path);
    FileIdentities inputs;
    inputs.Add(AbsolutePath(options.files[0]));
    if (inputs.Holds(output)) {
        err << InputAsOutputMessage(output) << '\n';
        return 1;
    }
    return WriteCut(*file, choice, options.files[0], output, options.output.force, err);
}

// ---- The declaration: its options, and what runs it ----------------------------------------

DeclaredCommand DeclareImport(CLI::App& app) {
    auto o = std::make_shared<ImportOptions>();
    auto* import = app.add_subcommand("import", "importa diagramas de outros fabricantes (" + ReaderNames() + ")");
    import->add_option("ARQUIVO", o->files, "o arquivo do fabricante, ou vários com --out-dir")->type_name("ARQUIVO");
    auto* list = import->add_flag("--list", o->list, "lista os cortes do arquivo (sem -o nem --out-dir)");
    import->add_option("--cut", o->cut, "o corte a importar (1 por omissão)")->type_name("N");
    import->add_option("--type", o->type, "o tipo a gravar (por omissão, o do corte)")
        ->type_name("PLANO")
        ->check(OneOf({"horizontal", "vertical"}));
    import
        ->add_option("--elevation", o->elevation,
                     "corte vertical NSMA/TIA: elevação positiva abaixo ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(OneOf({"below", "above"}));
    import->add_flag("--mirror", o->mirror, "espelha o diagrama (Espelhar)");
    AddCsvOptions(*import, o->csv);
    import->add_option("--turn", o->turn, "gira o diagrama em graus inteiros (Girar)")->type_name("GRAUS");
    auto* importOut =
        import->add_option("-o", o->output.path, "SAÍDA.hor ou SAÍDA.ver")->type_name("SAÍDA")->check(NamedPath());
    auto* importDir = import->add_option("--out-dir", o->outDir, "importa cada corte de cada ARQUIVO em PASTA")
                          ->type_name("PASTA")
                          ->check(NamedPath());
    importDir->excludes(importOut)->excludes(list);
    list->excludes(importOut);
    import->add_flag("--force", o->output.force, "substitui os arquivos que existem");

    return {import, [o](Streams& s) { return ImportCommand(*o, s.out, s.err); }};
}

} // namespace zorodod
