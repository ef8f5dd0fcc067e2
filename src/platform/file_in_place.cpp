// Writes in place with the old text kept on disk first: a copy flushed before the first byte of
// the file is overwritten, put back should the write fail, removed once it is not needed. The
// old text is never held in memory whole, so a file of any size can be saved this way.
#include "platform/file_in_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_errors.h"
#include "platform/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPart = std::size_t{1} << 20;  // written and copied a megabyte at a time
constexpr std::size_t kLongestName = 255;

// Copies the first `size` bytes of one open file over the start of another, cut to that size
// and flushed; 0, or the error number of the step that failed.
int copy_text(int from, int to, std::size_t size) {
    std::vector<char> part(std::min(size, kPart));
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(from, part.data(), std::min(part.size(), size - done), static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;  // the file grew shorter meanwhile: the copy would not be whole
        if (const int error = write_at(to, part.data(), static_cast<std::size_t>(got), done)) return error;
        done += static_cast<std::size_t>(got);
    }
    if (::ftruncate(to, static_cast<off_t>(size)) != 0) return errno;
    return ::fsync(to) == 0 ? 0 : errno;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/') return user->pw_dir;
    return "";
}

// The saver's own folder for the copies of old texts: $XDG_STATE_HOME/velk, else
// ~/.local/state/velk; "" without a home.
std::string copies_folder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return (fs::path(state) / "velk").string();
    const std::string home = home_folder();
    return home.empty() ? "" : (fs::path(home) / ".local" / "state" / "velk").string();
}

// The copies' folder, made when missing, open to the saver alone. Where it cannot be made (no
// home, or one the saver may not write, as under another user's identity), the system's folder
// of temporary files: a copy there is the saver's alone all the same. "" when neither will do.
std::string made_copies_folder() {
    const std::string folder = copies_folder();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(fs::path(folder).parent_path(), error);
        if ((::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) && may_write_in(folder)) return folder;
    }
    std::error_code error;
    const std::string temporary = fs::temp_directory_path(error).string();
    if (!error && may_write_in(temporary)) return temporary;
    errno = EACCES;
    return "";
}

// The file holding a copy of the old text while the file is written in place.
class OldTextCopy {
public:
    // Copies the `size` bytes of the open file `source` and flushes them; a failure is
    // FileError saying the file was left as it was.
    OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path)
        : OldTextCopy(created(target, path)) {
        if (const int error = copy_text(source, fd_.get(), size)) {
            remove();
            refuse(path, error);
        }
        flush_folder(folder_of(name_));
    }
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    int fd() const { return fd_.get(); }
    const std::string& name() const { return name_; }
    void remove() { ::unlink(name_.c_str()); }

private:
    [[noreturn]] static void refuse(const std::string& path, int error) {
        throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " +
                            reason(error) + "); plik pozostał bez zmian",
                        path);
    }

    explicit OldTextCopy(std::pair<int, std::string> made) : fd_(made.first), name_(std::move(made.second)) {}

    // A new file of the saver's alone beside the target, or in the copies' folder where the
    // target's may not be written: ".NAME.kopia-XXXXXX", or ".velk.kopia-XXXXXX" where the
    // file's name is too long for that. Its descriptor and name.
    static std::pair<int, std::string> created(const std::string& target, const std::string& path) {
        constexpr int kTries = 100;
        constexpr int kLetters = 6;
        const std::string folder = may_write_in(folder_of(target)) ? folder_of(target) : made_copies_folder();
        if (folder.empty()) refuse(path, errno);
        const std::string own = "." + fs::path(target).filename().string() + ".kopia-";
        const std::string prefix = own.size() + kLetters <= kLongestName ? own : ".velk.kopia-";
        for (int i = 0; i < kTries; ++i) {
            std::string name = (fs::path(folder) / (prefix + random_letters(kLetters))).string();
            const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) return {fd, std::move(name)};
            if (errno != EEXIST) refuse(path, errno);
        }
        refuse(path, EEXIST);
    }

    // The copy's name is on disk before the file is touched. A folder that cannot be flushed
    // (some file systems refuse) still holds the name for a program that dies: only a failing
    // machine could lose it, and then the file is flushed no better.
    static void flush_folder(const std::string& folder) {
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) ::fsync(dir.get());
    }

    Descriptor fd_;
    std::string name_;
};

// Writes `bytes` over the start of the open file, a part at a time, and cuts it to their size;
// 0, or the error number of the step that failed. `touched` tells whether the file's text was
// changed at all. Room for a longer text is asked for first, so that a full disk mostly stops
// the write before it touches the old text.
int write_over(int fd, std::string_view bytes, std::size_t old_size, bool& touched) {
    if (bytes.size() > old_size) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return error;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t part = std::min(kPart, bytes.size() - done);
        touched = true;
        if (const int error = write_at(fd, bytes.data() + done, part, done)) return error;
        done += part;
        if (done < bytes.size())
            if (const int error = at_save_step(SaveStep::part_written)) return error;
    }
    touched = true;
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
}

// A write by a user without privileges drops the file's set-ID bits: its owner gives them back.
// Another user cannot, and the system does not let them keep them either.
void give_back_mode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777)) ::fchmod(fd, old.st_mode & 07777);
}

[[noreturn]] void fail_written(const std::string& path, int error, int restore_error, OldTextCopy& copy) {
    std::string message = "Nie można zapisać pliku " + path + " (" + reason(error) + ")";
    if (restore_error == 0) {
        copy.remove();
        message += "; przywrócono jego dawny tekst";
    } else {
        message += " ani przywrócić jego dawnego tekstu (" + reason(restore_error) + "); dawny tekst jest w pliku " +
                   copy.name();
    }
    throw FileError(message, path);
}

}  // namespace

void write_in_place(const std::string& target, const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) fail("Nie można zapisać pliku", path, errno);
    struct stat old {};
    if (::fstat(fd.get(), &old) != 0) fail("Nie można zapisać pliku", path, errno);
    if (!S_ISREG(old.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);
    const std::size_t old_size = static_cast<std::size_t>(old.st_size);

    OldTextCopy copy(fd.get(), old_size, target, path);
    bool touched = false;
    int error = at_save_step(SaveStep::copy_kept);
    if (error == 0) error = write_over(fd.get(), bytes, old_size, touched);
    if (error == 0) {
        give_back_mode(fd.get(), old);
        error = ::fsync(fd.get()) == 0 ? 0 : errno;
    }
    if (error == 0) {
        copy.remove();
        return;
    }
    if (!touched) {
        copy.remove();
        throw FileError("Nie można zapisać pliku " + path + " (" + reason(error) + "); plik pozostał bez zmian", path);
    }
    fail_written(path, error, copy_text(copy.fd(), fd.get(), old_size), copy);
}

}  // namespace files::detail
