// Undoing a failed write in place from the copy of the file's old text, and telling the user what
// became of the file. What the note says is decided from what the file is seen to be against its
// copy once the undo is over (its bytes, its length, its mode with the set-ID bits), never from
// the step at which the write failed: a request for room may fail before a byte changes or after
// it lengthened the file, a write of the same bytes may fail on a copy-on-write disk, and the
// system drops set-ID bits on writes and requests for room alike.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/files/file_old_copy.h"

namespace files::detail {

// Makes the open file at `path` its old text and mode again where it is not and throws the
// FileError that tells `error` (why the write failed) and what the file is seen to be afterwards:
// - its text and mode as they were: "plik pozostał bez zmian";
// - its text put back (a part of it, or its length, differed), its mode too: "przywrócono jego
//   dawny tekst";
// - its text as it was or put back, its mode not, all twelve bits of it against the mode before the
//   save (the system dropped a set-ID bit that it lets the saver not give back: another user's, or
//   the set-group-ID bit of an owner outside the file's group): "jego tekst pozostał bez zmian,
//   lecz nie jego uprawnienia (…)" or "przywrócono jego dawny tekst, lecz nie jego uprawnienia (…)";
// - its text not put back: "ani przywrócić jego dawnego tekstu (…)", and "ani jego uprawnień (…)"
//   where its mode could not be given back either, then the name of the copy, which stays.
// The copy is removed wherever the file holds its old text. Only the parts of the text that
// differ from the copy are written back, so that the parts a failed write left alone need no room
// on a copy-on-write disk; the mode is given back whether the text came back or not.
[[noreturn]] void undo_failed_write(const std::string& path, int error, int fd, const struct stat& old,
                                    OldTextCopy& copy);

}  // namespace files::detail
