// The places for the copy of an old text, tried in turn, each refused with a word why: beside the
// file, the saver's own folder of copies, the folder the system keeps across restarts. A folder
// is judged by what the system says of it (owners, modes, groups, the file system), never by the
// environment's word alone.
#include "platform/files/file_copy_place.h"

#include <fcntl.h>
#include <grp.h>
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

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOthersMayRemove = "inni użytkownicy mogliby ją usunąć";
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

// A buffer for the answers of the reentrant user and group lookups, grown while they ask for more.
template <class Lookup>
int looked_up(std::vector<char>& buffer, Lookup lookup) {
    for (;;) {
        const int error = lookup(buffer.data(), buffer.size());
        if (error != ERANGE) return error;
        buffer.resize(buffer.size() * 2);
    }
}

// The saver's user name; "" where it has none.
std::string saver_name() {
    std::vector<char> buffer(4096);
    passwd entry {};
    passwd* found = nullptr;
    const int error = looked_up(buffer, [&](char* at, std::size_t size) {
        return ::getpwuid_r(::geteuid(), &entry, at, size, &found);
    });
    return error == 0 && found ? found->pw_name : "";
}

// Whether no user but the saver is listed as a member of `group`.
bool no_other_member(gid_t group) {
    std::vector<char> buffer(4096);
    struct group entry {};
    struct group* found = nullptr;
    const int error = looked_up(buffer, [&](char* at, std::size_t size) {
        return ::getgrgid_r(group, &entry, at, size, &found);
    });
    if (error != 0) return false;
    if (!found) return true;
    const std::string saver = saver_name();
    for (char** member = found->gr_mem; *member; ++member)
        if (saver != *member) return false;
    return true;
}

// Whether no user but the saver has `group` as their own group; false where the users cannot all
// be read.
bool no_other_users_own_group(gid_t group) {
    std::vector<char> buffer(4096);
    bool alone = true;
    ::setpwent();
    for (;;) {
        passwd entry {};
        passwd* found = nullptr;
        const int error = looked_up(buffer, [&](char* at, std::size_t size) {
            return ::getpwent_r(&entry, at, size, &found);
        });
        if (error != 0 || !found) {
            alone = error == ENOENT || (error == 0 && !found);
            break;
        }
        if (found->pw_gid == group && found->pw_uid != ::geteuid()) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

// Whether the saver is the only member of `group`: of it, with no other user listed in it or
// having it as their own group, as a user's private group is (Debian gives such a user a umask of
// 002, so their folders are made writable by it).
bool group_of_saver_alone(gid_t group) {
    return saver_belongs_to(group) && no_other_member(group) && no_other_users_own_group(group);
}

// Whether no user but the saver and root may remove or replace a name in the open folder: it is
// root's or the saver's, and is sticky (only a file's owner and the folder's may remove the file),
// or no one else may write in it but a group of the saver's alone.
bool only_saver_may_replace_in(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return false;
    if (info.st_mode & S_ISVTX) return true;
    if (info.st_mode & S_IWOTH) return false;
    return (info.st_mode & S_IWGRP) == 0 || group_of_saver_alone(info.st_gid);
}

// The folder at `path`, its symbolic links resolved, reached from / through folders in each of
// which only the saver and root may replace a name, as the folder itself: no one else can then
// move it, or anything on the way to it, aside. Else why not, naming the folder that is not so.
Place reached_safely(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return refused(not_for_copies(path, reason(errno)));
    const fs::path real(resolved);
    std::free(resolved);
    fs::path reached = "/";
    Descriptor folder = folder_at(AT_FDCWD, "/", 0);
    if (!only_saver_may_replace_in(folder.get())) return refused(not_for_copies("/", kOthersMayRemove));
    for (const fs::path& step : real.relative_path()) {
        reached /= step;
        Descriptor next = folder_at(folder.get(), step.c_str(), O_NOFOLLOW);
        if (next.get() < 0) return refused(not_for_copies(reached.string(), reason(errno)));
        if (!only_saver_may_replace_in(next.get())) return refused(not_for_copies(reached.string(), kOthersMayRemove));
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
Place lasting_and_safe(const std::string& path) {
    Place place = reached_safely(path);
    if (place.folder.fd.get() >= 0 && !outlives_a_restart(place.folder.fd.get(), place.folder.path))
        return refused(not_for_copies(place.folder.path, kGoneAtRestart));
    return place;
}

// Makes the folder `step` in `parent` where it is missing, and puts its name on disk before a
// copy can go in it; false (errno set) when it is missing and cannot be made so.
bool made_on_disk(const Folder& parent, const char* step) {
    if (::mkdirat(parent.fd.get(), step, 0700) != 0) return errno == EEXIST;
    const Descriptor made = folder_at(parent.fd.get(), step, O_NOFOLLOW);
    if (made.get() < 0) return false;
    if (const int error = flush_name(parent, made.get())) {
        errno = error;
        return false;
    }
    return true;
}

// Why the open folder `velk` at `path` will not hold the copies, "" where it will: it must be a
// real folder (no symbolic link) of the saver's, closed to others (its group may be the saver's
// alone), that outlives a restart.
std::string why_not_own(const Descriptor& velk, const std::string& path) {
    if (velk.get() < 0)
        return not_for_copies(path, errno == ELOOP || errno == ENOTDIR ? "to nie jest katalog" : reason(errno));
    struct stat info {};
    if (::fstat(velk.get(), &info) != 0) return not_for_copies(path, reason(errno));
    if (info.st_uid != ::geteuid()) return not_for_copies(path, "należy do innego użytkownika");
    const bool closed = (info.st_mode & 007) == 0 && ((info.st_mode & 070) == 0 || group_of_saver_alone(info.st_gid));
    if (!closed) return not_for_copies(path, "jest dostępny dla innych użytkowników");
    if (!outlives_a_restart(velk.get(), path)) return not_for_copies(path, kGoneAtRestart);
    return "";
}

// The saver's own folder for the copies of old texts: $XDG_STATE_HOME/velk, else
// ~/.local/state/velk, made where missing. Nothing is made in a folder not reached safely (such
// as the home of the user a program was started for under another identity) nor in one that is
// gone at a restart.
Place own_copies_folder() {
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
    Place place = lasting_and_safe(path);
    for (const char* step : steps) {
        if (place.folder.fd.get() < 0) return place;
        const std::string next = place.folder.path + "/" + step;
        if (!made_on_disk(place.folder, step)) return refused(not_for_copies(next, reason(errno)));
        if (step == steps.back()) break;
        place = reached_safely(next);
    }
    const std::string velk_path = place.folder.path + "/" + steps.back();
    Descriptor velk = folder_at(place.folder.fd.get(), steps.back(), O_NOFOLLOW);
    if (std::string why = why_not_own(velk, velk_path); !why.empty()) return refused(std::move(why));
    return {{std::move(velk), velk_path}, ""};
}

// The folder the system keeps across restarts, where the saver may make files.
Place lasting_system_folder() {
    Place place = lasting_and_safe(last_copies_folder());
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
    for (Place (*find)() : {own_copies_folder, lasting_system_folder}) {
        Place place = find();
        if (place.folder.fd.get() >= 0) return std::move(place.folder);
        why_not.push_back(std::move(place.why_not));
    }
    refuse_copy(path, joined(why_not));
}

}  // namespace files::detail
