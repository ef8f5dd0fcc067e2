// The making of a folder of the saver's alone: made, closed, flushed and judged under a working
// name, then renamed to its own.
#include "platform/files/closed_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"
#include "platform/files/made_folder.h"

namespace files::detail {
namespace {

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
