// The undo of a failed write in place: the parts of the old text the file no longer holds written
// back from the copy, the length cut back, the mode given back; then a look at the file, which
// alone decides what the note says.
#include "platform/files/file_undo.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

// What the undo did and what the file is seen to be once it is over.
struct Undone {
    bool text_rewritten = false;  // a part of the text, or its length, differed from the copy
    bool text_old = false;        // the file holds its old text, length included, flushed to disk
    int text_error = 0;           // why it does not
    bool mode_old = false;        // the file has the mode the saver gives it back
    int mode_error = 0;           // why it has not
};

// Whether the open file is, byte for byte and in its length, the first `size` bytes of `copy`.
bool holds_text_of(int fd, int copy, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) != size) return false;
    std::vector<char> mine(std::min(size, kSavePart)), theirs(mine.size());
    for (std::size_t done = 0; done < size; done += mine.size()) {
        const std::size_t part = std::min(mine.size(), size - done);
        if (read_at(fd, mine.data(), part, done) != 0 || read_at(copy, theirs.data(), part, done) != 0) return false;
        if (std::memcmp(mine.data(), theirs.data(), part) != 0) return false;
    }
    return true;
}

// Writes back over the open file each part of the old text (the `size` bytes of `copy`) that it
// does not hold, and cuts it to that size; 0, or the error number of the step that failed.
// `rewritten` tells whether any part or the length differed.
int put_back_text(int fd, int copy, std::size_t size, bool& rewritten) {
    std::vector<char> old_part(std::min(size, kSavePart)), file_part(old_part.size());
    for (std::size_t done = 0; done < size; done += old_part.size()) {
        const std::size_t length = std::min(old_part.size(), size - done);
        if (const int error = read_at(copy, old_part.data(), length, done)) return error;
        const bool same = read_at(fd, file_part.data(), length, done) == 0 &&
                          std::memcmp(old_part.data(), file_part.data(), length) == 0;
        if (same) continue;
        rewritten = true;
        if (const int error = at_save_step(SaveStep::part_put_back)) return error;
        if (const int error = write_at(fd, old_part.data(), length, done)) return error;
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    if (static_cast<std::size_t>(now.st_size) == size) return 0;
    rewritten = true;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// Gives the open file back the mode it had before the save (`old`), where it has another; 0, or
// the error number why it cannot (another user may not give set-ID bits back).
int put_back_mode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    const mode_t wanted = mode_to_give_back(old, now);
    if ((now.st_mode & 07777) == wanted) return 0;
    if (const int error = at_save_step(SaveStep::mode_put_back)) return error;
    return give_mode(fd, wanted);
}

bool has_mode_to_give_back(int fd, const struct stat& old) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode_to_give_back(old, now);
}

// Puts the old text and mode back, flushes them, and looks at the file against its copy.
Undone undo(int fd, const struct stat& old, const OldTextCopy& copy) {
    const std::size_t size = static_cast<std::size_t>(old.st_size);
    Undone undone;
    undone.text_error = put_back_text(fd, copy.fd(), size, undone.text_rewritten);
    undone.mode_error = put_back_mode(fd, old);
    if (::fsync(fd) != 0 && undone.text_error == 0) undone.text_error = errno;
    undone.text_old = undone.text_error == 0 && holds_text_of(fd, copy.fd(), size);
    if (!undone.text_old && undone.text_error == 0) undone.text_error = EIO;
    undone.mode_old = has_mode_to_give_back(fd, old);
    if (undone.mode_old) undone.mode_error = 0;
    if (!undone.mode_old && undone.mode_error == 0) undone.mode_error = EPERM;
    return undone;
}

// What became of the file, as the note goes on after "Nie można zapisać pliku PATH (why)".
std::string what_became_of(const Undone& undone, const std::string& copy_name) {
    const std::string mode_not_back = "nie jego uprawnienia (" + reason(undone.mode_error) + ")";
    if (!undone.text_old)
        return " ani przywrócić jego dawnego tekstu (" + reason(undone.text_error) + ")" +
               (undone.mode_old ? "" : " ani jego uprawnień (" + reason(undone.mode_error) + ")") +
               "; dawny tekst jest w pliku " + copy_name;
    if (!undone.text_rewritten)
        return undone.mode_old ? "; plik pozostał bez zmian" : "; jego tekst pozostał bez zmian, lecz " + mode_not_back;
    return undone.mode_old ? "; przywrócono jego dawny tekst" : "; przywrócono jego dawny tekst, lecz " + mode_not_back;
}

}  // namespace

mode_t mode_to_give_back(const struct stat& old, const struct stat& now) {
    const mode_t mode = old.st_mode & 07777;
    const uid_t saver = ::geteuid();
    if (saver == 0 || saver != old.st_uid || saver_belongs_to(old.st_gid)) return mode;
    return (mode & ~mode_t{S_ISGID}) | (now.st_mode & S_ISGID);
}

void undo_failed_write(const std::string& path, int error, int fd, const struct stat& old, OldTextCopy& copy) {
    const Undone undone = undo(fd, old, copy);
    const std::string note = "Nie można zapisać pliku " + path + " (" + reason(error) + ")" + what_became_of(undone, copy.name());
    if (undone.text_old) copy.remove();
    throw FileError(note, path);
}

}  // namespace files::detail
