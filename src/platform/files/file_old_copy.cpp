// The making of the copy of an old text: copied a part at a time, flushed, named as a copy only
// once whole, its name put on disk before the file it keeps is touched; and its removal, put on
// disk too. Where it lies is file_copy_place's choice.
#include "platform/files/file_old_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/files/access_lists.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_copy_place.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 255;
// The name of a copy while it is written, where the system has no files without a name.
constexpr const char* kIncompleteCopyPrefix = ".velk.niepelna-";

// Copies the first `size` bytes of one open file over the start of another and cuts it to that
// size, calling the tests' hook at `step` after each part but the last; 0, or the error number of
// the step that failed (kChangedWhileRead where the file grew shorter meanwhile: the copy would
// not be whole).
int copy_text(int from, int to, std::size_t size, SaveStep step) {
    std::vector<char> part(std::min(size, kSavePart));
    for (std::size_t done = 0; done < size; done += part.size()) {
        const std::size_t length = std::min(part.size(), size - done);
        if (const int error = read_at(from, part.data(), length, done)) return error;
        if (const int error = write_at(to, part.data(), length, done)) return error;
        if (done + length < size)
            if (const int error = at_save_step(step)) return error;
    }
    return cut_to(to, size);
}

// Gives the copy just made the mode 0600 without an access list, whatever the umask or a default
// list of its folder made of it, so that its owner may open it (it may be the only whole old text)
// and no one else may; 0, or the error number why not. A file system that keeps no modes may keep
// another mode, or refuse the change (vfat does, with EPERM, for a mode it cannot hold, though the
// file is the saver's own): a copy its owner may not read and write is refused (kNoOwnersRights).
int the_savers_alone(int fd) {
    if (::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && !unsupported(errno)) return errno;
    if (::fchmod(fd, 0600) != 0 && errno != EPERM && !unsupported(errno)) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    return (info.st_mode & 0600) == 0600 ? 0 : kNoOwnersRights;
}

// The copy's lasting name: ".NAME.kopia-" and random letters, or ".velk.kopia-" and them where the
// file's name is too long for that.
std::string copy_prefix(const std::string& target) {
    constexpr int kLetters = 6;
    const std::string own = "." + fs::path(target).filename().string() + ".kopia-";
    return own.size() + kLetters <= kLongestName ? own : ".velk.kopia-";
}

}  // namespace

OldTextCopy::OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path)
    : folder_(copies_folder(target, path)), file_(folder_) {
    const auto refuse = [&](int error) { refuse_copy(path, why_no_copy_in(folder_, error)); };
    if (const int error = file_.make(0600, kIncompleteCopyPrefix)) refuse(error);
    if (const int error = the_savers_alone(file_.fd())) refuse(error);
    if (const int error = copy_text(source, file_.fd(), size, SaveStep::copy_part_written)) refuse(error);
    if (const int error = flush_file(file_.fd())) refuse(error);
    if (const int error = file_.name(copy_prefix(target))) refuse(error);
    file_.keep();
    // The name must be on disk before the file is touched.
    if (const int error = flush_name(folder_, file_.fd())) {
        file_.remove();
        refuse(error);
    }
}

// A copy whose removal a power cut undid would come back whole under its name, telling of a save
// that did not fail; its folder is flushed (or, where it cannot be, the removed file, whose flush
// commits its removal with it on a file system with a journal). Should that flush fail, the save
// stands all the same: what may come back is a whole old text under a name that says so.
void OldTextCopy::remove() {
    file_.remove();
    flush_name(folder_, file_.fd());
}

}  // namespace files::detail

