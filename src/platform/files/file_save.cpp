// Whole-file saves: by a temporary file renamed over the target where that keeps the file as it
// was (its attributes given to the new file), else in place (platform/files/file_in_place.h).
#include "platform/files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_in_place.h"
#include "platform/files/file_new.h"
#include "platform/files/file_save_support.h"
#include "platform/files/held_signals.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

// The new text's file's name once whole and flushed, until its rename (while written, where the
// system cannot name a file made without a name, it is kIncompletePrefix and letters): a program
// that dies then leaves it whole beside the untouched file.
constexpr const char* kTemporaryPrefix = ".velk";

// The file a save of `path` replaces: the path itself, or the file its symbolic links lead to
// (replacing the link by a file of its own would leave the file it shares as it was).
std::string write_target(const std::string& path) {
    constexpr int kMostLinks = 40;  // as many as the system follows
    std::string target = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        if (links == kMostLinks) fail("Nie można zapisać pliku", path, ELOOP);
        std::error_code error;
        const fs::path to = fs::read_symlink(target, error);
        if (error) fail("Nie można zapisać pliku", path, error.value());
        target = to.is_absolute() ? to.string() : (fs::path(target).parent_path() / to).string();
    }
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

// Whether a new file renamed over `old` can be made what the old one was: its only name, its
// owner and group given to the new file, the rename itself allowed. The owner of a file in a
// sticky folder may rename over it; others may not, and may not give a file away either.
bool rename_keeps(const struct stat& old, const std::string& folder) {
    if (old.st_nlink > 1 || !may_write_in(folder)) return false;
    if (::geteuid() == 0) return true;
    return old.st_uid == ::geteuid() && saver_belongs_to(old.st_gid);
}

// Writes the new text to a file of its own beside the target, gives it what the old file was
// (`old`: nullptr for a new file), flushes it to disk, renames it over the target and puts that
// name on disk (see flush_name), so that a save reported as done outlives a power cut. A failure
// before the rename leaves the old file as it was; false, with nothing changed, when the new file
// cannot be given what the old one was.
bool replace_by_rename(const std::string& target, const FileAttributes* old, const std::string& path,
                       std::string_view bytes) {
    const std::string unchanged = old ? "; plik pozostał bez zmian" : "";
    const auto refuse = [&](const char* what, int error) {
        throw FileError(std::string(what) + " " + path + " (" + reason(error) + ")" + unchanged, path);
    };
    const Folder folder = opened_folder(folder_of(target));
    if (folder.fd.get() < 0) refuse("Nie można utworzyć pliku", errno);
    NewFile temporary(folder);
    // A file replacing another is the saver's alone until it is given the old one's attributes;
    // a new one gets the mode every new file of the saver gets.
    if (const int error = temporary.make(old ? 0600 : 0666, kIncompletePrefix)) refuse("Nie można utworzyć pliku", error);
    if (const int error = write_in_parts(temporary.fd(), bytes, SaveStep::temporary_part_written))
        refuse("Nie można zapisać pliku", error);
    if (old && !give_attributes(temporary.fd(), *old)) return false;
    if (const int error = flush_file(temporary.fd())) refuse("Nie można zapisać pliku", error);
    if (const int error = at_save_step(SaveStep::temporary_written)) refuse("Nie można zapisać pliku", error);
    if (const int error = temporary.name(kTemporaryPrefix)) refuse("Nie można utworzyć pliku", error);
    if (const int error = temporary.rename_over(fs::path(target).filename().string())) refuse("Nie można zastąpić pliku", error);
    // Still open: where the folder cannot be flushed, the file's flush puts its new name on disk.
    int error = flush_name(folder, temporary.fd());
    if (temporary.close() != 0 && error == 0) error = errno;
    if (error != 0)
        throw FileError("Nie można zapisać pliku " + path + " (" + reason(error) +
                            "); plik ma już nowy tekst, lecz dysk nie potwierdził jego utrwalenia",
                        path);
    return true;
}

// The save itself, while the signals are held.
void save_holding_signals(const std::string& path, std::string_view bytes) {
    const std::string target = write_target(path);
    const std::optional<struct stat> old = checked_target(target, path);
    if (!old) {
        replace_by_rename(target, nullptr, path, bytes);
        return;
    }
    if (rename_keeps(*old, folder_of(target))) {
        const std::optional<FileAttributes> attributes = attributes_of(target, *old);
        if (attributes && replace_by_rename(target, &*attributes, path, bytes)) return;
    }
    write_in_place(target, path, bytes);
}

}  // namespace

void check_saveable(const std::string& path) { checked_target(write_target(path), path); }

void save_whole(const std::string& path, std::string_view bytes) {
    // A polite end of the program (a logout's SIGTERM) waits for the save: the set-ID bits a
    // write in place drops are given back at its end. Should it then end the program, the note of
    // a failed save (which may name the only copy of the old text) is on the standard error first.
    HeldSignals held;
    try {
        save_holding_signals(path, bytes);
    } catch (const FileError& error) {
        held.tell_before_release(error.what());
        throw;
    }
}

}  // namespace files::detail
