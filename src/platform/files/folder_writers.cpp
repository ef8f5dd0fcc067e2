// Who besides the saver may write in a folder or reach its files, read from the folder's owner,
// mode and access control lists, and from the groups that are the saver's alone.
#include "platform/files/folder_writers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/files/access_lists.h"

namespace files::detail {
namespace {

constexpr const char* kOthersMayRemove = "inni użytkownicy mogliby ją usunąć";
constexpr const char* kOpenToOthers = "jest dostępny dla innych użytkowników";
constexpr const char* kListNamesOthers = "jego lista dostępu wymienia innych użytkowników";
constexpr const char* kInheritedListNamesOthers =
    "jego domyślna lista dostępu, którą dziedziczą pliki w nim tworzone, wymienia innych użytkowników";
constexpr std::uint16_t kWrite = 2;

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

}  // namespace files::detail
