// The places for the copy of an old text, tried in turn, each refused with a word why: beside the
// file, the saver's own folder of copies, the folder the system keeps across restarts. A folder
// is judged by what the system says of it (owners, modes, access lists, groups, the file system),
// never by the environment's word alone.
#include "platform/files/file_copy_place.h"

#include <fcntl.h>
#include <linux/magic.h>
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

// The saver's home: $HOME where it is absolute, else the one the user database lists.
std::string home_folder(SaversGroups& groups) {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    return groups.listed_home();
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

// The folder `step` of the folder `parent` (judged already) on the way to velk, made where missing
// as velk is, the saver's alone (mode 0700 with no list, as a folder made for a user's state must be,
// whatever the umask or the default list: one the saver could only reach could not be flushed, nor
// could a name made in it), named only once read back and its name put on disk (closed_folder.h),
// and judged as `parent` was; the path of one this made is added to `made`.
Place next_on_the_way(const Place& parent, const std::string& step, SaversGroups& groups,
                      std::vector<std::string>& made) {
    const std::string path = path_in(parent.folder.path, step);
    bool made_now = false;
    const std::string why = made_closed(parent.folder, step, &made_now);
    if (made_now) made.push_back(path);
    return why.empty() ? lasting_and_safe(path, groups) : refused(not_for_copies(path, why));
}

// Removes again the folders at `made` (made on the way to velk by a save that will not keep its
// copy there), the last made first, each only where it is empty still; adds to `why_not` a word on
// each that could not be removed.
void remove_made(const std::vector<std::string>& made, std::string& why_not) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
        if (::rmdir(folder->c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
            why_not += "; katalogu " + *folder + " nie usunięto (" + reason(errno) + ")";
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

// Where the saver's folder of copies goes: the folder `from`, which is there, and the names of
// the folders from it down to velk, velk last; or why not (`steps` empty).
struct Way {
    std::string from;
    std::vector<std::string> steps;
    std::string why_not;
};

// The way to velk below the absolute `state`: from the longest part of it that is there, through
// its missing folders, to be made as the XDG rules ask.
Way way_below(const std::string& state) {
    std::vector<std::string> names;
    for (const fs::path& name : fs::path(state).relative_path())
        if (!name.empty()) names.push_back(name.string());
    std::vector<std::string> steps = {"velk"};
    for (std::size_t there = names.size();; --there) {
        fs::path from = "/";
        for (std::size_t i = 0; i < there; ++i) from /= names[i];
        struct stat info {};
        if (::stat(from.c_str(), &info) == 0) return {from.string(), {steps.rbegin(), steps.rend()}, ""};
        if (errno != ENOENT || there == 0) return {"", {}, not_for_copies(from.string(), reason(errno))};
        steps.push_back(names[there - 1]);
    }
}

// The way to velk: below $XDG_STATE_HOME where it is absolute (a relative one is ignored, as the
// XDG rules say), else below ~/.local/state.
Way way_to_velk(SaversGroups& groups) {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') return way_below(state);
    const std::string home = home_folder(groups);
    if (home.empty()) return {"", {}, "nie ustalono katalogu domowego"};
    return {home, {".local", "state", "velk"}, ""};
}

// The saver's own folder for the copies of old texts, velk, at the end of the way to it, each
// missing folder on the way made, velk whole or not at all (closed_folder.h). Each folder on the
// way is judged before anything is made in it: nothing is made in a folder not reached safely
// (such as the home of the user a program was started for under another identity) nor in one that
// is gone at a restart; and each made on the way is read back and judged once made. A folder the
// save made on the way is removed again where the copy will not lie at the end of it.
Place velk_at_the_end_of_the_way(SaversGroups& groups, std::vector<std::string>& made) {
    const Way way = way_to_velk(groups);
    if (way.steps.empty()) return refused(way.why_not);
    Place place = lasting_and_safe(way.from, groups);
    for (std::size_t i = 0; i + 1 < way.steps.size() && place.folder.fd.get() >= 0; ++i)
        place = next_on_the_way(place, way.steps[i], groups, made);
    if (place.folder.fd.get() < 0) return place;
    const std::string& name = way.steps.back();
    const std::string velk_path = path_in(place.folder.path, name);
    if (std::string why = made_closed(place.folder, name); !why.empty()) return refused(not_for_copies(velk_path, why));
    Descriptor velk = folder_at(place.folder.fd.get(), name.c_str(), O_NOFOLLOW);
    if (std::string why = why_not_own(velk, velk_path, groups); !why.empty()) return refused(std::move(why));
    return {{std::move(velk), velk_path}, ""};
}

// The saver's own folder of copies, or why not, the folders made on the way removed again.
Place own_copies_folder(SaversGroups& groups) {
    std::vector<std::string> made;
    Place place = velk_at_the_end_of_the_way(groups, made);
    if (place.folder.fd.get() < 0) remove_made(made, place.why_not);
    return place;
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

// The first of the places for the copy that will do.
Folder chosen_copies_folder(const std::string& target, const std::string& path) {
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

}  // namespace

void refuse_copy(const std::string& path, const std::string& why) {
    throw FileError("Nie można zapisać pliku " + path + " (nie udało się zachować kopii jego dawnego tekstu: " + why +
                        "); plik pozostał bez zmian",
                    path);
}

Folder copies_folder(const std::string& target, const std::string& path) {
    Folder chosen = chosen_copies_folder(target, path);
    if (const int error = at_save_step(SaveStep::copies_folder_chosen)) refuse_copy(path, reason(error));
    return chosen;
}

std::string why_no_copy_in(const Folder& folder, int error) {
    if (error == kNoOwnersRights) return not_for_copies(folder.path, reason(error));
    struct stat opened {};
    struct stat named {};
    if (::fstat(folder.fd.get(), &opened) != 0) return reason(error);
    if (::stat(folder.path.c_str(), &named) != 0)
        return errno == ENOENT ? not_for_copies(folder.path, "w międzyczasie usunięto go lub przeniesiono") : reason(error);
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return not_for_copies(folder.path, "w międzyczasie zastąpiono go innym katalogiem");
    return reason(error);
}

}  // namespace files::detail
