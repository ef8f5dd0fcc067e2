// New files of a save's own: made without a name where the system allows (named through /proc
// once whole), else under a working name renamed once whole, never over a file already there.
#include "platform/files/file_new.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

// Whether a file made without a name can be given one: through its entry in /proc.
bool unnamed_files_can_be_named() { return ::access("/proc/self/fd", X_OK) == 0; }

// The errors of an open with O_TMPFILE that mean the system or the file system has no such files.
bool no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

Folder opened_folder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the saver may write but not list can still have files made in it.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return {Descriptor(fd), path};
}

// A folder opened without reading refuses a flush with EBADF, a file system that flushes no
// folders with EINVAL.
int flush_name(const Folder& folder, int named) {
    if (const int error = at_save_step(SaveStep::name_flush)) return error;
    if (::fsync(folder.fd.get()) == 0) return 0;
    if (errno != EBADF && errno != EINVAL) return errno;
    return ::fsync(named) == 0 ? 0 : errno;
}

std::string name_not_on_disk(int error) { return "jego nazwy nie zapisano na dysku (" + reason(error) + ")"; }

NewFile::~NewFile() {
    if (!kept_) remove();
}

int NewFile::make(mode_t mode, const std::string& working_prefix) {
    if (unnamed_files_can_be_named()) {
        fd_.reset(::openat(folder_.fd.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd_.get() >= 0) return 0;
        if (!no_unnamed_files(errno)) return errno;
    }
    return take_new_name(working_prefix, [&](const std::string& entry) {
        fd_.reset(::openat(folder_.fd.get(), entry.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (fd_.get() < 0) return false;
        entry_ = entry;
        return true;
    });
}

std::string NewFile::path() const { return folder_.path + "/" + entry_; }

int NewFile::name(const std::string& prefix) {
    return take_new_name(prefix, [&](const std::string& entry) {
        // take_new_name reads why from errno, which a rename's answer need not have left there.
        errno = entry_.empty() ? link_unnamed(entry) : renamed_unless_taken(folder_.fd.get(), entry_, entry);
        if (errno != 0) return false;
        entry_ = entry;
        return true;
    });
}

int NewFile::link_unnamed(const std::string& entry) {
    const std::string own = "/proc/self/fd/" + std::to_string(fd_.get());
    return ::linkat(AT_FDCWD, own.c_str(), folder_.fd.get(), entry.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// A file system that cannot refuse to rename over a name (EINVAL) is asked first whether the
// name is free; should it be taken between that look and the rename (by another run of the
// program), a rename that then fails finds it taken. A file, or an empty folder, given that name
// meanwhile is renamed over, as the system lets it be: where it was another run's folder of copies,
// that run, should it not have made its copy yet, fails to make it in the folder it opened and
// refuses its save with a note naming the folder replaced (file_copy_place.h).
int renamed_unless_taken(int folder, const std::string& from, const std::string& to) {
    int error = at_save_step(SaveStep::rename_unless_taken);
    if (error == 0) error = ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error != EINVAL) return error;
    struct stat there {};
    if (::fstatat(folder, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return errno = EEXIST;
    if ((error = at_save_step(SaveStep::name_found_free)) != 0) return error;
    if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0) return 0;
    error = errno;
    return ::fstatat(folder, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 ? EEXIST : error;
}

int NewFile::rename_over(const std::string& entry) {
    if (::renameat(folder_.fd.get(), entry_.c_str(), folder_.fd.get(), entry.c_str()) != 0) return errno;
    entry_.clear();
    return 0;
}

void NewFile::remove() {
    if (!entry_.empty()) ::unlinkat(folder_.fd.get(), entry_.c_str(), 0);
    entry_.clear();
}

}  // namespace files::detail
