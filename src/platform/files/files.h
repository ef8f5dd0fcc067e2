// Files as the program sees them: whole-file text read and write, masks, paths, and the
// program's own current directory. No chdir: each Files object keeps its own directory, so
// several programs (tests) can run side by side in one process.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_tables.h"
#include "platform/text.h"

namespace files {

// A file that cannot be opened, read, written or renamed.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::string path)
        : std::runtime_error(message), path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    // What the message says after the file's name: why, and what became of the file
    // ("(brak miejsca na dysku)"); the whole message when it does not name the file.
    std::string reason() const {
        const std::string_view message = what();
        const std::size_t at = path_.empty() ? std::string_view::npos : message.find(path_);
        if (at == std::string_view::npos) return std::string(message);
        const std::string_view rest = message.substr(at + path_.size());
        return std::string(rest.substr(rest.starts_with(' ') ? 1 : 0));
    }

private:
    std::string path_;
};

// The error of a read of the file at `path` (a full path) that ran out of memory.
FileError out_of_memory(std::string path);
// The error of showing the file at `path` (a full path) whose text did not fit in memory.
FileError out_of_memory_showing(std::string path);
// Runs `show`, which shows the text of the file at `path` (a full path): running out of memory
// there is told naming the file (FileError), not as a bare error of the library.
template <class Show>
void showing_file(const std::string& path, Show&& show) {
    try {
        show();
    } catch (const std::bad_alloc&) {
        throw out_of_memory_showing(path);
    }
}

struct PathParts {
    std::string folder;     // with its trailing "/", "" when none
    std::string name;       // without the extension
    std::string extension;  // with its ".", "" when none
};

// Splits a path (with "/" or "\" separators) into folder, name and extension.
PathParts split_path(std::string_view path);
// The file's name with its extension, without its folder ("C:\\BAZY\\REdom.BQZ" -> "REdom.BQZ").
std::string file_name(std::string_view path);
// "..\RADY\" -> "../RADY/": Windows separators become "/".
std::string to_slashes(std::string_view path);
// Case-insensitive (Polish letters too) match of a file name against a mask with * and ?.
bool matches_mask(std::string_view file_name, std::string_view mask);
// The characters of a text its file's encoding cannot hold, for a message: "„ж” w wierszu 1,
// „→” w wierszu 3" and, when there are more than those listed, " i jeszcze 4".
std::string listed_misses(const text::Cp1250Misses& misses);

// What tells a file and its version: where it is, its size and the times it was changed. Two
// differ when the file was written between them (or within one tick of the file system's clock).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec status_changed{};
    bool operator==(const FileIdentity& other) const;
};

struct TextFile {
    std::string text;                             // UTF-8, carriage returns dropped
    text::Encoding encoding = text::Encoding::Cp1250;  // what it was read as
    bool byte_order_mark = false;                 // a UTF-8 file that began with its mark (EF BB BF)
};

class Files {
public:
    // Starts in the process's working directory, or in the one given.
    Files();
    explicit Files(std::string current_dir);

    const std::string& current_dir() const { return current_dir_; }
    // Relative paths are taken from the current directory; throws FileError if it is no directory.
    void set_current_dir(std::string_view dir);
    // An absolute, normalised path with "/" separators and no trailing "/" (except the root).
    std::string resolve(std::string_view path) const;

    bool exists(std::string_view path) const;           // a regular file
    bool directory_exists(std::string_view path) const;
    // Some file matches the mask in the last component ("../RADY/zoo/*.HLP"),
    // case-insensitively; the folder part is found case-insensitively as well.
    bool any_matching(std::string_view path_with_mask) const;
    // Full paths of the files matching the mask, sorted by name.
    std::vector<std::string> list_matching(std::string_view path_with_mask) const;
    // Finds a file by name case-insensitively (the name the base gives may differ in case
    // from the one on disk); the full path, or "" when there is none.
    std::string find_case_insensitive(std::string_view path) const;
    // Deletes a file; a missing file counts as deleted.
    void remove(std::string_view path) const;
    // Makes a folder (its parents too); one that exists already is fine.
    void create_directory(std::string_view path) const;
    // Deletes an empty folder; a missing one counts as deleted. A folder that still holds
    // files raises FileError and keeps them.
    void remove_directory(std::string_view path) const;

    // Whole-file reads and writes. Only a regular file is read: anything else (a folder, a named
    // pipe, a device) is refused before it is opened, and a read that runs out of memory raises
    // FileError naming the file. Text files are decoded (CP1250, or UTF-8 when detected) and
    // carriage returns dropped, except in a file without a single line feed, whose lines end in
    // carriage returns alone (old Macintosh editors): there each one ends a line.
    // A text in UTF-16 or UTF-32 is refused (FileError). Writing encodes, puts the byte-order
    // mark first when asked to (UTF-8 only: a file read with one is saved as it came), turns
    // each LF into CR LF, and saves the file whole or not at all, keeping all it was besides
    // its text but what the system does not let a saver keep (see platform/files/file_save.h); a
    // symbolic link stays. A text that the
    // encoding cannot hold whole is not written (FileError naming its first such characters
    // and their lines).
    TextFile read_text(std::string_view path) const;
    void write_text(std::string_view path, std::string_view utf8, text::Encoding encoding = text::Encoding::Cp1250,
                    bool byte_order_mark = false) const;
    std::string read_bytes(std::string_view path) const;
    void write_bytes(std::string_view path, std::string_view bytes) const;
    // Whether the file could be written now, without touching it: raises the FileError a write
    // would (a folder or a device in its place, no permission to write it or its folder, a
    // read-only file system, a missing folder).
    void check_writable(std::string_view path) const;

private:
    std::string current_dir_;
};

// A file read line by line, front to back, through one buffer that a line longer than it only
// grows: reading a file of any size touches a megabyte of fresh memory, not the file's size.
// Lines are split at each LF and handed out as they are on disk (no decoding, CRs kept); a file
// read from its start that holds no LF at all but CRs is split at each CR instead (its lines
// end in CR alone), as Files::read_text reads it.
class FileLines {
public:
    // Opens the file; a file that cannot be opened, or is no regular file, raises FileError as
    // Files::read_bytes does; so does running out of memory for a line, and a text in UTF-16 or
    // UTF-32 (encodings the program does not read), as Files::read_text does.
    FileLines(const Files& files, std::string_view path);
    // The lines of the bytes [from, to) of the file `whole` has open (to: npos for its end), for
    // a part of a large file read beside the others; from and to stand where lines begin. Every
    // part reads the one open file, whatever takes its name meanwhile; `whole` must outlive it.
    FileLines(const FileLines& whole, std::size_t from, std::size_t to);
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;
    ~FileLines();

    struct Line {
        std::string_view bytes;  // good until the next call
        bool ended;              // a line end ended it (the last line of a file may have none)
    };
    // The next line; nullopt after the last one. A read error raises FileError.
    std::optional<Line> next();
    // Back to the first line.
    void rewind();
    // Everything not yet handed out, up to the end of the file, read whole: the caller's to
    // read (and to give back, see platform::release_pages) until the next call. The lines
    // after it are none.
    std::span<char> rest();
    // The file's size in bytes when it was opened (a regular file; 0 for one that tells none).
    std::size_t size() const { return size_; }
    // Where the first line that begins at or after `offset` begins: just after the first LF
    // from there on, or the file's end. Reads aside, leaving the lines handed out as they are.
    std::size_t line_start_from(std::size_t offset) const;
    // Raises FileError when the file was written since it was opened (its device, inode, size,
    // time of change or time of status change differ; the last is set by the system alone, so
    // a time of change put back does not hide a write): what was read of it may be part old
    // text and part new.
    void check_unchanged() const;

private:
    void fill();  // more of the file after the part not yet handed out
    void grow(std::size_t size);  // the buffer to this size; no memory for it is a FileError

    std::string path_;
    int fd_ = -1;
    bool owns_fd_ = true;  // a part of a file reads the descriptor of the whole
    std::size_t at_ = 0;   // where in the file the next read begins
    std::vector<char, platform::LargeTableAllocator<char>> buffer_;
    std::size_t begin_ = 0;  // the part not yet handed out: [begin_, end_)
    std::size_t end_ = 0;
    bool at_eof_ = false;
    char line_end_ = '\n';     // '\r' once the file shows it holds no LF but CRs
    bool handed_out_ = false;  // a line of the file was handed out since it was opened
    std::size_t size_ = 0;
    FileIdentity opened_{};  // the file as it was when it was opened
    std::size_t from_ = 0;               // the bytes read: [from_, from_ + range_)
    std::size_t range_ = std::string_view::npos;
    std::size_t left_ = std::string_view::npos;  // of the range, not read yet
};

}  // namespace files
