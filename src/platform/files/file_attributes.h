// What a file is besides its text: owner, group, mode (set-ID bits too) and extended attributes
// (access control lists among them), read from an old file and given to the new one that
// replaces it. Never gives a part of them only: a new file either becomes what the old was or
// the caller is told that it could not.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace files::detail {

// Whether the error number says the file system keeps no extended attributes at all.
bool unsupported(int error);

// Calls `get(buffer, size)` (a listxattr or getxattr of one file) with a buffer as large as the
// answer needs, asking again should the answer grow meanwhile; nullopt on any other failure.
template <class Get>
std::optional<std::string> sized_answer(Get get) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string answer(static_cast<std::size_t>(size), '\0');
        const ssize_t got = get(answer.data(), answer.size());
        if (got >= 0) {
            answer.resize(static_cast<std::size_t>(got));
            return answer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

struct FileAttributes {
    struct stat info {};                                         // owner, group and mode
    std::vector<std::pair<std::string, std::string>> extended;  // name and value of each
};

// The attributes of the file at `path`, whose status is `info`; nullopt when some extended
// attribute cannot be read (it could not be given to a new file either).
std::optional<FileAttributes> attributes_of(const std::string& path, const struct stat& info);

// Makes the open file what `old` was: its owner and group first, then its extended attributes
// (those the new file has of its own, such as a list inherited from its folder, taken away),
// then its mode with the set-ID bits, which a write or a change of owner would drop. Called
// once the text is written. False when the system does not let the saver give every one.
bool give_attributes(int fd, const FileAttributes& old);

// Gives the open file the mode `mode` (set-ID bits too), where it has another, and looks at the
// result: 0, or the error number why the file does not have it (EPERM where the system dropped
// a bit without a word, as it does the set-group-ID bit for a saver outside the file's group).
int give_mode(int fd, mode_t mode);

// Whether the open file has the mode `mode`, all twelve bits of it.
bool has_mode(int fd, mode_t mode);

// Gives a file written in place back the mode it had before the save (`old`, all twelve bits),
// which a write or a request for room may have dropped, for the save and its undo alike. The rule
// of what the saver may give is the system's own, asked, never guessed: root gives any bit; the
// file's owner any but the set-group-ID bit when outside the file's group (the system drops it
// without a word); another user none (only the owner may change a mode). 0 when the file has its
// old mode again; else the error number why not (EPERM for a bit the saver may not give).
int give_back_mode(int fd, const struct stat& old);

}  // namespace files::detail
