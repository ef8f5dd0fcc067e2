// Where the copy of an old text may lie, and its making: copied a part at a time, flushed, named
// as a copy only once whole, its name flushed before the file it keeps is touched.
#include "platform/files/file_old_copy.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 255;
// The name of a copy while it is written, where the system has no files without a name.
constexpr const char* kIncompleteCopyPrefix = ".velk.niepelna-";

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

}  // namespace

OldTextCopy::OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path)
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

void OldTextCopy::refuse(const std::string& path, int error) {
    throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " +
                        reason(error) + "); plik pozostał bez zmian",
                    path);
}

}  // namespace files::detail
