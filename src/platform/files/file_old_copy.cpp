// Where the copy of an old text may lie (only where no other user can take it away), and its
// making: copied a part at a time, flushed, named as a copy only once whole, its name put on disk
// before the file it keeps is touched.
#include "platform/files/file_old_copy.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 255;
// The name of a copy while it is written, where the system has no files without a name.
constexpr const char* kIncompleteCopyPrefix = ".velk.niepelna-";

// Copies the first `size` bytes of one open file over the start of another and cuts it to that
// size, calling the tests' hook at `step` after each part but the last; 0, or the error number of
// the step that failed (EIO where the file grew shorter meanwhile: the copy would not be whole).
int copy_text(int from, int to, std::size_t size, SaveStep step) {
    std::vector<char> part(std::min(size, kSavePart));
    for (std::size_t done = 0; done < size; done += part.size()) {
        const std::size_t length = std::min(part.size(), size - done);
        if (const int error = read_at(from, part.data(), length, done)) return error;
        if (const int error = write_at(to, part.data(), length, done)) return error;
        if (done + length < size)
            if (const int error = at_save_step(step)) return error;
    }
    return ::ftruncate(to, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/') return user->pw_dir;
    return "";
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " + why +
                        "); plik pozostał bez zmian",
                    path);
}

// Opens the folder `name` in the open folder `parent` (or the absolute path `name`), for reading
// where the saver may read it, else only to reach it and make files in it.
Descriptor folder_at(int parent, const char* name, int flags) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd >= 0 || errno != EACCES) return Descriptor(fd);
    return Descriptor(::openat(parent, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
}

// Whether no user but the saver and root may remove or replace a name in the open folder: it is
// root's or the saver's, and no one else may write in it, or it is sticky (where only a file's
// owner and the folder's may remove the file).
bool only_saver_may_replace_in(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return false;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// The folder at `path`, its symbolic links resolved, reached from / through folders in each of
// which only the saver and root may replace a name, as the folder itself: no one else can then
// move it, or anything on the way to it, aside. Its descriptor is -1 when one is not so.
Folder reached_safely(const std::string& path) {
    Folder refused{Descriptor(-1), ""};
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return refused;
    const fs::path real(resolved);
    std::free(resolved);
    Descriptor folder = folder_at(AT_FDCWD, "/", 0);
    if (!only_saver_may_replace_in(folder.get())) return refused;
    for (const fs::path& step : real.relative_path()) {
        Descriptor next = folder_at(folder.get(), step.c_str(), O_NOFOLLOW);
        if (!only_saver_may_replace_in(next.get())) return refused;
        folder.reset(next.release());
    }
    return {std::move(folder), real.string()};
}

// Makes the folder `step` in `parent` where it is missing, and puts its name on disk before a
// copy can go in it; false when it is missing and cannot be made so.
bool made_on_disk(const Folder& parent, const char* step) {
    if (::mkdirat(parent.fd.get(), step, 0700) != 0) return errno == EEXIST;
    const Descriptor made = folder_at(parent.fd.get(), step, O_NOFOLLOW);
    return made.get() >= 0 && flush_name(parent, made.get()) == 0;
}

// The saver's own folder for the copies of old texts: $XDG_STATE_HOME/velk, else
// ~/.local/state/velk, made where missing. It holds the only copy of an old text while the file
// is cut, so it is used only where no other user can reach it: every folder from / to it is
// root's or the saver's with none but them able to replace a name in it (nothing is made in a
// folder that is not so, such as the home of the user a program was started for under another
// identity), and velk itself is a real folder (no symbolic link) of the saver's closed to others.
// Its descriptor is -1 when it will not do.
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
    Folder folder = reached_safely(path);
    for (const char* step : steps) {
        if (folder.fd.get() < 0 || !made_on_disk(folder, step)) return refused;
        if (step == steps.back()) break;
        Folder next = reached_safely(folder.path + "/" + step);
        folder.fd.reset(next.fd.release());
        folder.path = std::move(next.path);
    }
    Descriptor own = folder_at(folder.fd.get(), steps.back(), O_NOFOLLOW);
    struct stat info {};
    if (own.get() < 0 || ::fstat(own.get(), &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return refused;
    return {std::move(own), folder.path + "/" + steps.back()};
}

// The system's folder of temporary files ($TMPDIR, else /tmp), where it is safe for the only copy
// of an old text: one in which only the saver and root may remove a file (its own folder closed
// to others, or a sticky one of root's or its own), reached through folders that are so too.
Folder temporary_folder(const std::string& path) {
    std::error_code error;
    const std::string temporary = fs::temp_directory_path(error).string();
    if (error) refuse(path, reason(error.value()));
    if (!may_write_in(temporary)) refuse(path, reason(errno));
    Folder folder = reached_safely(temporary);
    if (folder.fd.get() < 0)
        refuse(path, "w katalogu plików tymczasowych " + temporary + " inni użytkownicy mogliby ją usunąć");
    return folder;
}

// Where the copy of the target's old text goes: beside it, in the folder the file itself lives
// in; where the saver may not write that, its own folder of copies; else the system's folder of
// temporary files. A FileError for `path` when none will do.
Folder copies_folder(const std::string& target, const std::string& path) {
    if (may_write_in(folder_of(target)))
        if (Folder beside = opened_folder(folder_of(target)); beside.fd.get() >= 0) return beside;
    if (Folder own = own_copies_folder(); own.fd.get() >= 0) return own;
    return temporary_folder(path);
}

// The copy's lasting name: ".NAME.kopia-" and random letters, or ".velk.kopia-" and them where the
// file's name is too long for that.
std::string copy_prefix(const std::string& target) {
    constexpr int kLetters = 6;
    const std::string own = "." + fs::path(target).filename().string() + ".kopia-";
    return own.size() + kLetters <= kLongestName ? own : ".velk.kopia-";
}

}  // namespace

OldTextCopy::OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path)
    : folder_(copies_folder(target, path)), file_(folder_) {
    if (const int error = file_.make(0600, kIncompleteCopyPrefix)) refuse(path, reason(error));
    if (const int error = copy_text(source, file_.fd(), size, SaveStep::copy_part_written)) refuse(path, reason(error));
    if (::fsync(file_.fd()) != 0) refuse(path, reason(errno));
    if (const int error = file_.name(copy_prefix(target))) refuse(path, reason(error));
    file_.keep();
    // The name must be on disk before the file is touched.
    if (const int error = flush_name(folder_, file_.fd())) {
        file_.remove();
        refuse(path, reason(error));
    }
}

}  // namespace files::detail
