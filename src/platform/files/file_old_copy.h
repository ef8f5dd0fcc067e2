// The copy of a file's old text that a save in place keeps on disk before it touches the file,
// named as a copy only once it is whole and flushed, in the folder file_copy_place.h chooses.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/file_new.h"

namespace files::detail {

// The file holding a copy of the old text while the file is written in place. Once whole it is
// kept on every way out but `remove`: should anything unforeseen end the save, the old text stays.
class OldTextCopy {
public:
    // Makes the copy of mode 0600 without an access list, whatever the umask or its folder's
    // default list (on a file system that keeps no modes, one its owner may read and write, or the
    // save is refused), copies the `size` bytes of the open file `source` (the file at `target`)
    // into it, flushes them, names the copy ".NAME.kopia-XXXXXX" and puts that name on disk
    // (flush_name); a failure is FileError naming `path` and saying the file was left as it was
    // (and, where the folder of the copy was replaced or moved meanwhile, naming it), and leaves no
    // copy. Until it is named the copy has no name, or ".velk.niepelna-XXXXXX" where the system
    // cannot name a file without one (it has no such files, or no /proc to name them through). It
    // lies beside the target, in the saver's own folder of copies or in the folder the system keeps
    // across restarts (file_copy_place.h); where none will do, the save is refused with the file
    // untouched.
    OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path);
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    int fd() const { return file_.fd(); }
    std::string name() const { return file_.path(); }
    // Removes the copy and puts its removal on disk where the system can: in a folder that cannot
    // be flushed, on a file system without a journal (ext2), a power cut may still bring it back.
    void remove();

private:
    Folder folder_;
    NewFile file_;
};

}  // namespace files::detail
