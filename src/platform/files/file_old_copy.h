// The copy of a file's old text that a save in place keeps on disk before it touches the file:
// where it may lie (beside the file, the saver's own folder of copies, the temporary folder, each
// only where no other user can take it away), and the file itself, named as a copy only once it
// is whole and flushed.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/file_new.h"

namespace files::detail {

// The file holding a copy of the old text while the file is written in place. Once whole it is
// kept on every way out but `remove`: should anything unforeseen end the save, the old text stays.
class OldTextCopy {
public:
    // Copies the `size` bytes of the open file `source` (the file at `target`), flushes them, names
    // the copy ".NAME.kopia-XXXXXX" and puts that name on disk (flush_name); a failure is
    // FileError naming `path` and saying the file was left as it was, and leaves no copy. Until it
    // is named the copy has no name, or ".velk.niepelna-XXXXXX" where the system cannot name a
    // file without one (it has no such files, or no /proc to name them through). It lies beside
    // the target where the saver may write its folder; else in $XDG_STATE_HOME/velk (else
    // ~/.local/state/velk), made where missing and flushed into its parents, where every folder
    // from / to it is root's or the saver's and none but they may replace a name in it (written by
    // no one else, or sticky), velk itself a real folder of the saver's closed to others; else in
    // the temporary folder ($TMPDIR, else /tmp) where it and the way to it are so. Where none
    // will do, the save is refused with the file untouched.
    OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path);
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    int fd() const { return file_.fd(); }
    std::string name() const { return file_.path(); }
    void remove() { file_.remove(); }

private:
    Folder folder_;
    NewFile file_;
};

}  // namespace files::detail
