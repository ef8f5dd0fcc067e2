// Whole-file saves: by a temporary file renamed over the target where that keeps the file as it
// was (its attributes given to the new file), else in place (platform/file_in_place.h).
#include "platform/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/file_errors.h"
#include "platform/file_in_place.h"
#include "platform/file_save_support.h"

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

// Whether a file made without a name can be given one: through its entry in /proc.
bool unnamed_files_can_be_named() { return ::access("/proc/self/fd", X_OK) == 0; }

// The errors of an open with O_TMPFILE that mean the system or the file system has no such files.
bool no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// The new text's file until it is renamed over the target. It has no name while it is written
// where the system allows, so that a program that dies then leaves nothing behind, and gets a
// short one of fixed length (a file of any legal name can be saved beside it) just before its
// rename. Its name is removed on every way out but the rename.
class Temporary {
public:
    Temporary(const std::string& folder, mode_t mode, const std::string& path) : folder_(folder) {
        if (unnamed_files_can_be_named()) {
            fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (fd_ >= 0) return;
            if (!no_unnamed_files(errno)) fail("Nie można utworzyć pliku", path, errno);
        }
        make_named(path, [&](const std::string& name) {
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd_ >= 0;
        });
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }

    int fd() const { return fd_; }
    // Gives the file its name in the folder, should it have none yet.
    void name(const std::string& path) {
        if (!name_.empty()) return;
        const std::string entry = "/proc/self/fd/" + std::to_string(fd_);
        make_named(path, [&](const std::string& name) {
            return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
    }
    // Closes it, reporting a delayed write failure as FileError.
    void close(const std::string& path) {
        if (::close(std::exchange(fd_, -1)) != 0) fail("Nie można zapisać pliku", path, errno);
    }
    // Renames it over `target`: from then on its name is the target's.
    void rename_over(const std::string& target, const std::string& path) {
        if (::rename(name_.c_str(), target.c_str()) != 0) fail("Nie można zastąpić pliku", path, errno);
        name_.clear();
    }

private:
    // Tries names no other writer has picked until `make` takes one.
    template <class Make>
    void make_named(const std::string& path, Make make) {
        constexpr int kTries = 100;
        for (int i = 0; i < kTries; ++i) {
            std::string name = (fs::path(folder_) / (".velk" + random_letters(6))).string();
            if (make(name)) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) fail("Nie można utworzyć pliku", path, errno);
        }
        fail("Nie można utworzyć pliku", path, EEXIST);
    }

    std::string folder_;
    int fd_ = -1;
    std::string name_;
};

void write_all(int fd, std::string_view bytes, const std::string& path) {
    if (const int error = write_at(fd, bytes.data(), bytes.size(), 0)) fail("Nie można zapisać pliku", path, error);
}

// Writes a temporary file beside the target completely, gives it what the old file was (`old`:
// nullptr for a new file), flushes it to disk, then renames it over the target: a failure at any
// step leaves the old file as it was. False, with nothing changed, when the new file cannot be
// given what the old one was.
bool replace_by_rename(const std::string& target, const FileAttributes* old, const std::string& path,
                       std::string_view bytes) {
    // A file replacing another is the saver's alone until it is given the old one's attributes;
    // a new one gets the mode every new file of the saver gets.
    Temporary temporary(folder_of(target), old ? 0600 : 0666, path);
    write_all(temporary.fd(), bytes, path);
    if (old && !give_attributes(temporary.fd(), *old)) return false;
    if (::fsync(temporary.fd()) != 0) fail("Nie można zapisać pliku", path, errno);
    if (const int error = at_save_step(SaveStep::temporary_written)) fail("Nie można zapisać pliku", path, error);
    temporary.name(path);
    temporary.close(path);
    temporary.rename_over(target, path);
    return true;
}

}  // namespace

void check_saveable(const std::string& path) { checked_target(write_target(path), path); }

void save_whole(const std::string& path, std::string_view bytes) {
    const std::string target = write_target(path);
    const std::optional<struct stat> old = checked_target(target, path);
    if (!old) {
        replace_by_rename(target, nullptr, path, bytes);
        return;
    }
    if (rename_keeps(*old, folder_of(target))) {
        if (const std::optional<FileAttributes> attributes = attributes_of(target, *old)) {
            try {
                if (replace_by_rename(target, &*attributes, path, bytes)) return;
            } catch (const FileError& error) {
                throw FileError(std::string(error.what()) + "; plik pozostał bez zmian", path);
            }
        }
    }
    write_in_place(target, path, bytes);
}

}  // namespace files::detail
