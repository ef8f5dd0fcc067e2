// The making of a folder of the saver's alone: made, closed, flushed and judged under a working
// name, then renamed to its own.
#include "platform/files/closed_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"
#include "platform/files/folder_writers.h"

namespace files::detail {
namespace {

// Closes the folder `entry` of `parent`, just made by the saver, to everyone else and puts that on
// disk; `made` is then it, opened. Its mode is changed through its name first, so that a saver who
// may not read it (under a umask of 0477, or a default list giving the owner no read) may then open
// it to take its lists off, which leaves the mode as that change made it. No other user or group
// named in them has had any right meanwhile, as a folder made with the mode 0700 gets a mask of
// none. 0, or the error number of the step that failed.
int closed_to_others(const Folder& parent, const std::string& entry, Descriptor& made) {
    if (::fchmodat(parent.fd.get(), entry.c_str(), 0700, 0) != 0) return errno;
    made = Descriptor(::openat(parent.fd.get(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() < 0) return errno;
    for (const char* list : {kDefaultList, kAccessList})
        if (::fremovexattr(made.get(), list) != 0 && errno != ENODATA && !unsupported(errno)) return errno;
    return flush_file(made.get());
}

// The note on a working folder that could not be closed to others, for the reason `why`.
std::string not_closed(const std::string& why) { return "nie zamknięto go przed innymi użytkownikami (" + why + ")"; }

// Closes the working folder `working`, judges it, and renames it to `name`: "" where `name` is
// there after, else why not. `named` is set once the working folder has become `name`: until then
// it is the caller's to remove (where another folder took the name first, too).
std::string closed_and_named(const Folder& parent, const std::string& working, const std::string& name, bool& named) {
    Descriptor made(-1);
    int error = at_save_step(SaveStep::copies_folder_made);
    if (error == 0) error = closed_to_others(parent, working, made);
    if (error != 0) return not_closed(reason(error));
    if ((error = at_save_step(SaveStep::copies_folder_closed)) != 0) return reason(error);
    if (std::string why = why_not_closed(made.get(), path_in(parent.path, working)); !why.empty())
        return not_closed(why);
    error = renamed_unless_taken(parent.fd.get(), working, name);
    if (error == EEXIST) return "";
    if (error != 0) return reason(error);
    named = true;
    error = flush_name(parent, made.get());
    return error == 0 ? "" : name_not_on_disk(error);
}

}  // namespace

std::string made_closed(const Folder& parent, const std::string& name) {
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
    return why;
}

}  // namespace files::detail
