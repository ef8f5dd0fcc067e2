// Writes in place with the old text kept on disk first: a copy, named only once it is whole and
// flushed, made before the file is touched, put back should the write fail, removed once it is
// not needed. The old text is never held in memory whole, so a file of any size is saved so.
#include "platform/files/file_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_old_copy.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

// Writes `bytes` over the start of the open file, a part at a time, and cuts it to their size;
// 0, or the error number of the step that failed. Room for a longer text is asked for first, so
// that a full disk mostly stops the save before the old text is overwritten; the request itself
// may lengthen the file and then fail (ext4 keeps the room it got, the C library writes zeros
// past the end where the file system has no such requests).
int write_over(int fd, std::string_view bytes, std::size_t old_size) {
    if (bytes.size() > old_size) {
        if (const int error = at_save_step(SaveStep::room_requested)) return error;
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return error;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t part = std::min(kSavePart, bytes.size() - done);
        if (const int error = write_at(fd, bytes.data() + done, part, done)) return error;
        done += part;
        if (done < bytes.size())
            if (const int error = at_save_step(SaveStep::part_written)) return error;
    }
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
}

// Gives back the mode a write, or a request for room, dropped: the old one with its set-ID bits
// where the saver may give it, that is as root or as the file's owner (an owner outside the
// file's group may not give the set-group-ID bit; it keeps what the system left of it). Another
// user's write leaves what the system leaves, as the system allows no other. 0 or the error number.
int give_back_mode(int fd, const struct stat& old) {
    const uid_t saver = ::geteuid();
    if (saver != 0 && saver != old.st_uid) return 0;
    mode_t mode = old.st_mode & 07777;
    if (saver != 0 && !saver_belongs_to(old.st_gid)) {
        struct stat now {};
        if (::fstat(fd, &now) != 0) return errno;
        mode = (mode & ~mode_t{S_ISGID}) | (now.st_mode & S_ISGID);
    }
    return give_mode(fd, mode);
}

// Puts the old text back from its copy, with the mode the writes dropped, flushes it and checks
// that the file is its old text again; 0, or the error number why it is not (EIO where it reads
// otherwise). `mode_error` tells whether the mode could be given back.
int put_back(int fd, const OldTextCopy& copy, const struct stat& old, int& mode_error) {
    const std::size_t size = static_cast<std::size_t>(old.st_size);
    if (const int error = copy_text(copy.fd(), fd, size, std::nullopt)) return error;
    mode_error = give_back_mode(fd, old);
    if (::fsync(fd) != 0) return errno;
    return holds_text_of(fd, copy.fd(), size) ? 0 : EIO;
}

// Tells a failed write in place, after making the file its old text again. The file may have
// changed once a call that can change it was made (`may_have_changed`); before that it is said
// to be unchanged only when it is seen to be its old text, length included.
[[noreturn]] void fail_written(const std::string& path, int error, bool may_have_changed, int fd, const struct stat& old,
                               OldTextCopy& copy) {
    const std::string failed = "Nie można zapisać pliku " + path + " (" + reason(error) + ")";
    if (!may_have_changed && holds_text_of(fd, copy.fd(), static_cast<std::size_t>(old.st_size))) {
        copy.remove();
        throw FileError(failed + "; plik pozostał bez zmian", path);
    }
    int mode_error = 0;
    if (const int undo_error = put_back(fd, copy, old, mode_error))
        throw FileError(failed + " ani przywrócić jego dawnego tekstu (" + reason(undo_error) + "); dawny tekst jest w pliku " +
                            copy.name(),
                        path);
    copy.remove();
    if (mode_error != 0)
        throw FileError(failed + "; przywrócono jego dawny tekst, lecz nie jego uprawnienia (" + reason(mode_error) + ")",
                        path);
    throw FileError(failed + "; przywrócono jego dawny tekst", path);
}

}  // namespace

void write_in_place(const std::string& target, const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) fail("Nie można zapisać pliku", path, errno);
    struct stat old {};
    if (::fstat(fd.get(), &old) != 0) fail("Nie można zapisać pliku", path, errno);
    if (!S_ISREG(old.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);

    OldTextCopy copy(fd.get(), static_cast<std::size_t>(old.st_size), target, path);
    bool may_have_changed = false;
    int error = at_save_step(SaveStep::copy_kept);
    if (error == 0) {
        may_have_changed = true;  // from the first call that may change the file, the request for room
        error = write_over(fd.get(), bytes, static_cast<std::size_t>(old.st_size));
    }
    if (error == 0) error = give_back_mode(fd.get(), old);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (error == 0) {
        copy.remove();
        return;
    }
    fail_written(path, error, may_have_changed, fd.get(), old, copy);
}

}  // namespace files::detail
