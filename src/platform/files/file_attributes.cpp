// Reading a file's owner, group, mode and extended attributes, and giving them all to the new
// file that replaces it. A file system without extended attributes has none to give.
#include "platform/files/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_save_support.h"

namespace files::detail {

bool unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

namespace {

// The names in a list as listxattr gives it: each ended by a NUL.
std::vector<std::string> names_in(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        // Where the list lacks a final NUL, find gives npos and the last name runs to the end; two
        // NULs in a row give an empty name, which is skipped.
        const std::size_t end = std::min(list.find('\0', at), list.size());
        if (end > at) names.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

std::optional<std::vector<std::string>> names_of(int fd) {
    const auto list = sized_answer([fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); });
    // A file system without extended attributes yields an empty list rather than a failure, so the
    // new file just loses any it has.
    if (!list) return unsupported(errno) ? std::optional(std::vector<std::string>{}) : std::nullopt;
    return names_in(*list);
}

bool has_name(const FileAttributes& old, const std::string& name) {
    return std::any_of(old.extended.begin(), old.extended.end(), [&](const auto& a) { return a.first == name; });
}

bool give_owner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    // Skipping fchown when owner and group already match lets a saver who may not change owners
    // succeed whenever nothing needs changing.
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool give_extended(int fd, const FileAttributes& old) {
    const auto own = names_of(fd);
    if (!own) return false;
    // Names of the new file's own that the old lacked are removed first; fsetxattr with flag 0
    // then creates or replaces each old one.
    for (const std::string& name : *own)
        if (!has_name(old, name) && ::fremovexattr(fd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : old.extended)
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    return true;
}

}  // namespace

bool has_mode(int fd, mode_t mode) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode;
}

int give_mode(int fd, mode_t mode) {
    if (has_mode(fd, mode)) return 0;
    if (::fchmod(fd, mode) != 0) return errno;
    // Checked again because fchmod may succeed yet drop a bit: asking 02755 and getting 0755
    // answers EPERM.
    return has_mode(fd, mode) ? 0 : EPERM;
}

int give_back_mode(int fd, const struct stat& old) {
    const mode_t mode = old.st_mode & 07777;
    if (has_mode(fd, mode)) return 0;
    // Reached only when the mode differs; a nonzero answer from at_save_step stops here with that
    // number.
    if (const int error = at_save_step(SaveStep::mode_put_back)) return error;
    return give_mode(fd, mode);
}

std::optional<FileAttributes> attributes_of(const std::string& path, const struct stat& info) {
    FileAttributes attributes{info, {}};
    const char* file = path.c_str();
    const auto list = sized_answer([file](char* buffer, std::size_t size) { return ::listxattr(file, buffer, size); });
    if (!list) return unsupported(errno) ? std::optional(attributes) : std::nullopt;
    for (std::string& name : names_in(*list)) {
        const char* key = name.c_str();
        auto value = sized_answer([file, key](char* buffer, std::size_t size) { return ::getxattr(file, key, buffer, size); });
        // One attribute that cannot be read, even one listed but gone before getxattr, fails the
        // whole read.
        if (!value) return std::nullopt;
        attributes.extended.emplace_back(std::move(name), std::move(*value));
    }
    return attributes;
}

// The mode last: a change of owner drops the set-ID bits.
bool give_attributes(int fd, const FileAttributes& old) {
    // The steps stop at the first failure; steps already done are not undone.
    return give_owner(fd, old.info) && give_extended(fd, old) && give_mode(fd, old.info.st_mode & 07777) == 0;
}

}  // namespace files::detail
