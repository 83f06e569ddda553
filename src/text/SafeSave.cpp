#include "text/SafeSave.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorodod {

namespace fs = std::filesystem;

namespace {} // namespace

std::string SystemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "sem permissão";
    case ENOSPC:
    case EDQUOT: return "não há espaço no disco";
    case EROFS: return "o disco só permite leitura";
    case ENOENT: return "o arquivo não existe";
    case ENOTDIR: return "uma parte do caminho não é uma pasta";
    case EEXIST: return "o arquivo já existe";
    case EISDIR: return "é uma pasta";
    case ENAMETOOLONG: return "o nome é longo demais";
    case ELOOP: return "atalhos demais em cadeia";
    case EIO: return "erro de entrada e saída do disco";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case ENOMEM: return "memória insuficiente";
    case EBUSY:
    case ETXTBSY: return "o arquivo está em uso";
    case EFBIG: return "o arquivo é grande demais";
    case EXDEV: return "o arquivo está em outro disco";
    case EINVAL: return "nome ou argumento inválido";
    case ENXIO:
    case ENODEV: return "o dispositivo não existe";
    case EAGAIN:
    case EINTR: return "a operação foi interrompida";
    case ESTALE: return "o arquivo de rede não está mais disponível";
    case ENOTEMPTY: return "a pasta não está vazia";
    default: return "erro do sistema nº " + std::to_string(error);
    }
}

std::string SaveFailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "sem permissão de gravação";
    case ENOENT:
    case ENOTDIR: return "a pasta não existe";
    case EEXIST:
    case EISDIR: return "o arquivo temporário não pôde ser criado";
    default: return SystemErrorText(error);
    }
}

namespace {

SaveResult Failure(const std::string& what) {
    int error = errno;
    return SaveResult{false, what + (error ? std::string(": ") + std::strerror(error) : std::string()),
                      SaveFailureReason(error)};
}

SaveFaults& Faults() {
    static SaveFaults faults;
    return faults;
}

// ".name.zorodod-" followed by the writer's process number, "-" and a number of its own.
constexpr std::string_view kTemporaryTag = ".zorodod-";

// The process's number, user, group and file mode mask, read once: none changes while the program
// runs (it never changes its user), and a batch would otherwise ask the system for them at every file.
// (A child made by fork reads its own number again.)
std::atomic<pid_t> cachedProcess{0};
pid_t ThisProcess() {
    static const bool registered = [] {
        cachedProcess = ::getpid();
        ::pthread_atfork(nullptr, nullptr, [] { cachedProcess = ::getpid(); });
        return true;
    }();
    (void)registered;
    return cachedProcess;
}
uid_t EffectiveUser() {
    static const uid_t user = ::geteuid();
    return user;
}
gid_t EffectiveGroup() {
    static const gid_t group = ::getegid();
    return group;
}
mode_t ModeMask() {
    static const mode_t mask = [] {
        mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// The folder a batch writes into, opened once by each thread that writes there and kept until the
// thread ends: an unsynced save (a batch's) reuses it rather than opening the folder per file.
struct BatchFolder {
    std::string path;
    int fd = -1;
    ~BatchFolder() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TemporaryPrefix(const std::string& name) { return "." + name + std::string(kTemporaryTag); }

// A name no other writer uses: this process's number and a number never given twice in it, mixed
// with the clock so that it cannot be guessed ahead.
std::string NewTemporaryName(const std::string& name) {
    static std::atomic<unsigned long long> counter{0};
    unsigned long long n = counter++;
    auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long mixed = (clock ^ (n * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    char tail[48];
    std::snprintf(tail, sizeof tail, "%ld-%llx%llx", static_cast<long>(ThisProcess()), n, mixed >> 16);
    return TemporaryPrefix(name) + tail;
}

// The writer of a temporary file is gone: its process number names no running process.
bool WriterIsGone(std::string_view afterTag) {
    long pid = 0;
    std::size_t i = 0;
    while (i < afterTag.size() && afterTag[i] >= '0' && afterTag[i] <= '9' && pid < 1000000000L)
        pid = pid * 10 + (afterTag[i++] - '0');
    if (i == 0 || i >= afterTag.size() || afterTag[i] != '-') return false; // not one of ours
    if (pid == ThisProcess()) return false; // this process's own: another thread may be writing it
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of `name` (of every file when empty) that killed writers left in
// the folder.
void RemoveLeftovers(int folderFd, const std::string& name) {
    int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::string prefix = name.empty() ? std::string() : TemporaryPrefix(name);
    std::vector<std::string> gone;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        std::size_t tag = std::string_view::npos;
        if (!prefix.empty()) {
            if (entryName.substr(0, prefix.size()) == prefix) tag = prefix.size() - kTemporaryTag.size();
        } else if (entryName.size() > 1 && entryName[0] == '.') {
            tag = entryName.rfind(kTemporaryTag);
        }
        if (tag == std::string_view::npos || tag == 0) continue;
        if (WriterIsGone(entryName.substr(tag + kTemporaryTag.size()))) gone.emplace_back(entryName);
    }
    for (const auto& leftover : gone) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), leftover.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), leftover.c_str(), 0);
    }
    ::closedir(dir);
}

// Every byte written, or false; with the tests' fault, the disk fills after so many bytes.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t budget = Faults().failWritesAfter;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        if (budget == 0) {
            errno = ENOSPC;
            return false;
        }
        ssize_t n = ::write(fd, p, std::min(left, budget));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (budget != SIZE_MAX) budget -= static_cast<std::size_t>(n);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A file written under a temporary name beside its target, complete (and synced when asked), and
// not yet renamed over it.
struct PreparedSave {
    std::string target; // the path the rename replaces, after links were followed
    std::string folder;
    std::string name;
    std::string temp;
    int folderFd = -1;
    bool ownsFolder = false; // a batch's folder stays open for the thread's next file
    std::string notice;
    PreparedSave() = default;
    PreparedSave(const PreparedSave&) = delete;
    PreparedSave& operator=(const PreparedSave&) = delete;
    // The temporary, when it was not renamed, is taken away.
    ~PreparedSave() {
        if (folderFd >= 0 && !temp.empty()) ::unlinkat(folderFd, temp.c_str(), 0);
        if (ownsFolder && folderFd >= 0) ::close(folderFd);
    }
};

// Checks the target and writes the temporary file; a failure leaves nothing behind.
SaveResult Prepare(const std::string& path, std::string_view bytes, bool sync, bool removeLeftovers,
                   PreparedSave& prepared) {
    errno = 0;
    if (path.empty()) return SaveResult{false, "no file name", "o arquivo não tem nome"};
    std::error_code ec;
    fs::path target(path);
    // Write through a symbolic link (and a chain of them) to the file it names, as the kernel would
    // follow it: in a sticky folder anyone may write to (/tmp), a link is followed only when it is
    // the user's own or the folder owner's (fs.protected_symlinks), so that another user's planted
    // link cannot send the file where it points.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        struct stat link {
        }, shared{};
        fs::path linkFolder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        if (::lstat(target.c_str(), &link) == 0 && ::stat(linkFolder.c_str(), &shared) == 0 &&
            (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH) && link.st_uid != EffectiveUser() &&
            link.st_uid != shared.st_uid)
            return SaveResult{false, "link of another user in a shared sticky folder: " + target.string(),
                              "o atalho é de outro usuário numa pasta compartilhada"};
        fs::path next = fs::read_symlink(target, ec);
        if (ec) return SaveResult{false, "cannot follow link " + target.string(), "o atalho não leva a um arquivo"};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string name = target.filename().string();
    if (!path.empty() && path.back() == '/')
        return SaveResult{false, target.string() + " ends with a slash", "falta o nome do arquivo depois da pasta"};
    if (name.empty() || name == "." || name == "..")
        return SaveResult{false, target.string() + " names a folder", "não é um arquivo comum"};

    // Everything happens relative to the folder opened once: a folder renamed or removed meanwhile
    // cannot send the file anywhere else.
    // A batch's folder (unsynced saves) stays open from file to file.
    static thread_local BatchFolder batchFolder;
    bool reuse = !sync && batchFolder.fd >= 0 && batchFolder.path == folder.string();
    int folderFd = reuse ? batchFolder.fd : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return Failure("cannot open folder " + folder.string());
    if (!sync && !reuse) {
        if (batchFolder.fd >= 0) ::close(batchFolder.fd);
        batchFolder.path = folder.string();
        batchFolder.fd = folderFd;
    }
    prepared.folderFd = folderFd;
    prepared.ownsFolder = sync;
    prepared.target = target.string();
    prepared.folder = folder.string();
    prepared.name = name;

    mode_t mode = 0;
    struct stat st {};
    bool replacing = false;
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        replacing = true;
        // A folder, a pipe or a device is never replaced by a file.
        if (!S_ISREG(st.st_mode))
            return SaveResult{false, target.string() + " is not a regular file", "não é um arquivo comum"};
        if (::faccessat(folderFd, name.c_str(), W_OK, 0) != 0) return Failure("cannot write " + target.string());
        mode = st.st_mode & 07777;
    } else {
        mode = 0666 & ~ModeMask();
    }
    if (removeLeftovers) RemoveLeftovers(folderFd, name);

    // A new file is made with its final mode (the mask applies). A replacement whose owner and group
    // are the saver's, and whose mode the mask leaves as it is, is made with that mode too; any other
    // starts private and takes the old file's owner and mode once written.
    bool otherOwner = replacing && (st.st_uid != EffectiveUser() || st.st_gid != EffectiveGroup());
    bool modeLater = replacing && (otherOwner || (mode & ~static_cast<mode_t>(0777)) != 0 || (mode & ModeMask()) != 0);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = NewTemporaryName(name);
        fd = ::openat(folderFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      modeLater   ? 0600
                      : replacing ? mode
                                  : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure("cannot create a temporary file in " + folder.string());
    prepared.temp = temp;
    if (Faults().afterTemporaryCreated) Faults().afterTemporaryCreated();
    // The old file's owner and group stay, as editors keep them: the owner when the saver may set
    // it (root), else the group when the saver belongs to it; what could not be kept is said.
    if (otherOwner && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
        prepared.notice = groupKept ? "o arquivo passa a ser do usuário que o gravou (o grupo foi mantido)"
                                    : "o arquivo passa a ser do usuário e do grupo que o gravaram";
    }
    bool written = WriteAll(fd, bytes) && (!modeLater || ::fchmod(fd, mode) == 0) && (!sync || ::fsync(fd) == 0);
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        errno = savedErrno;
        return Failure("cannot save " + target.string());
    }
    return SaveResult{true, {}, {}, {}};
}

// The rename of a prepared file over its target; the temporary is gone either way.
SaveResult Commit(PreparedSave& prepared) {
    bool renamed = false;
    if (Faults().failRenamesAfter == 0) errno = EIO;
    else {
        if (Faults().failRenamesAfter != SIZE_MAX) --Faults().failRenamesAfter;
        renamed = ::renameat(prepared.folderFd, prepared.temp.c_str(), prepared.folderFd, prepared.name.c_str()) == 0;
    }
    if (!renamed) {
        int savedErrno = errno;
        ::unlinkat(prepared.folderFd, prepared.temp.c_str(), 0);
        prepared.temp.clear();
        errno = savedErrno;
        return Failure("cannot save " + prepared.target);
    }
    prepared.temp.clear();
    return SaveResult{true, {}, {}, prepared.notice};
}

SaveResult Save(const std::string& path, std::string_view bytes, bool sync, bool removeLeftovers) {
    PreparedSave prepared;
    SaveResult result = Prepare(path, bytes, sync, removeLeftovers, prepared);
    if (!result.ok) return result;
    result = Commit(prepared);
    if (result.ok && sync) ::fsync(prepared.folderFd);
    return result;
}

// Holds an exclusive lock on each of the folders for as long as it lives: writers of one pair
// rename their halves while no other writer of a pair in those folders renames its own.
class FolderLocks {
public:
    explicit FolderLocks(std::vector<PreparedSave>& files) {
        std::vector<std::pair<std::string, int>> folders;
        for (auto& file : files) folders.emplace_back(file.folder, file.folderFd);
        std::sort(folders.begin(), folders.end());
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (i > 0 && folders[i].first == folders[i - 1].first) continue;
            // A lock of its own, on a description of its own: another thread's is another lock.
            int fd = ::open(folders[i].first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) continue;
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
            fds_.push_back(fd);
        }
    }
    ~FolderLocks() {
        for (int fd : fds_) ::close(fd); // closing lets the lock go
    }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

private:
    std::vector<int> fds_;
};

SaveResult SaveAll(const std::vector<FileToSave>& files, bool sync) {
    std::vector<PreparedSave> prepared(files.size());
    // Every target checked and every temporary complete before anything is replaced.
    for (std::size_t i = 0; i < files.size(); ++i) {
        SaveResult result = Prepare(files[i].path, files[i].bytes, sync, sync, prepared[i]);
        if (!result.ok) {
            result.failedPath = files[i].path;
            return result; // the temporaries made so far are removed with `prepared`
        }
    }
    SaveResult result{true, {}, {}, {}};
    {
        FolderLocks locks(prepared);
        for (std::size_t i = 0; i < files.size(); ++i) {
            SaveResult renamed = Commit(prepared[i]);
            if (!renamed.ok) {
                renamed.failedPath = files[i].path;
                renamed.replaced = std::move(result.replaced);
                return renamed;
            }
            result.replaced.push_back(files[i].path);
            if (!renamed.notice.empty()) result.notice += (result.notice.empty() ? "" : "; ") + renamed.notice;
        }
    }
    if (sync)
        for (auto& file : prepared) ::fsync(file.folderFd);
    return result;
}

} // namespace

SaveResult SaveFileSafely(const std::string& path, std::string_view bytes) { return Save(path, bytes, true, true); }

SaveResult SaveFileSafelyUnsynced(const std::string& path, std::string_view bytes) {
    return Save(path, bytes, false, false);
}

SaveResult SaveFilesSafely(const std::vector<FileToSave>& files) { return SaveAll(files, true); }

SaveResult SaveFilesSafelyUnsynced(const std::vector<FileToSave>& files) { return SaveAll(files, false); }

std::string SavedFilesNote(const SaveResult& failed, const std::vector<FileToSave>& files) {
    auto names = [](const std::vector<std::string>& paths) {
        std::string text;
        for (std::size_t i = 0; i < paths.size(); ++i)
            text += (i == 0 ? "" : i + 1 == paths.size() ? " e " : ", ") + fs::path(paths[i]).filename().string();
        return text;
    };
    std::vector<std::string> kept;
    for (const auto& file : files)
        if (std::find(failed.replaced.begin(), failed.replaced.end(), file.path) == failed.replaced.end())
            kept.push_back(file.path);
    std::string note;
    if (!failed.replaced.empty())
        note = names(failed.replaced) + (failed.replaced.size() > 1 ? " já foram substituídos" : " já foi substituído");
    if (!kept.empty())
        note += (note.empty() ? "" : "; ") + names(kept) +
                (kept.size() > 1 ? " ficaram como estavam" : " ficou como estava");
    return note;
}

void RemoveTemporaryLeftovers(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    RemoveLeftovers(fd, "");
    ::close(fd);
}

bool SyncFiles(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::syncfs(fd) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

OpenFolder::OpenFolder(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) openError_ = errno;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenFolder::Sync() const {
    if (fd_ < 0) {
        errno = openError_;
        return false;
    }
    return ::syncfs(fd_) == 0 && ::fsync(fd_) == 0;
}

void SetSaveFaultsForTesting(SaveFaults faults) { Faults() = std::move(faults); }

std::string ReadFailureReason(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    return ReadFileOrReason(path, bytes, maxBytes);
}

std::string ReadFileOrReason(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    // Opened without waiting (a pipe would block an ordinary open), then judged by what was opened:
    // a regular file of at most maxBytes, read whole.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR) return "o arquivo não existe";
        // A folder that may not be read is still a folder, which is the better reason.
        if (struct stat st{}; error == EACCES && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return "é uma pasta";
        if (error == EACCES) return "sem permissão de leitura";
        return SystemErrorText(error);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return SystemErrorText(errno);
    if (S_ISDIR(st.st_mode)) return "é uma pasta";
    if (!S_ISREG(st.st_mode) || st.st_size < 0) return "não é um arquivo comum";
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return "o arquivo passa de " + std::to_string(maxBytes >> 20) + " MiB";
    auto size = static_cast<std::size_t>(st.st_size);
    bytes.assign(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return "erro de leitura do disco"; // an error, or the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    return ReadFileOrReason(path, bytes, maxBytes).empty();
}

} // namespace zorodod
