/*
 * Helpers the commands share for loading their file arguments into the store's slots and for
 * writing their outputs. Opening reads the bytes with ReadFileOrReason first, then tries the file
 * as a maker's import, and only then as the program's own pattern. A NamingPlatform wrapper puts
 * the path in front of refusal messages. Writing checks the output rule before any bytes go
 * through the safe save, either singly or as an all-or-none group. Batches save unsynced and sync
 * the folder once through FinishBatch. FileIdentities keeps device/inode pairs, so an output that
 * names an input by another path is caught.
 */
#include "cli/Arguments.h"

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include <filesystem>

#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "files/import/PatternImport.h"
#include "formats/Registry.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// The reason on one line whatever it quotes: a control character of an argument is written as
// its escape ("\n", "\x1b").
std::string OneLineReason(const std::string& why) {
    // Each byte is tested as unsigned, so bytes from 0x80 up (UTF-8 sequences) pass unchanged and
    // only C0 controls and DEL are escaped; "a", ESC, "b" becomes "a\x1bb".
    std::string line;
    for (char c : why) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            // Eight bytes hold the four characters of "\xNN" plus the terminating NUL.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            line += escape;
        } else line += c;
    }
    return line;
}

} // namespace

// The command goes through the same escaping as the reason. An empty command gives "zorodod: <why>
// (zorodod --help)". The return value 2 is the usage exit code the callers pass on.
int UsageError(std::ostream& err, const std::string& command, const std::string& why) {
    err << "zorodod" << (command.empty() ? "" : " " + OneLineReason(command)) << ": " << OneLineReason(why)
        << " (zorodod" << (command.empty() ? "" : " " + OneLineReason(command)) << " --help)\n";
    return 2;
}

// The units come from CsvUnitsNamed. The columns replace the defaults only when "A,L" gives two
// different whole numbers from 1 to 64: "3,5" sets angle 3 and level 5, while "3,3", "0,2" or "3"
// leave the choice as it was.
CsvChoice CsvChoiceOf(const CsvOptions& options) {
    CsvChoice choice(CsvUnitsNamed(options.units));
    choice.block = options.block;
    std::size_t comma = options.columns.find(',');
    if (comma != std::string::npos) {
        std::optional<double> a = ParseWholeNumber(options.columns.substr(0, comma));
        std::optional<double> l = ParseWholeNumber(options.columns.substr(comma + 1));
        // The floor comparisons keep only integral values, so the int casts below lose nothing.
        if (a && l && *a >= 1 && *l >= 1 && *a <= 64 && *l <= 64 && *a != *l && *a == std::floor(*a) &&
            *l == std::floor(*l)) {
            choice.angleColumn = static_cast<int>(*a);
            choice.levelColumn = static_cast<int>(*l);
        }
    }
    return choice;
}

// When std::filesystem::absolute fails, the path is returned as given rather than reported.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

namespace {

// The refusals of opening one file name it: of two files, the one refused is known.
class NamingPlatform : public Platform {
public:
    // Holds the inner platform by reference, so it must not outlive it; every call is forwarded.
    NamingPlatform(Platform& inner, std::string name) : inner_(inner), name_(std::move(name)) {}
    MessageAnswer MessageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons, MessageAnswer defaultButton) override {
        // Only messages titled "ERRO" or shown with the critical icon get the "<name>: " prefix;
        // other messages pass through unchanged.
        bool refusal = title == "ERRO" || icon == MessageIcon::Critical;
        return inner_.MessageBox(refusal ? name_ + ": " + text : text, title, icon, buttons, defaultButton);
    }
    void SetBusy(bool busy) override { inner_.SetBusy(busy); }

private:
    Platform& inner_;
    std::string name_;
};

} // namespace

// The steps run in order: read, try the maker's import, check the cut, open as the program's own
// pattern. Each failure before the last step clears the row with ClearSlot.
bool OpenCommandLineFile(PatternStore& store, Platform& platform, int row, const std::string& path, std::ostream& err,
                         int cut) {
    // A file that cannot be read is named with the reason, instead of the reader's "#0".
    std::string bytes;
    if (std::string reason = ReadFileOrReason(path, bytes); !reason.empty()) {
        err << path << ": " << reason << '\n';
        ClearSlot(store, row);
        return false;
    }
    NamingPlatform named(platform, path);
    // A maker's file (any format the import reads): the cut a command takes, loaded as the point
    // file its import would write; said by its number, plane and frequency.
    MakersOpening makers = OpenMakersFileIntoSlot(store, named, row, path, bytes, cut);
    // The import's notices are printed even when the load then fails.
    for (const auto& notice : makers.notices) err << path << ": " << EscapeControlCharacters(notice) << '\n';
    // Any kind other than NotAMakersFile means the import recognised the file, so its summary is
    // printed and only Loaded counts as success.
    if (makers.kind != MakersOpening::Kind::NotAMakersFile) {
        err << path << ": " << EscapeControlCharacters(makers.said) << '\n';
        if (makers.kind == MakersOpening::Kind::Loaded) return true;
        ClearSlot(store, row);
        return false;
    }
    // A file of the program's own format holds one cut, so --cut 0 and 1 both pass and anything
    // above is refused.
    if (cut > 1) {
        err << path << ": --cut: " << cut << " não é um corte (um arquivo do programa tem um só)\n";
        ClearSlot(store, row);
        return false;
    }
    return OpenPatternBytesIntoSlot(store, named, row, bytes) == OpenOutcome::Loaded;
}

PairOpening OpenMakersPair(PatternStore& store, Platform& platform, const std::string& path, int hCut, int vCut,
                           std::ostream& err) {
    std::string bytes;
    if (std::string reason = ReadFileOrReason(path, bytes); !reason.empty()) {
        err << path << ": " << reason << '\n';
        return PairOpening::Failed;
    }
    // The program's own format is tested first, so such a file never reaches the importer and the
    // caller opens it the usual way.
    if (ReadsAsOwnPattern(bytes)) return PairOpening::NotAMakersFile;
    ImportResult imported = ReadImportFile(path, std::string(bytes));
    if (!imported.recognised) return PairOpening::NotAMakersFile;
    if (!imported.file) {
        err << path << ": " << EscapeControlCharacters(imported.error) << '\n';
        return PairOpening::Failed;
    }
    const ImportedFile& file = *imported.file;
    // Gives the 1-based index of the first cut in the asked plane, or 0 when there is none. For
    // cuts [vertical, horizontal, horizontal], first(false) is 2 and first(true) is 1.
    auto first = [&](bool vertical) {
        for (std::size_t i = 0; i < file.cuts.size(); ++i)
            if (file.cuts[i].vertical == vertical) return static_cast<int>(i) + 1;
        return 0;
    };
    // A zero cut option means "the plane's first cut". Only the upper bound is checked next: with
    // 3 cuts, --v-cut 4 fails with "(1 a 3)".
    int cuts[2] = {hCut ? hCut : first(false), vCut ? vCut : first(true)};
    for (int plane : {0, 1})
        if (cuts[plane] > static_cast<int>(file.cuts.size())) {
            err << path << ": " << (plane ? "--v-cut: " : "--h-cut: ") << cuts[plane] << " não é um corte (1 a "
                << file.cuts.size() << ")\n";
            return PairOpening::Failed;
        }
    // Without a horizontal cut the file is opened again from disk through OpenCommandLineFile into
    // slot A, with cut 0.
    if (cuts[0] == 0) // no horizontal cut: the file opens as in every command
        return OpenCommandLineFile(store, platform, kSlotA, path, err) ? PairOpening::Loaded : PairOpening::Failed;
    for (const auto& notice : file.notices) err << path << ": " << EscapeControlCharacters(notice) << '\n';
    NamingPlatform named(platform, path);
    // Plane 0 loads slot A as horizontal and plane 1 loads slot B as vertical. A vertical cut of 0
    // leaves slot B untouched.
    for (int plane : {0, 1}) {
        if (cuts[plane] == 0) continue;
        ImportChoice choice;
        choice.cut = cuts[plane];
        choice.vertical = plane == 1;
        int row = plane ? kSlotB : kSlotA;
        // A failure clears only that plane's row, so when slot B fails, slot A keeps the cut
        // already loaded.
        if (!LoadImportedCut(store, named, row, file, choice)) {
            err << path << ": Corte " << choice.cut << ": sem valores positivos\n";
            ClearSlot(store, row);
            return PairOpening::Failed;
        }
        err << path << ": " << EscapeControlCharacters(CutTakenText(file, choice.cut)) << '\n';
    }
    return PairOpening::Loaded;
}

// A non-empty --slot-b takes precedence: only slot B is opened and `files` is not looked at.
// Otherwise files.at(0) requires at least one file and throws on none.
bool OpenCommandLineSlots(PatternStore& store, Platform& platform, const SlotFiles& slots, std::string& fileA,
                          std::string& fileB, std::ostream& err) {
    if (!slots.slotB.empty()) {
        fileB = AbsolutePath(slots.slotB);
        return OpenCommandLineFile(store, platform, kSlotB, fileB, err, slots.cut);
    }
    // fileA is set before the open, so it holds the path even when the open fails.
    fileA = AbsolutePath(slots.files.at(0));
    if (!OpenCommandLineFile(store, platform, kSlotA, fileA, err, slots.cut)) return false;
    if (slots.files.size() == 2) {
        fileB = AbsolutePath(slots.files[1]);
        if (!OpenCommandLineFile(store, platform, kSlotB, fileB, err, slots.cut)) return false;
    }
    return true;
}

bool OutputAllowed(const std::string& path, bool force, std::string& error) {
    // With force no check is made, even for an existing entry.
    if (force) return true;
    // One look at the name itself; a link is then followed to tell a target from none.
    struct stat st {};
    // lstat looks at the name itself; when it fails, nothing is there by that name and writing is
    // allowed.
    if (::lstat(path.c_str(), &st) != 0) return true;
    // A link whose target is missing gets its own message. Any other existing entry, including a
    // live link or a directory, gets the plain "exists" refusal.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        error = "O arquivo " + path + " já existe como atalho sem destino (use --force para gravar nele)";
        return false;
    }
    error = "O arquivo " + path + " já existe (use --force para substituí-lo)";
    return false;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& err, bool sync) {
    // Empty bytes mean the drawing could not be made; this is reported as a write error and
    // nothing on disk is touched.
    if (bytes.empty()) {
        err << "Erro ao gravar o arquivo " << path << ": o desenho não pôde ser feito\n";
        return false;
    }
    SaveResult saved = sync ? SaveFileSafely(path, bytes) : SaveFileSafelyUnsynced(path, bytes);
    if (!saved.ok) {
        err << "Erro ao gravar o arquivo " << path << ": " << saved.reason << '\n';
        return false;
    }
    if (!saved.notice.empty()) err << path << ": " << saved.notice << '\n';
    return true;
}

bool WriteOutputs(const std::vector<std::pair<std::string, std::string>>& files, std::ostream& err, bool sync) {
    // A single file takes the single-file save, so its error message carries no note of what
    // changed.
    if (files.size() == 1) return WriteOutput(files[0].first, files[0].second, err, sync);
    std::vector<FileToSave> saves;
    for (const auto& [path, bytes] : files) {
        // Every entry is checked for empty bytes before anything is saved, so one undrawn half
        // stops the whole group without writing.
        if (bytes.empty()) {
            err << "Erro ao gravar o arquivo " << path << ": o desenho não pôde ser feito\n";
            return false;
        }
        saves.push_back({path, bytes});
    }
    SaveResult saved = sync ? SaveFilesSafely(saves) : SaveFilesSafelyUnsynced(saves);
    if (!saved.ok) {
        err << "Erro ao gravar o arquivo " << saved.failedPath << ": " << saved.reason << " ("
            << SavedFilesNote(saved, saves) << ")\n";
        return false;
    }
    // A notice from the group save is attributed to the first file's path.
    if (!saved.notice.empty()) err << files[0].first << ": " << saved.notice << '\n';
    return true;
}

std::string OutputTakenMessage(const std::string& output, const std::string& owner) {
    return "O arquivo " + output + " já é a saída de " + owner;
}

void FileIdentities::Add(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link and its target give the same device/inode pair. A path that
    // stat cannot reach adds nothing.
    if (::stat(path.c_str(), &st) == 0) files_.emplace_back(st.st_dev, st.st_ino);
}

bool FileIdentities::Holds(const std::string& path) const {
    struct stat st {};
    // A path that does not exist now cannot be an input, so it is reported as not held.
    if (files_.empty() || ::stat(path.c_str(), &st) != 0) return false;
    return std::find(files_.begin(), files_.end(),
                     std::make_pair<unsigned long long, unsigned long long>(st.st_dev, st.st_ino)) != files_.end();
}

std::string InputAsOutputMessage(const std::string& output) {
    return "O arquivo " + output + " é um dos arquivos lidos por esta conversão";
}

bool FinishBatch(const OpenFolder& folder, std::ostream& err) {
    if (folder.Sync()) return true;
    // errno is read straight after the failed Sync; any call in between could change it.
    err << "Erro ao gravar o arquivo " << folder.Path() << ": " << SaveFailureReason(errno) << '\n';
    return false;
}

std::string LowerExtension(const std::string& path) {
    // The extension keeps its dot and only the last one counts: "a.tar.GZ" gives ".gz", and
    // ".bashrc" gives "".
    return ToLowerAscii(std::filesystem::path(path).extension().string());
}

} // namespace zorodod
