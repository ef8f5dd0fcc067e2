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
    bool mode_old = false;        // the file has the mode it had before the save, all twelve bits
    int mode_error = 0;           // why it has not
};

// Whether the open file is, byte for byte and in its length, the first `size` bytes of `copy`:
// 0 when it is, kNotAsItsCopy when it is not, or the error number of a read that failed.
int holds_text_of(int fd, int copy, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    if (static_cast<std::size_t>(info.st_size) != size) return kNotAsItsCopy;
    std::vector<char> mine(std::min(size, kSavePart)), theirs(mine.size());
    for (std::size_t done = 0; done < size; done += mine.size()) {
        const std::size_t part = std::min(mine.size(), size - done);
        if (const int error = read_at(fd, mine.data(), part, done)) return error;
        if (const int error = read_at(copy, theirs.data(), part, done)) return error;
        if (std::memcmp(mine.data(), theirs.data(), part) != 0) return kNotAsItsCopy;
    }
    return 0;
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
    return cut_to(fd, size);
}

// Puts the old text and mode back, flushes them, and looks at the file against its copy.
Undone undo(int fd, const struct stat& old, const OldTextCopy& copy) {
    const std::size_t size = static_cast<std::size_t>(old.st_size);
    Undone undone;
    undone.text_error = put_back_text(fd, copy.fd(), size, undone.text_rewritten);
    undone.mode_error = give_back_mode(fd, old);
    const int flushed = flush_file(fd);
    if (undone.text_error == 0) undone.text_error = flushed;
    if (undone.text_error == 0) undone.text_error = holds_text_of(fd, copy.fd(), size);
    undone.text_old = undone.text_error == 0;
    // The mode as it was before the save, all twelve bits: a bit the system dropped and would not
    // let the saver give back is told, never taken for the file's own.
    undone.mode_old = has_mode(fd, old.st_mode & 07777);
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

void undo_failed_write(const std::string& path, int error, int fd, const struct stat& old, OldTextCopy& copy) {
    const Undone undone = undo(fd, old, copy);
    const std::string note = "Nie można zapisać pliku " + path + " (" + reason(error) + ")" + what_became_of(undone, copy.name());
    if (undone.text_old) copy.remove();
    throw FileError(note, path);
}

}  // namespace files::detail
