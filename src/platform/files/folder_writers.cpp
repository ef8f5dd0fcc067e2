// Who besides the saver may write in a folder or reach its files, read from the folder's owner,
// mode and access control lists (the system's own form of them, system.posix_acl_access and
// system.posix_acl_default), and from the user and group databases.
#include "platform/files/folder_writers.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"

namespace files::detail {
namespace {

constexpr const char* kOthersMayRemove = "inni użytkownicy mogliby ją usunąć";
constexpr const char* kOpenToOthers = "jest dostępny dla innych użytkowników";
constexpr const char* kListNamesOthers = "jego lista dostępu wymienia innych użytkowników";
constexpr const char* kInheritedListNamesOthers =
    "jego domyślna lista dostępu, którą dziedziczą pliki w nim tworzone, wymienia innych użytkowników";

// An entry of an access list: whom it names (its kind, and the user or group where it names one)
// and its rights (read 4, write 2, search 1).
struct ListEntry {
    std::uint16_t kind;
    std::uint16_t rights;
    std::uint32_t id;
};
constexpr std::uint16_t kNamedUser = 0x02;
constexpr std::uint16_t kOwnGroup = 0x04;
constexpr std::uint16_t kNamedGroup = 0x08;
constexpr std::uint16_t kMask = 0x10;
constexpr std::uint16_t kWrite = 2;
constexpr std::uint32_t kListVersion = 2;

// A number of `size` bytes at `at`, least significant first, as the system writes a list.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The entries of a list in the system's form: a version, then eight bytes an entry.
std::optional<std::vector<ListEntry>> entries_of(const std::string& value) {
    constexpr std::size_t kHeader = 4;
    constexpr std::size_t kEntry = 8;
    if (value.size() < kHeader || (value.size() - kHeader) % kEntry != 0 || little_endian(value, 0, 4) != kListVersion) {
        errno = kNotAList;
        return std::nullopt;
    }
    std::vector<ListEntry> entries;
    for (std::size_t at = kHeader; at < value.size(); at += kEntry)
        entries.push_back({static_cast<std::uint16_t>(little_endian(value, at, 2)),
                           static_cast<std::uint16_t>(little_endian(value, at + 2, 2)), little_endian(value, at + 4, 4)});
    return entries;
}

// Reads the list `name` of the open folder at `path` through its path: a folder opened only to
// be reached (the saver may not read it) gives none through its descriptor, and the folders on the
// way to it are judged before it, so none but the saver and root can have put another there.
// Still the path must reach the open folder itself, or errno is kFolderMoved.
ssize_t list_by_path(int folder, const std::string& path, const char* name, char* buffer, std::size_t size) {
    const ssize_t got = ::getxattr(path.c_str(), name, buffer, size);
    const int error = errno;
    struct stat opened {};
    struct stat named {};
    if (::fstat(folder, &opened) != 0 || ::stat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        errno = kFolderMoved;
        return -1;
    }
    errno = error;
    return got;
}

// The open folder's list `name` (access or default): no entries where it has none or its file
// system keeps none; nullopt (errno set) where it cannot be read.
std::optional<std::vector<ListEntry>> list_of(int folder, const std::string& path, const char* name) {
    const auto value = sized_answer([&](char* buffer, std::size_t size) {
        const ssize_t got = ::fgetxattr(folder, name, buffer, size);
        if (got >= 0 || errno != EBADF) return got;
        return list_by_path(folder, path, name, buffer, size);
    });
    if (value) return entries_of(*value);
    if (errno == ENODATA || unsupported(errno)) return std::vector<ListEntry>{};
    return std::nullopt;
}

std::string unreadable_list(int error) { return "nie odczytano listy dostępu (" + reason(error) + ")"; }

// The rights the list's mask lets through: all where it has no mask (it then names no one).
std::uint16_t mask_of(const std::vector<ListEntry>& list) {
    for (const ListEntry& entry : list)
        if (entry.kind == kMask) return entry.rights;
    return 7;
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

// Whether no user but the saver has `group` as their own group; false where the users cannot all
// be read. The C library keeps one place in the user database for the whole process, so one walk
// at a time: two at once would move each other's place and skip users.
bool no_other_users_own_group(gid_t group) {
    static std::mutex one_walk;
    const std::lock_guard<std::mutex> walking(one_walk);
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

// Whether the user or group that `entry` names is the saver, root (whom no right holds back), or
// a group of the saver's alone; `own_group` is the folder's, for the entry of its own group.
bool names_only_the_saver(const ListEntry& entry, gid_t own_group, SaversGroups& groups) {
    switch (entry.kind) {
    case kNamedUser:
        return entry.id == ::geteuid() || entry.id == 0;
    case kNamedGroup:
        return groups.alone(entry.id);
    case kOwnGroup:
        return groups.alone(own_group);
    default:
        return true;  // the owner, the mask, the others: judged by the mode
    }
}

// Whether a user or group other than the saver's may, by the folder's access list (`list`, empty
// where it has none and its own group has the group bits of `info`), use the rights `rights`.
bool others_have(const std::vector<ListEntry>& list, const struct stat& info, std::uint16_t rights,
                 SaversGroups& groups) {
    if (list.empty()) return (info.st_mode >> 3 & rights) != 0 && !groups.alone(info.st_gid);
    const std::uint16_t mask = mask_of(list);
    for (const ListEntry& entry : list)
        if ((entry.rights & mask & rights) != 0 && !names_only_the_saver(entry, info.st_gid, groups))
            return true;
    return false;
}

// Whether a list names a user or group other than the saver's with any right, whatever its mask.
bool names_others(const std::vector<ListEntry>& list, gid_t own_group, SaversGroups& groups) {
    for (const ListEntry& entry : list)
        if ((entry.kind == kNamedUser || entry.kind == kNamedGroup) && entry.rights != 0 &&
            !names_only_the_saver(entry, own_group, groups))
            return true;
    return false;
}

}  // namespace

bool SaversGroups::alone(gid_t group) {
    const auto known = known_.find(group);
    if (known != known_.end()) return known->second;
    const bool answer = listed_as_the_savers_alone(group) && no_other_users_own_group(group);
    known_.emplace(group, answer);
    return answer;
}

const SaversGroups::Saver& SaversGroups::saver() {
    if (saver_) return *saver_;
    saver_ = Saver{false, "", 0};
    std::vector<char> buffer(4096);
    passwd entry {};
    passwd* found = nullptr;
    const int error = looked_up(buffer, [&](char* at, std::size_t size) {
        return ::getpwuid_r(::geteuid(), &entry, at, size, &found);
    });
    if (error == 0 && found) *saver_ = {true, found->pw_name, found->pw_gid};
    return *saver_;
}

// Whether the group database lists `group` with no member but the saver, and the databases show
// the saver holding it (as its own group, or as a member); false where it does not list it, or
// cannot be read.
bool SaversGroups::listed_as_the_savers_alone(gid_t group) {
    std::vector<char> buffer(4096);
    struct group entry {};
    struct group* found = nullptr;
    const int error = looked_up(buffer, [&](char* at, std::size_t size) {
        return ::getgrgid_r(group, &entry, at, size, &found);
    });
    if (error != 0 || !found || !saver().listed) return false;
    bool held = saver().own_group == group;
    for (char** member = found->gr_mem; *member; ++member) {
        if (saver().name != *member) return false;
        held = true;
    }
    return held;
}

std::string why_others_may_replace_in(int folder, const std::string& path, SaversGroups& groups) {
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return kOthersMayRemove;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return kOthersMayRemove;
    if (info.st_mode & S_ISVTX) return "";
    if (info.st_mode & S_IWOTH) return kOthersMayRemove;
    // Without the group's write bit, which is the mask where the folder has a list, neither its
    // group nor anyone its list names may write it.
    if ((info.st_mode & S_IWGRP) == 0) return "";
    const auto list = list_of(folder, path, kAccessList);
    if (!list) return unreadable_list(errno);
    return others_have(*list, info, kWrite, groups) ? kOthersMayRemove : "";
}

std::string why_open_to_others(int folder, const std::string& path, const struct stat& info, SaversGroups& groups) {
    if (info.st_mode & 007) return kOpenToOthers;
    const auto access = list_of(folder, path, kAccessList);
    if (!access) return unreadable_list(errno);
    const auto inherited = list_of(folder, path, kDefaultList);
    if (!inherited) return unreadable_list(errno);
    if (others_have(*access, info, 7, groups)) return kOpenToOthers;
    if (names_others(*access, info.st_gid, groups)) return kListNamesOthers;
    return names_others(*inherited, info.st_gid, groups) ? kInheritedListNamesOthers : "";
}

std::string why_not_closed(int folder, const std::string& path) {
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

}  // namespace files::detail
