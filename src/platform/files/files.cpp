// The files layer: paths and masks, case-insensitive lookups, whole-file reads of regular files
// and whole-file writes (platform/files/file_save.h), all relative to a current directory this object
// keeps. Never calls chdir and never leaves an empty or half a file behind; failures are FileError.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/files/file_errors.h"
#include "platform/files/file_save.h"

namespace files {
namespace {

namespace fs = std::filesystem;

using detail::Descriptor;
using detail::fail;
using detail::kNotRegular;
using detail::reason;

std::string normalised(const std::string& absolute) {
    std::string out = fs::path(absolute).lexically_normal().generic_string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string join(const std::string& folder, std::string_view name) {
    return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
}

bool is_regular_file(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool is_directory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// Names of the entries of a folder that pass `keep`, in CP1250 order; none when it cannot be read.
template <typename Keep>
std::vector<std::string> entry_names(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (keep(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), text::cp1250_less);
    return names;
}

// The entry of `folder` named `name` up to letter case, the exact name preferred.
std::optional<std::string> find_entry(const std::string& folder, std::string_view name,
                                      bool (*is_kind)(const std::string&)) {
    const std::string exact = join(folder, name);
    if (is_kind(exact)) return exact;
    const auto names = entry_names(folder, [&](const std::string& entry) {
        return text::equal_ignoring_case(entry, name) && is_kind(join(folder, entry));
    });
    if (names.empty()) return std::nullopt;
    return join(folder, names.front());
}

// An absolute, normalised folder path found component by component, each up to letter case.
std::optional<std::string> find_folder(const std::string& absolute) {
    std::string found = "/";
    std::size_t begin = 1;
    while (begin < absolute.size()) {
        std::size_t end = absolute.find('/', begin);
        if (end == std::string::npos) end = absolute.size();
        const auto next = find_entry(found, std::string_view(absolute).substr(begin, end - begin), is_directory);
        if (!next) return std::nullopt;
        found = *next;
        begin = end + 1;
    }
    return found;
}

// Wildcard match over case-folded characters: * any run, ? exactly one character.
bool matches_folded(const std::u32string& name, const std::u32string& mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t star = std::u32string::npos;  // mask position after the last '*'
    std::size_t star_name = 0;                // name position that '*' has swallowed up to
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++n, ++m;
        } else if (m < mask.size() && mask[m] == U'*') {
            star = ++m;
            star_name = n;
        } else if (star != std::u32string::npos) {
            m = star;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == U'*') ++m;
    return m == mask.size();
}

// Characters of a name in lower case, for matching.
std::u32string folded(std::string_view utf8) { return text::code_points(text::to_lower(utf8)); }

std::string with_crlf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32);
    for (char c : bytes) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Carriage returns dropped; in a text without a single line feed each one ends a line.
std::string with_lf_line_ends(std::string text) {
    if (text.find('\n') == std::string::npos)
        std::replace(text.begin(), text.end(), '\r', '\n');
    else
        std::erase(text, '\r');
    return text;
}

FileIdentity identity_of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// The identity of the open file now; a failure to tell it is FileError.
FileIdentity identity_now(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) fail("Nie można odczytać pliku", path, errno);
    return identity_of(info);
}

// Refuses a file read whole or in lines that is no longer what it was when it was opened.
void require_unchanged(int fd, const FileIdentity& opened, const std::string& path) {
    if (!(identity_now(fd, path) == opened)) fail("Nie można odczytać pliku", path, detail::kChangedWhileRead);
}

// Refuses what is no regular file before reading from it.
void require_regular(const struct stat& info, const std::string& path) {
    if (S_ISDIR(info.st_mode)) fail("Nie można otworzyć pliku", path, EISDIR);
    if (!S_ISREG(info.st_mode)) fail("Nie można otworzyć pliku", path, kNotRegular);
}

// Opens a regular file for reading. Anything else is refused before it is opened: the open of
// a named pipe waits for a writer that may never come, and a device such as /dev/zero has no
// end. The open itself does not wait either, should a pipe take the file's place meanwhile.
int open_for_reading(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) fail("Nie można otworzyć pliku", path, errno);
    require_regular(info, path);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) fail("Nie można otworzyć pliku", path, errno);
    if (::fstat(fd.get(), &info) != 0) fail("Nie można odczytać pliku", path, errno);
    require_regular(info, path);
    return fd.release();
}

// Refuses a text file in UTF-16 or UTF-32, told by its first bytes, before anything of it is
// read as text: read as CP1250, its NULs would make every line an error and a save would break
// its line ends.
void refuse_wide_text(std::string_view first_bytes, const std::string& path) {
    switch (text::wide_encoding(first_bytes)) {
    case text::WideEncoding::utf32: fail("Nie można odczytać pliku", path, detail::kUtf32);
    case text::WideEncoding::utf16: fail("Nie można odczytać pliku", path, detail::kUtf16);
    case text::WideEncoding::none: return;
    }
}

void refuse_wide_text(int fd, const std::string& path) {
    char first[4096];
    ssize_t got = 0;
    do got = ::pread(fd, first, sizeof first, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) fail("Nie można odczytać pliku", path, errno);
    refuse_wide_text(std::string_view(first, static_cast<std::size_t>(got)), path);
}

// Reads into `bytes` from `filled` on until the end of the file or of the buffer; the count read.
std::size_t read_into(int fd, std::string& bytes, std::size_t filled, const std::string& path) {
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("Nie można odczytać pliku", path, errno);
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

// One allocation of the file's size and reads straight into it; a file that grows meanwhile, or
// one whose size the system does not know (some of /proc), is read on in growing steps.
std::string read_all(const std::string& path) {
    Descriptor fd(open_for_reading(path));
    const FileIdentity opened = identity_now(fd.get(), path);
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(opened.size) + 1);  // one byte more shows the end without another read
        std::size_t filled = read_into(fd.get(), bytes, 0, path);
        while (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2 + 65536);
            filled = read_into(fd.get(), bytes, filled, path);
        }
        bytes.resize(filled);
    } catch (const std::bad_alloc&) {
        fail("Nie można odczytać pliku", path, ENOMEM);
    }
    require_unchanged(fd.get(), opened, path);
    return bytes;
}

}  // namespace

// ---- Paths and masks ----

std::string to_slashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

PathParts split_path(std::string_view path) {
    const std::string slashed = to_slashes(path);
    const std::size_t slash = slashed.rfind('/');
    const std::size_t name_begin = slash == std::string::npos ? 0 : slash + 1;
    const std::string file_name = slashed.substr(name_begin);
    const std::size_t dot = file_name.rfind('.');
    PathParts parts;
    parts.folder = slashed.substr(0, name_begin);
    parts.name = file_name.substr(0, dot);
    parts.extension = dot == std::string::npos ? "" : file_name.substr(dot);
    return parts;
}

std::string file_name(std::string_view path) {
    const PathParts parts = split_path(path);
    return parts.name + parts.extension;
}

bool matches_mask(std::string_view file_name, std::string_view mask) {
    if (mask == "*.*") return true;  // "all files", also those without an extension
    return matches_folded(folded(file_name), folded(mask));
}

FileError out_of_memory(std::string path) {
    return FileError("Nie można odczytać pliku " + path + " (" + reason(ENOMEM) + ")", path);
}

FileError out_of_memory_showing(std::string path) {
    return FileError("Nie można pokazać pliku " + path + " (" + reason(ENOMEM) + ")", path);
}

std::string listed_misses(const text::Cp1250Misses& misses) {
    std::string out;
    for (const text::Cp1250Misses::Miss& miss : misses.first) {
        if (!out.empty()) out += ", ";
        out += "„" + miss.character + "” w wierszu " + std::to_string(miss.line);
    }
    if (misses.count > misses.first.size()) out += " i jeszcze " + std::to_string(misses.count - misses.first.size());
    return out;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return device == other.device && inode == other.inode && size == other.size && same(modified, other.modified) &&
           same(status_changed, other.status_changed);
}

// ---- Files ----

Files::Files() : current_dir_(normalised(fs::current_path().generic_string())) {}

Files::Files(std::string current_dir) : Files() {
    current_dir_ = resolve(current_dir);
}

void Files::set_current_dir(std::string_view dir) {
    const std::string resolved = resolve(dir);
    if (!is_directory(resolved)) throw FileError("Nie ma katalogu " + resolved, resolved);
    current_dir_ = resolved;
}

std::string Files::resolve(std::string_view path) const {
    const std::string slashed = to_slashes(path);
    if (slashed.starts_with('/')) return normalised(slashed);
    return normalised(join(current_dir_, slashed));
}

bool Files::exists(std::string_view path) const { return is_regular_file(resolve(path)); }

bool Files::directory_exists(std::string_view path) const { return is_directory(resolve(path)); }

bool Files::any_matching(std::string_view path_with_mask) const {
    return !list_matching(path_with_mask).empty();
}

std::vector<std::string> Files::list_matching(std::string_view path_with_mask) const {
    const PathParts parts = split_path(path_with_mask);
    const std::string mask = parts.name + parts.extension;
    const auto folder = find_folder(resolve(parts.folder));
    if (!folder || mask.empty()) return {};
    auto names = entry_names(*folder, [&](const std::string& name) {
        return matches_mask(name, mask) && is_regular_file(join(*folder, name));
    });
    for (auto& name : names) name = join(*folder, name);
    return names;
}

std::string Files::find_case_insensitive(std::string_view path) const {
    const std::string resolved = resolve(path);
    if (is_regular_file(resolved)) return resolved;
    const PathParts parts = split_path(resolved);
    const auto folder = find_folder(resolve(parts.folder));
    if (!folder) return "";
    return find_entry(*folder, parts.name + parts.extension, is_regular_file).value_or("");
}

void Files::remove(std::string_view path) const {
    const std::string resolved = resolve(path);
    if (::unlink(resolved.c_str()) != 0 && errno != ENOENT) fail("Nie można usunąć pliku", resolved, errno);
}

void Files::create_directory(std::string_view path) const {
    const std::string resolved = resolve(path);
    std::error_code error;
    fs::create_directories(resolved, error);
    if (error || !is_directory(resolved))
        fail("Nie można utworzyć katalogu", resolved, error ? error.value() : ENOTDIR);
}

void Files::remove_directory(std::string_view path) const {
    const std::string resolved = resolve(path);
    if (::rmdir(resolved.c_str()) != 0 && errno != ENOENT) fail("Nie można usunąć katalogu", resolved, errno);
}

TextFile Files::read_text(std::string_view path) const {
    const std::string full = resolve(path);
    const std::string bytes = read_all(full);
    refuse_wide_text(bytes, full);
    try {
        TextFile file;
        file.encoding = text::detect_encoding(bytes);
        file.byte_order_mark = file.encoding == text::Encoding::Utf8 && bytes.starts_with(text::kUtf8ByteOrderMark);
        file.text = with_lf_line_ends(text::decode(bytes, file.encoding));
        return file;
    } catch (const std::bad_alloc&) {
        fail("Nie można odczytać pliku", full, ENOMEM);
    }
}

void Files::write_text(std::string_view path, std::string_view utf8, text::Encoding encoding,
                       bool byte_order_mark) const {
    // A character the encoding cannot hold would become "?" without a word.
    constexpr std::size_t kListed = 5;
    if (encoding == text::Encoding::Cp1250) {
        const text::Cp1250Misses misses = text::cp1250_misses(utf8, kListed);
        if (misses.count > 0) {
            const std::string full = resolve(path);
            throw FileError("Nie można zapisać pliku " + full + " w kodzie CP1250 (nie ma w nim znaków " +
                                listed_misses(misses) + ")",
                            full);
        }
    }
    std::string bytes = with_crlf(text::encode(utf8, encoding));
    if (byte_order_mark && encoding == text::Encoding::Utf8) bytes.insert(0, text::kUtf8ByteOrderMark);
    write_bytes(path, bytes);
}

void Files::check_writable(std::string_view path) const { detail::check_saveable(resolve(path)); }

std::string Files::read_bytes(std::string_view path) const { return read_all(resolve(path)); }

// ---- Reading line by line ----

namespace {

// A file's lines are read through one buffer that stays in the processor's cache, no larger
// than the file. A large file is mostly read in parts, each through a buffer of its own, or whole
// (FileLines::rest): its first buffer serves to tell its encoding, and a huge page for it cost
// its whole 2 MB at the first touch. A line longer than the buffer doubles it.
constexpr std::size_t kSmallFileBuffer = 64 << 10;
constexpr std::size_t kSmallestBuffer = 4096;
constexpr std::size_t kRangeBuffer = 256 << 10;
constexpr std::size_t kLargeFileBuffer = kRangeBuffer;

std::size_t line_buffer_size(std::size_t file_size) {
    if (file_size >= kLargeFileBuffer) return kLargeFileBuffer;
    // One byte beyond the file, so that its end is met without growing the buffer.
    return std::clamp(file_size + 1, kSmallestBuffer, kSmallFileBuffer);
}

}  // namespace

FileLines::FileLines(const Files& files, std::string_view path)
    : path_(files.resolve(path)), fd_(open_for_reading(path_)) {
    try {
        opened_ = identity_now(fd_, path_);
        size_ = static_cast<std::size_t>(opened_.size);
        refuse_wide_text(fd_, path_);
        buffer_.resize(line_buffer_size(size_));
    } catch (...) {
        ::close(fd_);  // no destructor runs for an object never made
        throw;
    }
}

FileLines::FileLines(const FileLines& whole, std::size_t from, std::size_t to)
    : path_(whole.path_), fd_(whole.fd_), owns_fd_(false), size_(whole.size_), opened_(whole.opened_), from_(from) {
    range_ = left_ = to == std::string_view::npos ? to : to - std::min(from, to);
    // Parts of a file are read side by side: each through a buffer that stays in the cache.
    const std::size_t bytes = std::min(size_ - std::min(from, size_), range_);
    buffer_.resize(std::min(line_buffer_size(bytes), kRangeBuffer));
    rewind();
}

std::size_t FileLines::line_start_from(std::size_t offset) const {
    char window[4096];  // lines are short: a page of the file nearly always holds an LF
    for (;;) {
        const ssize_t got = ::pread(fd_, window, sizeof window, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("Nie można odczytać pliku", path_, errno);
        if (got == 0) return offset;
        if (const void* lf = std::memchr(window, '\n', static_cast<std::size_t>(got)))
            return offset + static_cast<std::size_t>(static_cast<const char*>(lf) - window) + 1;
        offset += static_cast<std::size_t>(got);
    }
}

FileLines::~FileLines() {
    if (owns_fd_) ::close(fd_);
}

void FileLines::check_unchanged() const { require_unchanged(fd_, opened_, path_); }

void FileLines::fill() {
    // The part not yet handed out moves to the front; a line longer than the buffer doubles it.
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) grow(buffer_.size() * 2);
    while (end_ < buffer_.size()) {
        if (left_ == 0) {
            at_eof_ = true;
            return;
        }
        const ssize_t got =
            ::pread(fd_, buffer_.data() + end_, std::min(buffer_.size() - end_, left_), static_cast<off_t>(at_));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("Nie można odczytać pliku", path_, errno);
        if (got == 0) {
            at_eof_ = true;
            return;
        }
        end_ += static_cast<std::size_t>(got);
        at_ += static_cast<std::size_t>(got);
        if (left_ != std::string_view::npos) left_ -= static_cast<std::size_t>(got);
    }
}

void FileLines::grow(std::size_t size) {
    try {
        buffer_.resize(size);
    } catch (const std::bad_alloc&) {
        fail("Nie można odczytać pliku", path_, ENOMEM);
    }
}

std::optional<FileLines::Line> FileLines::next() {
    for (;;) {
        const char* from = buffer_.data() + begin_;
        if (const void* end = std::memchr(from, line_end_, end_ - begin_)) {
            const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - from);
            begin_ += length + 1;
            handed_out_ = true;
            return Line{std::string_view(from, length), true};
        }
        if (at_eof_) {
            if (begin_ == end_) return std::nullopt;
            const std::string_view rest(from, end_ - begin_);
            // The whole file, read from its start, holds no LF: its lines end in CR alone.
            if (from_ == 0 && !handed_out_ && line_end_ == '\n' && rest.find('\r') != std::string_view::npos) {
                line_end_ = '\r';
                continue;
            }
            begin_ = end_;
            handed_out_ = true;
            return Line{rest, false};
        }
        fill();
    }
}

std::span<char> FileLines::rest() {
    // The buffer takes the whole rest at once when the file tells its size: growing it by
    // doubling would move the text read so far at every step.
    if (!at_eof_ && size_ > at_) {
        const std::size_t unread = std::min(size_ - at_, left_);
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
                  buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
        if (buffer_.size() < end_ + unread + 1) grow(end_ + unread + 1);
    }
    while (!at_eof_) fill();
    const std::span<char> all(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    handed_out_ = true;
    return all;
}

void FileLines::rewind() {
    at_ = from_;
    begin_ = end_ = 0;
    at_eof_ = false;
    handed_out_ = false;
    left_ = range_;
}

void Files::write_bytes(std::string_view path, std::string_view bytes) const {
    detail::save_whole(resolve(path), bytes);
}

}  // namespace files
