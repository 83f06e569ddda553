/*
 * Runs many independent conversions on a pool of threads and keeps what each one said with its
 * file. RunBatch's workers take indices from an atomic counter, each with its own PatternStore,
 * and write results into a pre-sized vector by index; ReportBatch later prints them in file order.
 * NameBatchOutputs settles output names before any work starts. OrderedClaims settles names known
 * only after reading, handing out claims in index order under a mutex and a condition variable.
 * FolderBatch ties these to a created output folder, a terminal progress line and one sync at the
 * end.
 */
#include "cli/Batch.h"

#include "cli/Arguments.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace zorodod {

std::vector<BatchResult> RunBatch(std::size_t count,
                                  const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert,
                                  const std::function<void(std::size_t, std::size_t)>& done, std::size_t filesPerWorker,
                                  std::size_t maxWorkers) {
    // Each file allocates and frees the same large blocks (a store, an image): the allocator keeps
    // them for the next file rather than giving them back and faulting them in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Blocks up to 32 MiB come from the heap instead of mmap, and the heap is trimmed only once
    // 256 MiB are free at its top.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Pre-sized, so each worker writes only its own index's element and the vector needs no lock.
    std::vector<BatchResult> results(count);
    std::atomic<std::size_t> next{0};
    std::mutex finishing;
    std::size_t finished = 0;
    auto work = [&] {
        // One store per worker, reused for every file that worker takes; the conversion must empty
        // it itself.
        auto store = std::make_unique<PatternStore>();
        // The atomic post-increment gives each index to exactly one worker; a worker stops once it
        // draws an index at or past count.
        for (std::size_t i = next++; i < count; i = next++) {
            std::ostringstream messages;
            // No exception leaves a worker: it is that file's failure, and the others go on.
            try {
                results[i].ok = convert(i, *store, messages);
            } catch (const std::bad_alloc&) {
                messages << "memória insuficiente\n";
                results[i].ok = false;
            } catch (const std::exception& e) {
                messages << "erro inesperado: " << e.what() << '\n';
                results[i].ok = false;
            }
            results[i].messages = messages.str();
            if (done) {
                // The callback runs under the mutex, so calls never overlap and `finished` goes 1,
                // 2, … count, whatever the order of indices.
                std::lock_guard<std::mutex> lock(finishing);
                done(++finished, i);
            }
        }
    };
    // A worker a core, none idle: small batches stay on the calling thread.
    std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(maxWorkers, 1));
    // hardware_concurrency may return 0; the clamp makes that 1. With 16 files per worker, 40
    // files give 40/16+1 = 3 workers, and 5 files give 1, the calling thread alone.
    workers = std::min(workers, count / std::max<std::size_t>(filesPerWorker, 1) + 1);
    std::vector<std::thread> threads;
    // The count starts at 1 because the calling thread is also a worker, in the next line.
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    return results;
}

BatchOutputs NameBatchOutputs(const std::vector<std::string>& files, const std::string& folder,
                              const std::string& extension, bool extensionWhenShared) {
    BatchOutputs outputs;
    std::map<std::string, std::string> made;
    // The names that more than one file has, each with its extensions.
    std::map<std::string, std::set<std::string>> extensionsOf;
    for (const std::string& file : files) {
        std::filesystem::path path(file);
        // Groups the extensions by stem only; the absolute form used below has the same stem and
        // extension.
        extensionsOf[path.stem().string()].insert(path.extension().string());
    }
    for (const std::string& file : files) {
        std::filesystem::path path(AbsolutePath(file));
        std::string base = path.stem().string();
        std::string own = path.extension().string();
        // own.size() > 1 keeps a bare "." out of names. "a.hor" and "a.ver" give a_hor.png and
        // a_ver.png, while a lone "b.hor" gives b.png.
        if (extensionWhenShared && extensionsOf[base].size() > 1 && own.size() > 1) base += "_" + own.substr(1);
        outputs.paths.push_back((std::filesystem::path(folder) / (base + extension)).string());
        // The emplace fails when an earlier file already made this path; the later file is then
        // marked with that file, and the earlier one keeps the output.
        auto [at, added] = made.emplace(outputs.paths.back(), file);
        outputs.takenBy.push_back(added ? std::string() : at->second);
    }
    return outputs;
}

OrderedClaims::OrderedClaims(std::size_t count) : done_(count, false) {}

void OrderedClaims::WaitTurn(std::unique_lock<std::mutex>& lock, std::size_t index) {
    // Waits until every earlier index has claimed or passed; index 0 never waits.
    turn_.wait(lock, [&] { return next_ >= index; });
}

void OrderedClaims::Done(std::size_t index) {
    if (index < done_.size()) done_[index] = true;
    while (next_ < done_.size() && done_[next_]) ++next_;
    turn_.notify_all();
}

std::vector<std::pair<std::string, std::string>>
OrderedClaims::Claim(std::size_t index, const std::vector<std::string>& paths, const std::string& owner) {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitTurn(lock, index);
    std::vector<std::pair<std::string, std::string>> taken;
    for (const auto& path : paths)
        if (auto at = owners_.find(path); at != owners_.end()) taken.emplace_back(path, at->second);
    // All or none: when any name is taken, nothing of this file is marked.
    if (taken.empty())
        for (const auto& path : paths) owners_.emplace(path, owner);
    Done(index);
    return taken;
}

void OrderedClaims::Pass(std::size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Passing does not wait for the file's turn. An index already done, or out of range, changes
    // nothing.
    if (index < done_.size() && !done_[index]) Done(index);
}

void ReportFileMessages(const std::string& file, const std::string& messages, std::ostream& err) {
    for (const auto& line : SplitLines(messages)) {
        bool named = line.rfind(file + ": ", 0) == 0;
        err << (named ? "" : file + ": ") << line << '\n';
    }
}

int ReportBatch(const std::vector<std::string>& files, const std::vector<BatchResult>& results, std::ostream& err) {
    int code = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // results must have at least files.size() entries.
        if (!results[i].ok) code = 1;
        ReportFileMessages(files[i], results[i].messages, err);
    }
    return code;
}

BatchProgress::BatchProgress(std::ostream& err, std::size_t total) : total_(total) {
    // The progress line is written only when the stream is std::cerr itself and standard error is
    // a terminal; otherwise out_ stays null and nothing is shown.
    if (&err == &std::cerr && ::isatty(STDERR_FILENO) == 1) out_ = &err;
}

BatchProgress::~BatchProgress() { Clear(); }

void BatchProgress::Clear() {
    // Returns to the start of the line and erases it, so the next message starts on a clean line.
    if (out_) *out_ << "\r\x1b[K" << std::flush;
}

void BatchProgress::Show(std::size_t finished, const std::string& name) {
    if (out_) *out_ << "\r\x1b[K[" << finished << '/' << total_ << "] " << name << std::flush;
}

namespace {

std::string MadeFolder(const std::string& outDir) {
    std::string folder = AbsolutePath(outDir);
    std::error_code ec;
    // Errors from create_directories are ignored here; a folder that could not be made shows up
    // when the files are saved.
    std::filesystem::create_directories(folder, ec);
    RemoveTemporaryLeftovers(folder);
    return folder;
}

} // namespace

// folder_ is declared before open_, so it is built first and open_ opens the folder MadeFolder has
// already created.
FolderBatch::FolderBatch(const std::string& outDir) : folder_(MadeFolder(outDir)), open_(folder_) {}

int FolderBatch::Run(const std::vector<std::string>& files,
                     const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert, std::ostream& err,
                     std::size_t filesPerWorker, std::size_t maxWorkers) {
    BatchProgress progress(err, files.size());
    std::vector<BatchResult> results = RunBatch(
        files.size(), convert, [&](std::size_t finished, std::size_t i) { progress.Show(finished, files[i]); },
        filesPerWorker, maxWorkers);
    // The progress line is cleared before the per-file messages are printed.
    progress.Clear();
    int code = ReportBatch(files, results, err);
    // The folder is synced even after a failed file, because the successful files still need to
    // reach the disk.
    if (!Finish(err)) code = 1;
    return code;
}

bool FolderBatch::Finish(std::ostream& err) const { return FinishBatch(open_, err); }

} // namespace zorodod
