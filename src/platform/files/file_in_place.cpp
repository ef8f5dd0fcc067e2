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
// 0, or the error number of the step that failed. Room for the growth of a longer text, from the
// old length on, is asked for first, so that a full disk mostly stops the save before the old text
// is overwritten (room already the file's is not asked for again: xfs would reserve it anew and
// refuse a save it has room for); the request itself may lengthen the file and then fail (ext4
// keeps the room it got, the C library writes zeros past the end where the file system has no
// such requests).
int write_over(int fd, std::string_view bytes, std::size_t old_size) {
    if (bytes.size() > old_size) {
        const int error = uninterrupted([&] {
            if (const int step_error = at_save_step(SaveStep::room_requested)) return step_error;
            return ::posix_fallocate(fd, static_cast<off_t>(old_size), static_cast<off_t>(bytes.size() - old_size));
        });
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return error;
    }
    if (const int error = write_in_parts(fd, bytes, SaveStep::part_written)) return error;
    return cut_to(fd, bytes.size());
}

// Gives the file its mode from before the save once its new text is written. The bits the system
// lets the saver not give back (set-ID bits for another than the owner, the set-group-ID bit for
// an owner outside the file's group) are what a save in place does not keep (file_save.h): the
// save stands without them. 0, or the error number of a failure of another kind.
int give_back_what_may_be_given(int fd, const struct stat& old) {
    const int error = give_back_mode(fd, old);
    return error == EPERM ? 0 : error;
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
    if (error == 0) error = give_back_what_may_be_given(fd.get(), old);
    if (error == 0) error = flush_file(fd.get());
    if (error == 0) {
        copy.remove();
        return;
    }
    undo_failed_write(path, error, fd.get(), old, copy);
}

}  // namespace files::detail
