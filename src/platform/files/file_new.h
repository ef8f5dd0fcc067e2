// The files a save makes of its own (the new text before its rename, the copy of an old text):
// each gets its lasting name only once it is whole, so that a program that dies
// while writing one never leaves it under a name that says it is whole.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/file_save_support.h"

namespace files::detail {

// A folder opened for making files in it and flushing it, and its path for notes.
struct Folder {
    Descriptor fd;
    std::string path;
};

// The folder at `path`, opened; its descriptor is -1 (errno set) when it cannot be opened. A
// folder the saver may write but not read is opened without reading, which is enough to make
// files in it but not to flush it.
Folder opened_folder(const std::string& path);

// Puts on disk the name just given in `folder` to the open file `named` (a file or a folder made
// there): flushes the folder, or, where it cannot be flushed (opened without reading, or on a
// file system that flushes no folders), flushes the file itself, which on a file system with a
// journal commits its name with it. 0, or the error number of the flush.
int flush_name(const Folder& folder, int named);
// The word of a note on a file or folder whose name could not be put on disk, for the error number
// of flush_name.
std::string name_not_on_disk(int error);

// The name, but for its random letters, of a new text's file or of the saver's folder of copies
// while it is made: a program that dies then leaves it under a name that says it is not whole.
inline constexpr const char* kIncompletePrefix = ".velk.niepelny-";

// Tries names `prefix` and random letters, of fixed length whatever the saved file's name, until
// `take` (which makes a file or folder of that name, errno set where it cannot) takes one that no
// other file has; 0, or the error number why none could be taken.
template <class Take>
int take_new_name(const std::string& prefix, Take take) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        if (take(prefix + random_letters(6))) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Renames the entry `from` of the open folder to `to`, never over a file already there (EEXIST); 0
// or the error number. Where the file system cannot refuse to rename over a name, the name is
// looked at first, and found taken should the rename fail (EEXIST too); a file or an empty folder
// given that name between the look and the rename, by another run of the program, is renamed
// over, as the system lets it be.
int renamed_unless_taken(int folder, const std::string& from, const std::string& to);

// A new file in a folder. It has no name while it is written, where the system can name such a
// file once it is whole (it has them, and /proc to name them through); elsewhere it is made under
// a working name, its prefix followed by random letters, which says it is not whole. Its name is
// removed on every way out but `rename_over` and `keep`.
class NewFile {
public:
    explicit NewFile(const Folder& folder) : folder_(folder) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    // Makes the file, open for reading and writing, of mode `mode` as the system makes new files
    // (less the umask, or as the folder's default access list says), under a working name
    // beginning with `working_prefix` where it cannot be made without one; 0, or the error
    // number why it could not be made.
    int make(mode_t mode, const std::string& working_prefix);
    int fd() const { return fd_.get(); }
    // Its name in its folder ("" while it has none) and its full path.
    const std::string& entry() const { return entry_; }
    std::string path() const;

    // Gives it its lasting name, `prefix` (never a working prefix) followed by random letters;
    // never takes the name of a file already there. 0, or the error number why it could not be named.
    int name(const std::string& prefix);
    // Renames it over `entry` of its folder: from then on the file is that one; 0 or the error number.
    int rename_over(const std::string& entry);
    // Its name stays when it is dropped.
    void keep() { kept_ = true; }
    // Removes its name now.
    void remove();
    // Closes it, reporting the error close may return (a delayed write failure).
    int close() { return fd_.close(); }

private:
    int link_unnamed(const std::string& entry);

    const Folder& folder_;
    Descriptor fd_{-1};
    std::string entry_;
    bool kept_ = false;
};

}  // namespace files::detail
