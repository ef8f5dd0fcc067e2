// Writing a file's new text through its own name, for the files a replacement would change
// (another user's, one of several hard links, one in a folder the saver may not write). The old
// text is kept on disk first, so that whenever the program dies the file holds its old text or
// its new one whole, or the old text lies whole in that copy.
#pragma once

#include <string>
#include <string_view>

namespace files::detail {

// Makes `bytes` the whole text of the regular file at `target` (no symbolic link), keeping its
// owner, group, mode and links. Its old text is first copied to a file of mode 0600 beside it,
// or, when its folder may not be written, in the saver's own folder $XDG_STATE_HOME/velk (else
// ~/.local/state/velk, else the system's temporary folder), named ".NAME.kopia-XXXXXX", and
// flushed; the copy is removed once the new text is flushed, or once a failed write has been
// undone. Failures are FileError naming `path` and saying what became of the old text.
void write_in_place(const std::string& target, const std::string& path, std::string_view bytes);

}  // namespace files::detail
