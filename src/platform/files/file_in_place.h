// Writing a file's new text through its own name, for the files a replacement would change
// (another user's, one of several hard links, one in a folder the saver may not write). The old
// text is kept on disk first, so that whenever the program dies the file holds its old text or
// its new one whole, or the old text lies whole in that copy.
#pragma once

#include <string>
#include <string_view>

namespace files::detail {

// Makes `bytes` the whole text of the regular file at `target` (no symbolic link), keeping its
// owner, group and links, and its mode with its set-ID bits where the saver may give them (see
// file_save.h). Its old text is first copied to a file of mode 0600 and flushed: beside it where
// the saver may write its folder, else where no other user can take it away and it outlives a
// restart (file_copy_place.h); where no folder will do, the save is refused with the file
// untouched. The copy is named ".NAME.kopia-XXXXXX" only once it is whole and flushed (until then
// it has no name, or ".velk.niepelna-XXXXXX" where the system cannot name a file without one).
// Room is asked for the growth of a longer text only. The copy is removed, and its removal put on
// disk, once the new text is flushed, or once a failed write has been undone. Failures are
// FileError naming `path` and saying what the file is seen to be once the undo is over
// (file_undo.h): unchanged, or its old text put back, each with its mode (all twelve bits as
// before the save) or with a word that its mode could not be given back; or its old text lying in
// the copy the note names, which then stays.
void write_in_place(const std::string& target, const std::string& path, std::string_view bytes);

}  // namespace files::detail
