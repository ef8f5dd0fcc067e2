// The folders a save makes for its copies (the saver's folder of copies, and the missing folders
// on the way to it) are the saver's alone, whatever the umask or a default list they inherit:
// closed to everyone else, flushed, and read back before anything is named or put in them, since a
// file system may let a change succeed and keep nothing of it.
#pragma once

#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/file_new.h"

namespace files::detail {

// Closes the folder `entry` of `parent`, just made by the saver, to everyone else, puts that on
// disk, and reads it back: "" where it is the saver's alone, `made` then it, opened; else why not,
// in words. Its mode is changed to 0700 through its name first, so that a saver who may not read it
// (under a umask of 0477, or a default list giving the owner no read) may then open it to take its
// lists off, which leaves the mode as that change made it; no other user or group named in them
// has had any right meanwhile, as a folder of mode 0700 gets a mask of none. Read back, it must be
// exactly as made: the saver's, of mode 0700, with neither an access list nor a default list. That
// is stricter than the judgement of a folder found there (folder_writers.h), which lets a group of
// the saver's alone in: a folder the program makes answers for the program's word. A file system
// may let a change of mode or owner, or the removal of a list, succeed and change nothing (exFAT
// through FUSE keeps the mode its mount gives every folder); the answer then says what it kept.
std::string closed_to_others(const Folder& parent, const std::string& entry, Descriptor& made);

}  // namespace files::detail
