// Folders, random names, whole reads and writes, and the tests' hook shared by the two ways of
// saving a file.
#include "platform/files/file_save_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "platform/files/file_errors.h"

namespace files::detail {
namespace {

// The hook sits in a function-local static, so it is built on first use whatever order statics
// start in; it stays empty until a test sets one.
std::function<int(SaveStep)>& save_hook() {
    static std::function<int(SaveStep)> hook;
    return hook;
}

std::string& last_folder() {
    // The folder for copies until set_last_copies_folder replaces it.
    static std::string folder = "/var/tmp";
    return folder;
}

}  // namespace

std::string folder_of(const std::string& target) {
    const std::string folder = std::filesystem::path(target).parent_path().string();
    // The parent of a bare name such as "notes.txt" is empty, so "." (the working folder) is
    // answered instead.
    return folder.empty() ? "." : folder;
}

std::string path_in(const std::string& folder, const std::string& name) {
    // Example: folder "/" with name "x" gives "/x", and folder "/a" gives "/a/x".
    return (folder.ends_with('/') ? folder : folder + "/") + name;
}

bool may_write_in(const std::string& folder) {
    // AT_EACCESS judges by the effective user and groups, as the system judges the writes
    // themselves; adding, renaming or removing an entry needs both write and search rights.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool saver_belongs_to(gid_t group) {
    if (group == ::getegid()) return true;
    // getgroups(0, nullptr) answers how many supplementary groups there are, and a failure (-1)
    // counts as none.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    // The second call may answer fewer groups than the first, so only the first `count` entries
    // are searched.
    const int count = std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0);
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

std::string random_letters(int count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof kLetters counts the closing NUL, so the last index picked is 35, which gives 36
    // possible characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (int i = 0; i < count; ++i) letters += kLetters[pick(random)];
    return letters;
}

int write_at(int fd, const char* bytes, std::size_t size, std::size_t offset) {
    for (std::size_t done = 0; done < size;) {
        // pwrite may write fewer bytes than asked; the loop goes on at offset + done and never
        // moves the file position.
        const ssize_t written = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

int read_at(int fd, char* into, std::size_t size, std::size_t offset) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        // An end met before `size` bytes means the file is shorter than expected.
        if (got == 0) return kChangedWhileRead;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

int flush_file(int fd) {
    return uninterrupted([fd] { return ::fsync(fd) == 0 ? 0 : errno; });
}

int cut_to(int fd, std::size_t size) {
    return uninterrupted([fd, size] { return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno; });
}

int write_in_parts(int fd, std::string_view bytes, SaveStep between) {
    for (std::size_t done = 0; done < bytes.size();) {
        // Example: a text of 2.5 MiB goes in parts of 1, 1 and 0.5 MiB, and the hook is called
        // after the first two only.
        const std::size_t part = std::min(kSavePart, bytes.size() - done);
        if (const int error = write_at(fd, bytes.data() + done, part, done)) return error;
        done += part;
        if (done < bytes.size())
            if (const int error = at_save_step(between)) return error;
    }
    return 0;
}

void set_save_hook(std::function<int(SaveStep)> hook) { save_hook() = std::move(hook); }

// With no hook set, every step goes on as if it had succeeded.
int at_save_step(SaveStep step) { return save_hook() ? save_hook()(step) : 0; }

const std::string& last_copies_folder() { return last_folder(); }

void set_last_copies_folder(std::string folder) { last_folder() = std::move(folder); }

}  // namespace files::detail
