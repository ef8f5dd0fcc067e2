// Writes in place with the old text kept on disk first: a copy, named only once it is whole and
// flushed, made before the file is touched, put back should the write fail, removed once it is
// not needed. The old text is never held in memory whole, so a file of any size is saved so.
#include "platform/files/file_in_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_new.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPart = std::size_t{1} << 20;  // written, copied and compared a megabyte at a time
constexpr std::size_t kLongestName = 255;
// The name of a copy while it is written, where the system has no files without a name.
constexpr const char* kIncompleteCopyPrefix = ".velk.niepelna-";

// Reads all `size` bytes at `offset` of the open file; 0, or the error number of the read that
// failed (EIO where the file ends before them).
int read_at(int fd, char* into, std::size_t size, std::size_t offset) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Copies the first `size` bytes of one open file over the start of another and cuts it to that
// size; 0, or the error number of the step that failed (EIO where the file grew shorter meanwhile:
// the copy would not be whole). `step`, when given, is the tests' hook after each part but the last.
int copy_text(int from, int to, std::size_t size, std::optional<SaveStep> step) {
    std::vector<char> part(std::min(size, kPart));
    for (std::size_t done = 0; done < size; done += part.size()) {
        const std::size_t length = std::min(part.size(), size - done);
        if (const int error = read_at(from, part.data(), length, done)) return error;
        if (const int error = write_at(to, part.data(), length, done)) return error;
        if (step && done + length < size)
            if (const int error = at_save_step(*step)) return error;
    }
    return ::ftruncate(to, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// Whether the open file is, byte for byte and in its length, the first `size` bytes of `copy`.
bool holds_text_of(int fd, int copy, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) != size) return false;
    std::vector<char> mine(std::min(size, kPart)), theirs(mine.size());
    for (std::size_t done = 0; done < size; done += mine.size()) {
        const std::size_t part = std::min(mine.size(), size - done);
        if (read_at(fd, mine.data(), part, done) != 0 || read_at(copy, theirs.data(), part, done) != 0) return false;
        if (std::memcmp(mine.data(), theirs.data(), part) != 0) return false;
    }
    return true;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/') return user->pw_dir;
    return "";
}

// Whether the open folder is the saver's, and, where `closed`, open to nobody else.
bool saver_owns(int folder, bool closed) {
    struct stat info {};
    return ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (!closed || (info.st_mode & 077) == 0);
}

// The saver's own folder for the copies of old texts: $XDG_STATE_HOME/velk, else
// ~/.local/state/velk, made where missing. It holds the only copy of an old text while the file
// is cut, so it is used only where no other user can reach it: the folder it starts from and
// each on the way are the saver's (nothing is made in a folder that is not, such as the home of
// the user a program was started for under another identity), and velk itself is a real folder
// (no symbolic link) closed to others. Its descriptor is -1 when it will not do.
Folder own_copies_folder() {
    Folder refused{Descriptor(-1), ""};
    std::string path;
    std::vector<const char*> steps;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        path = state;
        steps = {"velk"};
    } else {
        path = home_folder();
        steps = {".local", "state", "velk"};
    }
    if (path.empty()) return refused;
    Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!saver_owns(folder.get(), false)) return refused;
    for (const char* step : steps) {
        const bool last = step == steps.back();
        ::mkdirat(folder.get(), step, 0700);  // already there, or refused: the opening tells
        Descriptor next(::openat(folder.get(), step, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0)));
        if (!saver_owns(next.get(), last)) return refused;
        folder.reset(next.release());
        path += "/" + std::string(step);
    }
    return {std::move(folder), path};
}

// Where the copy of the target's old text goes: beside it; where the saver may not write its
// folder, the saver's own folder of copies; else the system's folder of temporary files, whose
// files only their makers may remove. Its descriptor is -1 (errno set) when none will do.
Folder copies_folder(const std::string& target) {
    if (may_write_in(folder_of(target)))
        if (Folder beside = opened_folder(folder_of(target)); beside.fd.get() >= 0) return beside;
    if (Folder own = own_copies_folder(); own.fd.get() >= 0) return own;
    std::error_code error;
    const std::string temporary = fs::temp_directory_path(error).string();
    if (!error && may_write_in(temporary)) return opened_folder(temporary);
    errno = EACCES;
    return {Descriptor(-1), ""};
}

// The copy's lasting name: ".NAME.kopia-" and random letters, or ".velk.kopia-" and them where the
// file's name is too long for that.
std::string copy_prefix(const std::string& target) {
    constexpr int kLetters = 6;
    const std::string own = "." + fs::path(target).filename().string() + ".kopia-";
    return own.size() + kLetters <= kLongestName ? own : ".velk.kopia-";
}

// The file holding a copy of the old text while the file is written in place. Once whole it is
// kept on every way out but `remove`: should anything unforeseen end the save, the old text stays.
class OldTextCopy {
public:
    // Copies the `size` bytes of the open file `source`, flushes them, names the copy and flushes
    // its folder; a failure is FileError saying the file was left as it was, and leaves no copy.
    OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path)
        : folder_(copies_folder(target)), file_(folder_) {
        if (folder_.fd.get() < 0) refuse(path, errno);
        if (const int error = file_.make(0600, kIncompleteCopyPrefix)) refuse(path, error);
        if (const int error = copy_text(source, file_.fd(), size, SaveStep::copy_part_written)) refuse(path, error);
        if (::fsync(file_.fd()) != 0) refuse(path, errno);
        if (const int error = file_.name(copy_prefix(target))) refuse(path, error);
        file_.keep();
        // The name must be on disk before the file is touched.
        if (const int error = flush_folder(folder_)) {
            file_.remove();
            refuse(path, error);
        }
    }
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    int fd() const { return file_.fd(); }
    std::string name() const { return file_.path(); }
    void remove() { file_.remove(); }

private:
    [[noreturn]] static void refuse(const std::string& path, int error) {
        throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " +
                            reason(error) + "); plik pozostał bez zmian",
                        path);
    }

    Folder folder_;
    NewFile file_;
};

// Writes `bytes` over the start of the open file, a part at a time, and cuts it to their size;
// 0, or the error number of the step that failed. Room for a longer text is asked for first, so
// that a full disk mostly stops the save before the old text is overwritten; the request itself
// may lengthen the file and then fail (ext4 keeps the room it got, the C library writes zeros
// past the end where the file system has no such requests).
int write_over(int fd, std::string_view bytes, std::size_t old_size) {
    if (bytes.size() > old_size) {
        if (const int error = at_save_step(SaveStep::room_requested)) return error;
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return error;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t part = std::min(kPart, bytes.size() - done);
        if (const int error = write_at(fd, bytes.data() + done, part, done)) return error;
        done += part;
        if (done < bytes.size())
            if (const int error = at_save_step(SaveStep::part_written)) return error;
    }
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
}

// Gives back the mode a write, or a request for room, dropped: the old one with its set-ID bits
// where the saver may give it, that is as root or as the file's owner (an owner outside the
// file's group may not give the set-group-ID bit; it keeps what the system left of it). Another
// user's write leaves what the system leaves, as the system allows no other. 0 or the error number.
int give_back_mode(int fd, const struct stat& old) {
    const uid_t saver = ::geteuid();
    if (saver != 0 && saver != old.st_uid) return 0;
    mode_t mode = old.st_mode & 07777;
    if (saver != 0 && !saver_belongs_to(old.st_gid)) {
        struct stat now {};
        if (::fstat(fd, &now) != 0) return errno;
        mode = (mode & ~mode_t{S_ISGID}) | (now.st_mode & S_ISGID);
    }
    return give_mode(fd, mode);
}

// Puts the old text back from its copy, with the mode the writes dropped, flushes it and checks
// that the file is its old text again; 0, or the error number why it is not (EIO where it reads
// otherwise). `mode_error` tells whether the mode could be given back.
int put_back(int fd, const OldTextCopy& copy, const struct stat& old, int& mode_error) {
    const std::size_t size = static_cast<std::size_t>(old.st_size);
    if (const int error = copy_text(copy.fd(), fd, size, std::nullopt)) return error;
    mode_error = give_back_mode(fd, old);
    if (::fsync(fd) != 0) return errno;
    return holds_text_of(fd, copy.fd(), size) ? 0 : EIO;
}

// Tells a failed write in place, after making the file its old text again. The file may have
// changed once a call that can change it was made (`may_have_changed`); before that it is said
// to be unchanged only when it is seen to be its old text, length included.
[[noreturn]] void fail_written(const std::string& path, int error, bool may_have_changed, int fd, const struct stat& old,
                               OldTextCopy& copy) {
    const std::string failed = "Nie można zapisać pliku " + path + " (" + reason(error) + ")";
    if (!may_have_changed && holds_text_of(fd, copy.fd(), static_cast<std::size_t>(old.st_size))) {
        copy.remove();
        throw FileError(failed + "; plik pozostał bez zmian", path);
    }
    int mode_error = 0;
    if (const int undo_error = put_back(fd, copy, old, mode_error))
        throw FileError(failed + " ani przywrócić jego dawnego tekstu (" + reason(undo_error) + "); dawny tekst jest w pliku " +
                            copy.name(),
                        path);
    copy.remove();
    if (mode_error != 0)
        throw FileError(failed + "; przywrócono jego dawny tekst, lecz nie jego uprawnienia (" + reason(mode_error) + ")",
                        path);
    throw FileError(failed + "; przywrócono jego dawny tekst", path);
}

}  // namespace

void write_in_place(const std::string& target, const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) fail("Nie można zapisać pliku", path, errno);
    struct stat old {};
    if (::fstat(fd.get(), &old) != 0) fail("Nie można zapisać pliku", path, errno);
    if (!S_ISREG(old.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);

    OldTextCopy copy(fd.get(), static_cast<std::size_t>(old.st_size), target, path);
    bool may_have_changed = false;
    int error = at_save_step(SaveStep::copy_kept);
    if (error == 0) {
        may_have_changed = true;  // from the first call that may change the file, the request for room
        error = write_over(fd.get(), bytes, static_cast<std::size_t>(old.st_size));
    }
    if (error == 0) error = give_back_mode(fd.get(), old);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (error == 0) {
        copy.remove();
        return;
    }
    fail_written(path, error, may_have_changed, fd.get(), old, copy);
}

}  // namespace files::detail
