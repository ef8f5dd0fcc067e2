// Writes in place with the old text kept on disk first: a copy, named only once it is whole and
// flushed, made before the file is touched, put back should the write fail (file_undo.h),
// removed once it is not needed. The old text is never held in memory whole, so a file of any
// size is saved so.
#include "platform/files/file_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_attributes.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_old_copy.h"
#include "platform/files/file_save_support.h"
#include "platform/files/file_undo.h"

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

// Gives back the mode a write, or a request for room, dropped, where the saver may give it, that
// is as root or as the file's owner (see mode_to_give_back). Another user's write leaves what the
// system leaves, as the system allows no other. 0 or the error number.
int give_back_mode(int fd, const struct stat& old) {
    const uid_t saver = ::geteuid();
    if (saver != 0 && saver != old.st_uid) return 0;
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    return give_mode(fd, mode_to_give_back(old, now));
}

}  // namespace

void write_in_place(const std::string& target, const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) fail("Nie można zapisać pliku", path, errno);
    struct stat old {};
    if (::fstat(fd.get(), &old) != 0) fail("Nie można zapisać pliku", path, errno);
    if (!S_ISREG(old.st_mode)) fail("Nie można zapisać pliku", path, kNotRegular);

    OldTextCopy copy(fd.get(), static_cast<std::size_t>(old.st_size), target, path);
    int error = at_save_step(SaveStep::copy_kept);
    if (error == 0) error = write_over(fd.get(), bytes, static_cast<std::size_t>(old.st_size));
    if (error == 0) error = give_back_mode(fd.get(), old);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (error == 0) {
        copy.remove();
        return;
    }
    undo_failed_write(path, error, fd.get(), old, copy);
}

}  // namespace files::detail
