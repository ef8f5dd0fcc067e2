// Where the copy of a file's old text may lie while the file is written in place. The copy is then
// the only whole old text, so it goes only where no other user can take it away and where it
// outlives a restart. Chooses the folder and makes the folders of the saver's own that are missing
// (nothing where a copy may not lie); makes no copy.
#pragma once

#include <string>

#include "platform/files/file_new.h"

namespace files::detail {

// The folder for the copy of the old text of `target` (saved as `path`):
// - beside it, where the saver may write its folder: a copy there is as safe as the file itself;
// - else the saver's own folder of copies, velk, below $XDG_STATE_HOME where that is absolute
//   (else below ~/.local/state), the missing folders on the way made as velk is, each only once the
//   folder it goes in is judged fit, the saver's alone (0700 whatever the umask, no list), read back
//   before it is named, its name flushed into its parent, and judged in turn; those made by a save
//   that will not keep its copy there are removed again (closed_folder.h);
// - else the folder the system keeps across restarts, /var/tmp (last_copies_folder).
// Either of the last two only where every folder from / down to it is root's or the saver's and
// no one else may replace a name in it (no one writes it, by its mode or its access list, but the
// saver and a group the user and group databases show the saver alone holding, as a user's
// private group, or it is sticky: folder_writers.h), where it outlives a restart (neither /tmp
// nor a folder below it, which the system empties at boot, nor on a file system in memory,
// whatever the environment says), and, for velk, where it is a real folder of the saver's closed
// to others, its access and default lists naming no one else (a velk the save makes is made the
// saver's alone, and read back before it is named: closed_folder.h). Where none will do, a
// FileError naming `path`, each folder and why it would not do, the file untouched.
Folder copies_folder(const std::string& target, const std::string& path);

// The FileError of a save of `path` refused because its old text could not be kept in a copy, for
// the reason `why`; the file is left untouched.
[[noreturn]] void refuse_copy(const std::string& path, const std::string& why);

// Why the copy of an old text could not be made, named or put on disk in `folder`, for the error
// number `error`: where the folder's path no longer leads to the folder opened (another run of the
// program replaced an empty velk with its own, or someone moved it), that, naming it; where its
// file system gives the copy a mode its owner may not read and write with, that, naming it; else
// the error's reason.
std::string why_no_copy_in(const Folder& folder, int error);

}  // namespace files::detail
