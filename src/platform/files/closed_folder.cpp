// The making of a folder of the saver's alone: made, closed, flushed and read back under a working
// name, then renamed to its own.
#include "platform/files/closed_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/files/access_lists.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

// Gives the folder `entry` of `parent` the mode 0700 and takes its lists off; `made` is then it,
// opened. 0, or the error number of the step that failed.
int closed(const Folder& parent, const std::string& entry, Descriptor& made) {
    if (::fchmodat(parent.fd.get(), entry.c_str(), 0700, 0) != 0) return errno;
    made = Descriptor(::openat(parent.fd.get(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() < 0) return errno;
    for (const char* list : {kDefaultList, kAccessList})
        if (::fremovexattr(made.get(), list) != 0 && errno != ENODATA && !unsupported(errno)) return errno;
    return 0;
}

// Why the open folder at `path` is not the saver's alone as made, "" where it is.
std::string why_not_as_made(int folder, const std::string& path) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) return reason(errno);
    if (info.st_uid != ::geteuid()) return "system plików nadaje mu innego właściciela";
    if ((info.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return std::string("system plików nie zachowuje uprawnień katalogu: ma ") + mode + " zamiast 0700";
    }
    for (const auto& [name, what] : {std::pair{kAccessList, "jego listy dostępu"},
                                     std::pair{kDefaultList, "jego domyślnej listy dostępu"}}) {
        const auto list = list_of(folder, path, name);
        if (!list) return std::string("nie odczytano ") + what + ": " + reason(errno);
        if (!list->empty()) return std::string("system plików nie usuwa ") + what;
    }
    return "";
}

std::string not_closed(const std::string& why) { return "nie zamknięto go przed innymi użytkownikami (" + why + ")"; }

// Closes the folder `entry` of `parent`, just made by the saver, to everyone else, puts that on
// disk, and reads it back: "" where it is the saver's alone, `made` then it, opened; else why not,
// in words. Its mode is changed to 0700 through its name first, so that a saver who may not read it
// (under a umask of 0477, or a default list giving the owner no read) may then open it to take its
// lists off, which leaves the mode as that change made it; no other user or group named in them
// has had any right meanwhile, as a folder of mode 0700 gets a mask of none. Read back, it must be
// exactly as made: the saver's, of mode 0700, with neither an access list nor a default list. That
// is stricter than the judgement of a folder found there (folder_writers.h), which lets a group of
// the saver's alone in. A file system may let a change of mode or owner, or the removal of a list,
// succeed and change nothing (exFAT through FUSE keeps the mode its mount gives every folder); the
// answer then says what it kept.
std::string closed_to_others(const Folder& parent, const std::string& entry, Descriptor& made) {
    int error = at_save_step(SaveStep::folder_made);
    if (error == 0) error = closed(parent, entry, made);
    if (error != 0) return not_closed(reason(error));
    error = at_save_step(SaveStep::folder_flush);
    if (error == 0) error = flush_file(made.get());
    if (error != 0) return "nie zapisano go na dysku (" + reason(error) + ")";
    if ((error = at_save_step(SaveStep::folder_closed)) != 0) return reason(error);
    const std::string why = why_not_as_made(made.get(), path_in(parent.path, entry));
    return why.empty() ? "" : not_closed(why);
}

// Closes the working folder `working`, judges it, and renames it to `name`: "" where `name` is
// there after, else why not. `named` is set once the working folder has become `name`: until then
// it is the caller's to remove (where another folder took the name first, too).
std::string closed_and_named(const Folder& parent, const std::string& working, const std::string& name, bool& named) {
    Descriptor made(-1);
    if (std::string why = closed_to_others(parent, working, made); !why.empty()) return why;
    int error = renamed_unless_taken(parent.fd.get(), working, name);
    if (error == EEXIST) return "";
    if (error != 0) return reason(error);
    named = true;
    error = flush_name(parent, made.get());
    return error == 0 ? "" : name_not_on_disk(error);
}

}  // namespace

std::string made_closed(const Folder& parent, const std::string& name, bool* named_now) {
    struct stat there {};
    if (::fstatat(parent.fd.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return "";
    if (errno != ENOENT) return reason(errno);
    std::string working;
    const int error = take_new_name(kIncompletePrefix, [&](const std::string& entry) {
        if (::mkdirat(parent.fd.get(), entry.c_str(), 0700) != 0) return false;
        working = entry;
        return true;
    });
    if (error != 0) return reason(error);
    bool named = false;
    std::string why = closed_and_named(parent, working, name, named);
    if (!named) ::unlinkat(parent.fd.get(), working.c_str(), AT_REMOVEDIR);
    if (named_now) *named_now = named;
    return why;
}

}  // namespace files::detail
