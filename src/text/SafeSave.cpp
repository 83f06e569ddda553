#include "text/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorodod {

namespace fs = std::filesystem;

namespace {

// What a failed save tells the user, from the system's error number.
std::string Reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "sem permissão de gravação";
    case ENOSPC:
    case EDQUOT: return "não há espaço no disco";
    case EROFS: return "o disco só permite leitura";
    case ENOENT:
    case ENOTDIR: return "a pasta não existe";
    case EEXIST:
    case EISDIR: return "o arquivo temporário não pôde ser criado";
    case ENAMETOOLONG: return "o nome é longo demais";
    case EIO: return "erro de entrada e saída do disco";
    default: return "erro do sistema " + std::to_string(error);
    }
}

SaveResult Failure(const std::string& what) {
    int error = errno;
    return SaveResult{false, what + (error ? std::string(": ") + std::strerror(error) : std::string()), Reason(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

namespace {

SaveResult Save(const std::string& path, std::string_view bytes, bool sync);

} // namespace

SaveResult SaveFileSafely(const std::string& path, std::string_view bytes) { return Save(path, bytes, true); }

SaveResult SaveFileSafelyUnsynced(const std::string& path, std::string_view bytes) { return Save(path, bytes, false); }

bool SyncFiles(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::syncfs(fd) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

SaveResult Save(const std::string& path, std::string_view bytes, bool sync) {
    errno = 0;
    if (path.empty()) return SaveResult{false, "no file name", "o arquivo não tem nome"};
    std::error_code ec;
    fs::path target(path);
    // Write through a symbolic link (and a chain of them) to the file it names.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec) return SaveResult{false, "cannot follow link " + target.string(), "o atalho não leva a um arquivo"};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();

    mode_t mode = 0;
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return SaveResult{false, target.string() + " is not a regular file", "não é um arquivo comum"};
        if (::access(target.c_str(), W_OK) != 0) return Failure("cannot write " + target.string());
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".zorodod-save";
    fs::path temp = folder / tempName;
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Failure("cannot create " + temp.string());
    bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && (!sync || ::fsync(fd) == 0);
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        if (written) savedErrno = errno;
        ::unlink(temp.c_str());
        errno = savedErrno;
        return Failure("cannot save " + target.string());
    }
    if (sync) {
        int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return SaveResult{true, {}, {}};
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(in.gcount()) != size) return false;
    return true;
}

} // namespace zorodod
