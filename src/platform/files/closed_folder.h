// The saver's own folders for copies (the folder of copies, and the missing folders on the way to
// it), each made whole or not at all: under a working name it is closed to others, flushed and read
// back, and only then named, so that no folder of its name the program makes ever lets anyone else
// in, whether the program dies while making it, closing it fails, or the file system keeps what
// closing it changed no more than it keeps a mode.
#pragma once

#include <string>

#include "platform/files/file_new.h"

namespace files::detail {

// Makes the folder `name` in `parent` where it is missing, the saver's alone: mode 0700, with
// neither an access list nor a default list (those it would get from its parent's default list
// taken off), whether or not the umask or that list leaves the saver read. It is made under the
// working name kIncompletePrefix and random letters, closed, flushed and read back (exactly 0700,
// the saver's, no list at all: stricter than the judgement of a folder found there, as a folder
// the program makes answers for the program's word), and renamed to `name` only where it is so;
// that name is then put on disk. "" where a folder of that name is there after (made now, or by
// another run at the same time, or before: the caller judges it); else why not, in words, the
// working folder removed. Nothing is then named `name` by this call, but where the rename was made
// and only putting the name on disk failed: that folder stays named, the saver's alone (0700, no
// list), and the note says its name is not on disk. A program that dies while making it leaves at
// most the working folder, empty. `named`, where given, is set once this call has named a folder
// `name` (the caller's to remove again, should it not use it).
std::string made_closed(const Folder& parent, const std::string& name, bool* named = nullptr);

}  // namespace files::detail
