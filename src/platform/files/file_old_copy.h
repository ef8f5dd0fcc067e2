// The copy of a file's old text that a save in place keeps on disk before it touches the file:
// where it may lie (beside the file, the saver's own folder of copies, the temporary folder), and
// the file itself, named as a copy only once it is whole and flushed.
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
    // the copy ".NAME.kopia-XXXXXX" and flushes its folder; a failure is FileError naming `path`
    // and saying the file was left as it was, and leaves no copy. Until it is named the copy has
    // no name, or ".velk.niepelna-XXXXXX" where the system has no files without one.
    OldTextCopy(int source, std::size_t size, const std::string& target, const std::string& path);
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    int fd() const { return file_.fd(); }
    std::string name() const { return file_.path(); }
    void remove() { file_.remove(); }

private:
    [[noreturn]] static void refuse(const std::string& path, int error);

    Folder folder_;
    NewFile file_;
};

}  // namespace files::detail
