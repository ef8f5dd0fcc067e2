// The places for the copy of an old text, tried in turn, each refused with a word why: beside the
// file, the saver's own folder of copies, the folder the system keeps across restarts. A folder
// is judged by what the system says of it (owners, modes, access lists, groups, the file system),
// never by the environment's word alone.
#include "platform/files/file_copy_place.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/closed_folder.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"
#include "platform/files/folder_writers.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGoneAtRestart = "nie przetrwa ponownego uruchomienia systemu";

// A word of the note on a folder that will not do: "katalog PATH: why".
std::string not_for_copies(const std::string& folder, const std::string& why) { return "katalog " + folder + ": " + why; }

// A folder found for the copy, or why the place will not do (its descriptor then -1).
struct Place {
    Folder folder;
    std::string why_not;
};

Place refused(std::string why) { return {Folder{Descriptor(-1), ""}, std::move(why)}; }

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/') return user->pw_dir;
    return "";
}

// Opens the folder `name` in the open folder `parent` (or the absolute path `name`), for reading
// where the saver may read it, else only to reach it and make files in it.
Descriptor folder_at(int parent, const char* name, int flags) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd >= 0 || errno != EACCES) return Descriptor(fd);
    return Descriptor(::openat(parent, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
}

// The folder at `path`, its symbolic links resolved, reached from / through folders in each of
// which only the saver and root may replace a name, as the folder itself: no one else can then
// move it, or anything on the way to it, aside. Else why not, naming the folder that is not so.
Place reached_safely(const std::string& path, SaversGroups& groups) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return refused(not_for_copies(path, reason(errno)));
    const fs::path real(resolved);
    std::free(resolved);
    fs::path reached = "/";
    Descriptor folder = folder_at(AT_FDCWD, "/", 0);
    if (std::string why = why_others_may_replace_in(folder.get(), "/", groups); !why.empty())
        return refused(not_for_copies("/", why));
    for (const fs::path& step : real.relative_path()) {
        reached /= step;
        Descriptor next = folder_at(folder.get(), step.c_str(), O_NOFOLLOW);
        if (next.get() < 0) return refused(not_for_copies(reached.string(), reason(errno)));
        if (std::string why = why_others_may_replace_in(next.get(), reached.string(), groups); !why.empty())
            return refused(not_for_copies(reached.string(), why));
        folder.reset(next.release());
    }
    return {{std::move(folder), real.string()}, ""};
}

// Whether what lies in the open folder at `path` (its links resolved) outlives a restart: it is
// neither /tmp nor below it (emptied at boot), nor on a file system kept in memory.
bool outlives_a_restart(int folder, const std::string& path) {
    if (path == "/tmp" || path.starts_with("/tmp/")) return false;
    struct statfs info {};
    if (::fstatfs(folder, &info) != 0) return false;
    return info.f_type != TMPFS_MAGIC && info.f_type != RAMFS_MAGIC;
}

// The folder at `path` reached safely, where it outlives a restart.
Place lasting_and_safe(const std::string& path, SaversGroups& groups) {
    Place place = reached_safely(path, groups);
    if (place.folder.fd.get() >= 0 && !outlives_a_restart(place.folder.fd.get(), place.folder.path))
        return refused(not_for_copies(place.folder.path, kGoneAtRestart));
    return place;
}

// Makes the folder `step` in `parent` where it is missing, one the saver may read and search (mode
// 0700, as a folder made for a user's state must be, whatever the umask or the default list: one
// the saver could only reach could not be flushed, nor could a name made in it), and puts its name
// on disk before a copy can go in it. "" where it is there after, `made` set where this call made
// it; else why not, in words.
std::string made_on_disk(const Folder& parent, const char* step, bool& made) {
    if (::mkdirat(parent.fd.get(), step, 0700) != 0) return errno == EEXIST ? "" : reason(errno);
    made = true;
    if (::fchmodat(parent.fd.get(), step, 0700, 0) != 0) return reason(errno);
    const Descriptor opened = folder_at(parent.fd.get(), step, O_NOFOLLOW);
    if (opened.get() < 0) return reason(errno);
    const int error = flush_name(parent, opened.get());
    return error == 0 ? "" : name_not_on_disk(error);
}

// The folder `step` of the folder `parent` (judged already) on the way to velk, made where missing
// and judged as `parent` was; a folder this made that will not do is removed again.
Place next_on_the_way(const Place& parent, const char* step, SaversGroups& groups) {
    const std::string path = path_in(parent.folder.path, step);
    bool made = false;
    const std::string why = made_on_disk(parent.folder, step, made);
    Place next = why.empty() ? lasting_and_safe(path, groups) : refused(not_for_copies(path, why));
    if (made && next.folder.fd.get() < 0) ::unlinkat(parent.folder.fd.get(), step, AT_REMOVEDIR);
    return next;
}

// Why the open folder `velk` at `path` will not hold the copies, "" where it will: it must be a
// real folder (no symbolic link) of the saver's, closed to others, that outlives a restart.
std::string why_not_own(const Descriptor& velk, const std::string& path, SaversGroups& groups) {
    if (velk.get() < 0)
        return not_for_copies(path, errno == ELOOP || errno == ENOTDIR ? "to nie jest katalog" : reason(errno));
    struct stat info {};
    if (::fstat(velk.get(), &info) != 0) return not_for_copies(path, reason(errno));
    if (info.st_uid != ::geteuid()) return not_for_copies(path, "należy do innego użytkownika");
    if (std::string why = why_open_to_others(velk.get(), path, info, groups); !why.empty())
        return not_for_copies(path, why);
    if (!outlives_a_restart(velk.get(), path)) return not_for_copies(path, kGoneAtRestart);
    return "";
}

// The saver's own folder for the copies of old texts: $XDG_STATE_HOME/velk, else
// ~/.local/state/velk, made where missing (velk whole or not at all: closed_folder.h). Each folder
// on the way is judged before anything is made in it: nothing is made in a folder not reached
// safely (such as the home of the user a program was started for under another identity) nor in
// one that is gone at a restart; and each made on the way is judged once made.
Place own_copies_folder(SaversGroups& groups) {
    std::string path;
    std::vector<const char*> steps;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        path = state;
        steps = {"velk"};
    } else {
        path = home_folder();
        steps = {".local", "state", "velk"};
    }
    if (path.empty()) return refused("nie ustalono katalogu domowego");
    Place place = lasting_and_safe(path, groups);
    for (std::size_t i = 0; i + 1 < steps.size() && place.folder.fd.get() >= 0; ++i)
        place = next_on_the_way(place, steps[i], groups);
    if (place.folder.fd.get() < 0) return place;
    const std::string velk_path = path_in(place.folder.path, steps.back());
    if (std::string why = made_closed(place.folder, steps.back()); !why.empty())
        return refused(not_for_copies(velk_path, why));
    Descriptor velk = folder_at(place.folder.fd.get(), steps.back(), O_NOFOLLOW);
    if (std::string why = why_not_own(velk, velk_path, groups); !why.empty()) return refused(std::move(why));
    return {{std::move(velk), velk_path}, ""};
}

// The folder the system keeps across restarts, where the saver may make files.
Place lasting_system_folder(SaversGroups& groups) {
    Place place = lasting_and_safe(last_copies_folder(), groups);
    if (place.folder.fd.get() >= 0 && !may_write_in(place.folder.path))
        return refused(not_for_copies(place.folder.path, reason(errno)));
    return place;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : "; ") + word;
    return out;
}

}  // namespace

void refuse_copy(const std::string& path, const std::string& why) {
    throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " + why +
                        "); plik pozostał bez zmian",
                    path);
}

Folder copies_folder(const std::string& target, const std::string& path) {
    const std::string beside = folder_of(target);
    if (may_write_in(beside))
        if (Folder folder = opened_folder(beside); folder.fd.get() >= 0) return folder;
    const int error = errno;
    std::vector<std::string> why_not = {not_for_copies(beside, reason(error))};
    SaversGroups groups;
    for (Place (*find)(SaversGroups&) : {own_copies_folder, lasting_system_folder}) {
        Place place = find(groups);
        if (place.folder.fd.get() >= 0) return std::move(place.folder);
        why_not.push_back(std::move(place.why_not));
    }
    refuse_copy(path, joined(why_not));
}

}  // namespace files::detail
