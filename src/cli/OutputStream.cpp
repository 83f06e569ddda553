/*
 * Buffers text in a 64 KiB array and writes it to a file descriptor with write(2), looping over
 * partial writes and retrying on EINTR. The first failure's errno is kept, and every later write
 * is skipped. overflow and xsputn call sync when the buffer is full, and Close flushes and then
 * closes. FinishOutput turns any failure of a stream into a message and exit code 1.
 */
#include "cli/OutputStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "text/SafeSave.h"

namespace zorodod {

bool FileOutputBuffer::WriteOut(const char* text, std::size_t count) {
    if (count > 0) wrote_ = true;
    while (count > 0 && error_ == 0) {
        ssize_t n = ::write(fd_, text, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 makes no progress, so it is recorded as EIO instead of
            // looping forever.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        text += n;
        count -= static_cast<std::size_t>(n);
    }
    return error_ == 0;
}

FileOutputBuffer::int_type FileOutputBuffer::overflow(int_type c) {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FileOutputBuffer::xsputn(const char* text, std::streamsize count) {
    auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // Text larger than the free space goes straight to the descriptor after what is buffered, so
    // the order is kept.
    if (sync() != 0 || !WriteOut(text, size)) return 0;
    return count;
}

int FileOutputBuffer::sync() {
    std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    // The buffer is reset before the write, so text that failed to write is dropped, not retried.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return WriteOut(buffer_.data(), pending) ? 0 : -1;
}

bool FileOutputBuffer::Close() {
    bool ok = sync() == 0;
    // A close error is recorded only when the flush succeeded, so the first error is the one kept.
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EBADF && ok) {
        error_ = errno;
        ok = false;
    }
    fd_ = -1;
    return ok;
}

int FinishOutput(std::ostream& out, std::ostream& err, int code) {
    out.flush();
    auto* file = dynamic_cast<FileOutputBuffer*>(out.rdbuf());
    bool written = static_cast<bool>(out) && (!file || file->Close());
    if (written) return code;
    int error = file ? file->Error() : 0;
    err << "erro ao escrever a saída: " << (error ? SystemErrorText(error) : "a saída não aceitou o texto") << '\n';
    return 1;
}

} // namespace zorodod
