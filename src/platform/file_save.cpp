// Whole-file saves: by a temporary file renamed over the target where that keeps the file as it
// was, else in place with the old text kept in memory and put back should the write fail.
#include "platform/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "platform/file_errors.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

// The file a save of `path` replaces: the path itself, or the file its symbolic links lead to
// (replacing the link by a file of its own would leave the file it shares as it was).
std::string write_target(const std::string& path) {
    constexpr int kMostLinks = 40;  // as many as the system follows
    std::string target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code error;
        const fs::path to = fs::read_symlink(target, error);
        if (error) fail("Nie można zapisać pliku", path, error.value());
        target = to.is_absolute() ? to.string() : (fs::path(target).parent_path() / to).string();
    }
    fail("Nie można zapisać pliku", path, ELOOP);
}

std::string folder_of(const std::string& target) {
    const std::string folder = fs::path(target).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool may_write_in(const std::string& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The file standing at `target`, after the checks a save makes first (see check_saveable);
// nullopt when there is none yet.
std::optional<struct stat> checked_target(const std::string& target, const std::string& path) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) fail("Nie można zapisać pliku", path, EISDIR);
        if (!S_ISREG(info.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail("Nie można zapisać pliku", path, errno);
        return info;  // a file the user may write is saved, in place when not otherwise
    }
    if (errno != ENOENT) fail("Nie można zapisać pliku", path, errno);
    if (!may_write_in(folder_of(target))) fail("Nie można utworzyć pliku", path, errno);
    return std::nullopt;
}

bool saver_belongs_to(gid_t group) {
    if (group == ::getegid()) return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), group) != groups.begin() + std::max(count, 0);
}

// Whether a new file renamed over `old` can be made what the old one was: its only name, its
// owner and group given to the new file, the rename itself allowed. The owner of a file in a
// sticky folder may rename over it; others may not, and may not give a file away either.
bool rename_keeps(const struct stat& old, const std::string& folder) {
    if (old.st_nlink > 1 || !may_write_in(folder)) return false;
    if (::geteuid() == 0) return true;
    return old.st_uid == ::geteuid() && saver_belongs_to(old.st_gid);
}

// A short name of fixed length, so that a file of any legal name can be saved beside it.
std::string temporary_name() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".velk";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    return name;
}

// Creates a temporary file of its own in the folder, one that no other writer has picked.
std::pair<int, std::string> create_temporary(const std::string& folder, const std::string& path) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        std::string temporary = (fs::path(folder) / temporary_name()).string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return {fd, std::move(temporary)};
        if (errno != EEXIST) fail("Nie można utworzyć pliku", path, errno);
    }
    fail("Nie można utworzyć pliku", path, EEXIST);
}

void write_all(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("Nie można zapisać pliku", path, errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Gives the new file the old one's owner, group and mode (the mode last: a change of owner
// drops the set-user bits); false when the system does not let the saver.
bool give_what_it_was(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes a temporary file beside the target completely, flushed to disk, then renames it over
// the target: a failure at any step leaves the old file as it was. False, with nothing
// changed, when the new file cannot be given what the old one was.
bool replace_by_rename(const std::string& target, const std::optional<struct stat>& old, const std::string& path,
                       std::string_view bytes) {
    auto [fd_number, temporary] = create_temporary(folder_of(target), path);
    Descriptor fd(fd_number);
    try {
        if (old && !give_what_it_was(fd.get(), *old)) {
            ::unlink(temporary.c_str());
            return false;
        }
        write_all(fd.get(), bytes, path);
        if (::fsync(fd.get()) != 0) fail("Nie można zapisać pliku", path, errno);
        if (fd.close() != 0) fail("Nie można zapisać pliku", path, errno);
        if (::rename(temporary.c_str(), target.c_str()) != 0) fail("Nie można zastąpić pliku", path, errno);
        return true;
    } catch (const FileError&) {
        ::unlink(temporary.c_str());
        throw;
    }
}

// The whole text of an open file, read from its start.
std::string read_whole(int fd, std::size_t size, const std::string& path) {
    std::string bytes(size, '\0');
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::pread(fd, bytes.data() + filled, size - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("Nie można zapisać pliku", path, errno);
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// Makes `bytes` the whole text of the open file; 0, or the error number of the step that
// failed. Room for a longer text is asked for first, so that a full disk mostly stops the
// write before it touches the old text; a shorter one overwrites blocks the file has.
int overwrite(int fd, std::string_view bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    if (bytes.size() > static_cast<std::size_t>(info.st_size)) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return error;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        done += static_cast<std::size_t>(written);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Keeps the old text in a file of the system's temporary folder, when even putting it back in
// its own file failed; its name, or "" when that failed too.
std::string kept_elsewhere(std::string_view old_text) {
    std::error_code ignored;
    std::string name = (fs::temp_directory_path(ignored) / "velk-kopia-XXXXXX").string();
    Descriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) return "";
    if (overwrite(fd.get(), old_text) != 0) {
        ::unlink(name.c_str());
        return "";
    }
    return name;
}

[[noreturn]] void fail_in_place(const std::string& path, int error, int restore_error, std::string_view old_text) {
    std::string message = "Nie można zapisać pliku " + path + " (" + reason(error) + ")";
    if (restore_error == 0) {
        message += "; przywrócono jego dawny tekst";
    } else {
        const std::string copy = kept_elsewhere(old_text);
        message += " ani przywrócić jego dawnego tekstu (" + reason(restore_error) + "); " +
                   (copy.empty() ? "dawnego tekstu nie udało się nigdzie zachować" : "dawny tekst jest w pliku " + copy);
    }
    throw FileError(message, path);
}

// Writes the file through its own name, as it is, keeping its owner, group, mode and links:
// its old text is read first and written back should the new one fail part way.
void write_in_place(const std::string& target, const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) fail("Nie można zapisać pliku", path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail("Nie można zapisać pliku", path, errno);
    if (!S_ISREG(info.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);
    std::string old_text;
    try {
        old_text = read_whole(fd.get(), static_cast<std::size_t>(info.st_size), path);
    } catch (const std::bad_alloc&) {
        fail("Nie można zapisać pliku", path, ENOMEM);
    }
    const int error = overwrite(fd.get(), bytes);
    if (error == 0) return;
    fail_in_place(path, error, overwrite(fd.get(), old_text), old_text);
}

}  // namespace

void check_saveable(const std::string& path) { checked_target(write_target(path), path); }

void save_whole(const std::string& path, std::string_view bytes) {
    const std::string target = write_target(path);
    const std::optional<struct stat> old = checked_target(target, path);
    if ((!old || rename_keeps(*old, folder_of(target))) && replace_by_rename(target, old, path, bytes)) return;
    write_in_place(target, path, bytes);
}

}  // namespace files::detail
