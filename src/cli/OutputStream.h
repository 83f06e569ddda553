// The command's standard output as a file descriptor written directly: a write that fails (a full
// disk, a closed pipe) is remembered with its reason, so that the command can say it and fail
// instead of exiting 0 with its output cut short.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace zorodod {

class FileOutputBuffer : public std::streambuf {
public:
    explicit FileOutputBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~FileOutputBuffer() override { sync(); }
    FileOutputBuffer(const FileOutputBuffer&) = delete;
    FileOutputBuffer& operator=(const FileOutputBuffer&) = delete;

    // The system's error number of the first write that failed, or 0.
    int Error() const { return error_; }
    // Writes what is buffered and closes the descriptor; false when either failed (a descriptor
    // that was never open and was never written to is no failure).
    bool Close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool WriteOut(const char* text, std::size_t count);
    int fd_;
    int error_ = 0;
    bool wrote_ = false;
    std::array<char, 1 << 16> buffer_{};
};

// Flushes a command's output and checks it: when it could not be written, "erro ao escrever a
// saída: <reason>" on `err` and 1; otherwise `code`. A FileOutputBuffer is closed too.
int FinishOutput(std::ostream& out, std::ostream& err, int code);

} // namespace zorodod
