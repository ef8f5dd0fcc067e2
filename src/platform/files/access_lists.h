// A folder's access control lists as the system keeps them (system.posix_acl_access, and
// system.posix_acl_default, the one a file made in the folder inherits): read, never written,
// through the folder's descriptor, or through its path where it was opened only to be reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace files::detail {

// The names under which the system keeps a file's access control list and a folder's default
// list.
inline constexpr const char* kAccessList = "system.posix_acl_access";
inline constexpr const char* kDefaultList = "system.posix_acl_default";

// An entry of an access list: whom it names (its kind, and the user or group where it names one)
// and its rights (read 4, write 2, search 1).
struct ListEntry {
    std::uint16_t kind;
    std::uint16_t rights;
    std::uint32_t id;
};
inline constexpr std::uint16_t kNamedUser = 0x02;
inline constexpr std::uint16_t kOwnGroup = 0x04;
inline constexpr std::uint16_t kNamedGroup = 0x08;
inline constexpr std::uint16_t kMask = 0x10;

// The open folder's list `name` (kAccessList or kDefaultList), `path` leading to it: no entries
// where it has none or its file system keeps none; nullopt (errno set) where it cannot be read,
// kNotAList where its bytes are not a list, kFolderMoved where the path, through which a folder
// opened only to be reached is read, no longer leads to the open folder.
std::optional<std::vector<ListEntry>> list_of(int folder, const std::string& path, const char* name);

// The rights a list's mask lets through: all where it has no mask (it then names no one).
std::uint16_t mask_of(const std::vector<ListEntry>& list);

// The word of a note on a list that could not be read, for the error number of list_of.
std::string unreadable_list(int error);

}  // namespace files::detail
