// Access control lists read in the system's own form: a version, then eight bytes an entry.
#include "platform/files/access_lists.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"

namespace files::detail {
namespace {

constexpr std::uint32_t kListVersion = 2;

// A number of `size` bytes at `at`, least significant first, as the system writes a list.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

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

}  // namespace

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

std::uint16_t mask_of(const std::vector<ListEntry>& list) {
    for (const ListEntry& entry : list)
        if (entry.kind == kMask) return entry.rights;
    return 7;
}

std::string unreadable_list(int error) { return "nie odczytano listy dostępu (" + reason(error) + ")"; }

}  // namespace files::detail
