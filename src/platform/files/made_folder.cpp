// A folder just made, closed to everyone but the saver, flushed and read back.
#include "platform/files/made_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/files/access_lists.h"
#include "platform/files/file_attributes.h"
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

}  // namespace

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

}  // namespace files::detail
