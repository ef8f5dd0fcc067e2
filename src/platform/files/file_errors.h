// The files layer's own failures: the reasons told to the user in the program's words and the
// descriptor that closes itself on every way out. Shared by the reading and the saving of files.
#pragma once

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/files/files.h"

namespace files::detail {

// Reasons of our own beside the system's error numbers.
constexpr int kNotRegular = -1;        // a named pipe, a device or a socket
constexpr int kChangedWhileRead = -2;  // the file changed while it was being read
constexpr int kUtf16 = -3;             // a text in UTF-16, which the program does not read
constexpr int kUtf32 = -4;             // nor in UTF-32
constexpr int kNotAsItsCopy = -5;      // a file read back after an undo differs from the copy of its old text
constexpr int kFolderMoved = -6;       // a folder's path no longer leads to the folder opened there
constexpr int kNotAList = -7;          // an access list whose bytes are not in the system's form of one
constexpr int kNoOwnersRights = -8;    // a copy of an old text its owner may not read and write, on a file system
                                       // that keeps no modes

// The reason shown to the user, in the program's language whatever the machine's.
std::string reason(int error_number);

// `what` is a literal and `path` an existing string, so evaluating the arguments leaves errno alone.
[[noreturn]] void fail(const char* what, const std::string& path, int error_number);

// Closes the descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes the one it holds and holds `fd` instead.
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over to the caller.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, reporting the error close may return (a delayed write failure).
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

}  // namespace files::detail
