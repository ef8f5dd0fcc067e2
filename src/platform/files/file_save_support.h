// What the two ways of saving a file share: the file's folder, whether the saver may write in a
// folder, names of files of our own beside it, reading and writing a text whole, calls made again
// when a signal interrupts them, and the points at which a test may stop a save or make it fail.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace files::detail {

// The folder of a file's full path ("." for a bare name).
std::string folder_of(const std::string& target);
// The path of the entry `name` of the folder at `folder`, with no doubled slash below /.
std::string path_in(const std::string& folder, const std::string& name);
// Whether the saver may create, rename and remove files in the folder.
bool may_write_in(const std::string& folder);
// Whether the saver is of the group, as its own or as one of its others.
bool saver_belongs_to(gid_t group);
// `count` letters and digits picked at random, for names no other writer has picked.
std::string random_letters(int count);
// Texts are written, copied and compared a part at a time, so that a file of any size is saved
// without holding its old text in memory whole.
constexpr std::size_t kSavePart = std::size_t{1} << 20;

// Writes all `size` bytes at `offset` of the open file; 0, or the error number of the write that
// failed.
int write_at(int fd, const char* bytes, std::size_t size, std::size_t offset);
// Reads all `size` bytes at `offset` of the open file; 0, or the error number of the read that
// failed (kChangedWhileRead where the file ends before them).
int read_at(int fd, char* into, std::size_t size, std::size_t offset);

// Makes `call` (which answers 0 or an error number) again for as long as a signal interrupts it:
// a signal held while a save runs must not fail it (a request for room is interrupted so on some
// file systems, restarting or not).
template <class Call>
int uninterrupted(Call call) {
    int error = call();
    while (error == EINTR) error = call();
    return error;
}

// The points of a save at which the tests stop it (as if the program died there) or make it fail.
enum class SaveStep {
    folder_made,             // a folder for copies made (the saver's folder of copies under its working name, or one
                             // on the way to it), not yet closed to others
    folder_flush,            // that folder closed to others, about to be flushed: a failure is that flush's answer
    folder_closed,           // that folder closed to others and flushed, not yet judged (nor, the folder of copies,
                             // given its name)
    copies_folder_chosen,    // the folder for the copy of an old text chosen and opened, the copy not yet made
    name_flush,              // a name just given to a file or folder of the save's own, or just removed, about to be
                             // put on disk: a failure is that flush's answer
    rename_unless_taken,     // a file or folder of the save's own about to be renamed, never over another: a failure
                             // is that rename's answer (EINVAL: the file system cannot refuse to rename over a name)
    name_found_free,         // where it cannot refuse, the name found free, the rename not yet made
    temporary_part_written,  // a part of the new text written to its own file before its rename, more to come
    temporary_written,  // the new text flushed to a temporary file, before its rename
    copy_part_written,  // a part of the old text written to its copy, more to come
    copy_kept,          // the old text of a file written in place flushed to its copy
    room_requested,     // room for a longer text about to be asked for: the file may change from here on
    part_written,       // a part of the new text written over the old, more to come
    part_put_back,      // a part of the old text about to be written back over the file by the undo of a failed write
    mode_put_back,      // the old mode about to be given back to a file written in place, by the save or by its undo
};
// The tests' hook: called at each step; a nonzero answer is the error number the step fails with.
void set_save_hook(std::function<int(SaveStep)> hook);
int at_save_step(SaveStep step);

// Flushes the open file to disk, and cuts it to `size` bytes; 0, or the error number of the call,
// made again where a signal interrupts it.
int flush_file(int fd);
int cut_to(int fd, std::size_t size);

// Writes `bytes` over the start of the open file a part at a time, calling the tests' hook at
// `between` after each part but the last; 0, or the error number of the step that failed.
int write_in_parts(int fd, std::string_view bytes, SaveStep between);

// The folder kept across restarts where the copy of an old text goes when no folder of the saver's
// will do: /var/tmp, which the system keeps at boot; a test sets a stand-in of its own.
const std::string& last_copies_folder();
void set_last_copies_folder(std::string folder);

}  // namespace files::detail
