// The shared vocabulary of the commands: FILE_A [FILE_B] or --slot-b FILE, the output rule, and
// a usage error's one line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "formats/PatternFile.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"
#include "text/SafeSave.h"

namespace zorodod {

// FILE_A [FILE_B], or --slot-b FILE alone.
struct SlotFiles {
    std::vector<std::string> files;
    std::string slotB;
    int cut = 0; // --cut: the cut of a maker's file (1-based, as import --list numbers them); 0 the first horizontal
};

// What to take of a CSV input: --units db|attenuation|field, --columns A,L, --block N.
struct CsvOptions {
    std::string units;   // "", db, attenuation, field
    std::string columns; // "A,L", 1-based
    int block = 0;
};
CsvChoice CsvChoiceOf(const CsvOptions& options);

// -o OUT [--force].
struct OutputFile {
    std::string path;
    bool force = false;
};

// A usage error of `command`: its reason on one line of stderr; the exit code 2.
int UsageError(std::ostream& err, const std::string& command, const std::string& why);

// Absolute form of a path given on the command line.
std::string AbsolutePath(const std::string& path);

// Opens `path` into `row` as the open command would; false after the reader's message, and when
// the file could not be read at all, "<path>: <reason>" on `err`.
// A maker's file gives cut `cut` (1-based), or when 0 its first horizontal cut (else its first).
bool OpenCommandLineFile(PatternStore& store, Platform& platform, int row, const std::string& path, std::ostream& err,
                         int cut = 0);

// A maker's file opened as a pair, for the commands that take one: cut `hCut` (by default its
// first horizontal cut) into slot A as a horizontal pattern and cut `vCut` (by default its first
// vertical cut, when it has one) into slot B as a vertical one, each said on `err` as "<path>:
// corte 1 de 2, horizontal, 890 MHz". A file with no horizontal cut opens as every command opens
// it, into slot A alone.
enum class PairOpening { NotAMakersFile, Loaded, Failed };
PairOpening OpenMakersPair(PatternStore& store, Platform& platform, const std::string& path, int hCut, int vCut,
                           std::ostream& err);

// Opens the files as the open commands would: FILE_A into slot A, FILE_B into slot B, or
// --slot-b FILE into slot B alone. False after the reader's message (and the reason a file could
// not be read) when one failed. `fileA` and `fileB` receive the full paths of the loaded slots.
bool OpenCommandLineSlots(PatternStore& store, Platform& platform, const SlotFiles& slots, std::string& fileA,
                          std::string& fileB, std::ostream& err);

// The output rule: an existing OUT needs --force. False (and the message on `error`) otherwise.
bool OutputAllowed(const std::string& path, bool force, std::string& error);

// Writes `bytes` to OUT through the safe save; false after "Erro ao gravar o arquivo OUT: <reason>"
// on `err`.
// A batch passes `sync` false and calls FinishBatch once at its end.
bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& err, bool sync = true);

// Writes files that belong together (a pattern's two halves) through the pair save: all or none
// replaced; false after "Erro ao gravar o arquivo OUT: <reason> (<what changed>)" on `err`.
bool WriteOutputs(const std::vector<std::pair<std::string, std::string>>& files, std::ostream& err, bool sync = true);

// What a batch says of a file whose output another file of the batch already makes:
// "O arquivo DIR/ant_h.pat já é a saída de ant.msi".
std::string OutputTakenMessage(const std::string& output, const std::string& owner);

// The files a command reads, by their identity on the disk (device and number), so that an
// output that would replace one of them is told whatever name it is given by.
class FileIdentities {
public:
    // Adds the file `path` names (following links); a name of no file adds nothing.
    void Add(const std::string& path);
    // Whether `path` names one of the files.
    bool Holds(const std::string& path) const;

private:
    std::vector<std::pair<unsigned long long, unsigned long long>> files_;
};
// "O arquivo OUT é um dos arquivos lidos por esta conversão": refused, with or without --force.
std::string InputAsOutputMessage(const std::string& output);

// The end of a batch that wrote into `folder` unsynced: everything reaches the disk; false after
// "Erro ao gravar o arquivo <folder>: <reason>" on `err`.
bool FinishBatch(const OpenFolder& folder, std::ostream& err);

// The file name's extension in lower case with its dot (".pdf"), or "" when it has none.
std::string LowerExtension(const std::string& path);

} // namespace zorodod
