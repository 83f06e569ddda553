// The conversion of many files, one after another on each of the machine's cores. Each worker has
// its own pattern store; what a file's conversion says is kept with the file and given back in the
// files' order, so the output of a batch is the same however the work was shared.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "store/PatternStore.h"
#include "text/SafeSave.h"

namespace zorodod {

struct BatchResult {
    bool ok = false;
    std::string messages; // what the conversion wrote to its message stream
};

// Calls `convert(index, store, messages)` for every index below `count`; `store` is the worker's,
// for the conversion to empty and reuse. `done(finished, index)` (when given) hears of each file as
// it ends, one at a time. A worker is started for every `filesPerWorker` files, up to one a core
// (and never more than `maxWorkers`). Returns the results in index order.
std::vector<BatchResult> RunBatch(std::size_t count,
                                  const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert,
                                  const std::function<void(std::size_t, std::size_t)>& done = {},
                                  std::size_t filesPerWorker = 16, std::size_t maxWorkers = 8);

// Where each file of a batch goes: DIR/<its name without extension><extension>; a file whose
// output an earlier file of the batch already makes is marked with that file, and is not converted.
struct BatchOutputs {
    std::vector<std::string> paths;
    std::vector<std::string> takenBy; // "" when the output is the file's own
};
// With `extensionWhenShared`, files that share a name but not an extension ("a.hor", "a.ver") each
// take their extension into the output's name ("a_hor.png", "a_ver.png"), whatever their order.
BatchOutputs NameBatchOutputs(const std::vector<std::string>& files, const std::string& folder,
                              const std::string& extension, bool extensionWhenShared = false);

// The outputs of a batch whose names are known only once a file is read (one file or a pair),
// given out in the files' order however the work is shared: the file of index i claims its names
// after every earlier file has claimed its own or passed. Every index must claim or pass once;
// RunBatch's workers take indices in order, so a wait always ends.
class OrderedClaims {
public:
    explicit OrderedClaims(std::size_t count);
    // The names are marked as the outputs of `owner` (the input as the user gave it) when none
    // is taken; otherwise nothing is marked and each taken name is returned with its owner.
    std::vector<std::pair<std::string, std::string>> Claim(std::size_t index, const std::vector<std::string>& paths,
                                                           const std::string& owner);
    // The file of `index` claims nothing (a failure before its outputs were known).
    void Pass(std::size_t index);

private:
    void WaitTurn(std::unique_lock<std::mutex>& lock, std::size_t index);
    void Done(std::size_t index);
    std::mutex mutex_;
    std::condition_variable turn_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    std::map<std::string, std::string> owners_;
};

// What each file of a batch said, in the files' order, as the command says it of one file: every
// line as "<file>: <line>" (a line that names its file already, as it is), the notices of the files
// that were converted too. 1 when a file failed, else 0.
int ReportBatch(const std::vector<std::string>& files, const std::vector<BatchResult>& results, std::ostream& err);
// One file's lines, as ReportBatch says them.
void ReportFileMessages(const std::string& file, const std::string& messages, std::ostream& err);

// A batch into a folder, as every command with --out-dir runs it: the folder made (with what a
// crash left of earlier temporaries removed) and held open, every file converted on the workers,
// the progress shown on a terminal, what each file said reported in the files' order, and the
// folder synced once at the end, when the batch's files reach the disk together.
class FolderBatch {
public:
    explicit FolderBatch(const std::string& outDir);
    // The folder's full path.
    const std::string& Folder() const { return folder_; }
    // Calls `convert(index, store, messages)` for every file (see RunBatch), then reports and
    // syncs: 1 when a file failed or the folder could not be synced, else 0.
    int Run(const std::vector<std::string>& files,
            const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert, std::ostream& err,
            std::size_t filesPerWorker = 16, std::size_t maxWorkers = 8);
    // The end of a batch that reports by itself: the folder synced; false after the message.
    bool Finish(std::ostream& err) const;

private:
    std::string folder_;
    OpenFolder open_;
};

// The progress of a batch on a terminal: "[123/1000] name" on one line that each file rewrites,
// cleared at the end. Says nothing when `err` is not the standard error of a terminal.
class BatchProgress {
public:
    BatchProgress(std::ostream& err, std::size_t total);
    ~BatchProgress();
    void Show(std::size_t finished, const std::string& name);
    // Takes the line away, before a message is printed.
    void Clear();

private:
    std::ostream* out_ = nullptr; // null: not a terminal
    std::size_t total_;
};

} // namespace zorodod
