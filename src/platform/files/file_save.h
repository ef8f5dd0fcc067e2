// Saving a file whole as a careful editor does: the text replaces the old one completely or not
// at all, and the file stays what it was in all but its text (owner, group, mode with its set-ID
// bits, extended attributes and access control lists, links).
#pragma once

#include <string>
#include <string_view>

namespace files::detail {

// Raises the FileError a save of `path` (a full path) would raise before writing, touching
// nothing: a folder or a device in its place, a file the user may not write, a missing file in
// a folder the user may not write or that does not exist.
void check_saveable(const std::string& path);

// Saves `bytes` as the whole text of the file at `path` (a full path; a symbolic link stays a
// link and the file it leads to is saved, through as many links as the system follows). A new
// file, or one that a replacement keeps as it was, is written beside it as a file without a name
// (where the system has them and /proc to name them through; elsewhere under a name that says it
// is not whole, `.velk.niepelny-XXXXXX`), given the old one's attributes, flushed, named
// `.velkXXXXXX`, renamed over it, and that name put on disk: the folder flushed, or, where the
// saver cannot flush it (a folder it may write but not read), the file, whose flush commits its
// name with it on a file system with a journal. Any other (another user's file, one of several
// hard links, a file in a folder the user may not write, one with an attribute the saver may not
// give) is written in place after its old text is kept in a copy on disk
// (platform/files/file_in_place.h), and a failed write puts the old text back. Failures are
// FileError naming `path` and saying what became of the old text. The signals that would end the
// program wait for the save's end, and a limit on the size of files fails the write instead of
// ending the program (platform/files/held_signals.h); the note of a failed save is then written to
// the standard error too, before such a signal is given back.
// Not kept: the set-ID bits of a file written in place by another than its owner (the system
// drops them and lets only the owner give them back), and of any file written in place when the
// program is killed outright (SIGKILL) or the power fails midway; the set-group-ID bit of a file
// its owner saves from outside its group; file capabilities (`security.capability`) but where the
// file is replaced by one who may give them (root), for the system removes them on any write in
// place; and `trusted.*` attributes, which a saver without privileges cannot see. A program that
// dies in the moment between naming the new text's file and its rename leaves a `.velkXXXXXX`
// file with the whole new text beside the untouched file; one that dies while writing it, where
// the system cannot name a file without a name, leaves a `.velk.niepelny-XXXXXX` file with all or
// part of it.
void save_whole(const std::string& path, std::string_view bytes);

}  // namespace files::detail
