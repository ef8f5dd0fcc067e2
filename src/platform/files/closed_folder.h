// The saver's own folder of copies, made whole or not at all: under a working name it is closed
// to others and flushed, and only then named, so that no folder of its name ever lets anyone else
// in, whether the program dies while making it or closing it fails.
#pragma once

#include <string>

#include "platform/files/file_new.h"

namespace files::detail {

// Makes the folder `name` in `parent` where it is missing, the saver's alone: mode 0700, with
// neither an access list nor a default list (those it would get from its parent's default list
// taken off), whether or not the umask or that list leaves the saver read. It is made, closed and
// flushed as ".velk.niepelny-" and random letters, then renamed to `name` and that name put on
// disk. "" where a folder of that name is there after (made now, or by another at the same
// time, or before: the caller judges it); else why not, in words, with nothing named `name` made
// and the working folder removed. A program that dies while making it leaves at most that
// working folder, empty.
std::string made_closed(const Folder& parent, const std::string& name);

}  // namespace files::detail
