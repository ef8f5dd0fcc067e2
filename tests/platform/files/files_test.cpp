// Tests of the files layer: paths, masks, case-insensitive lookups, text reads and atomic writes.
// Each test works in a fresh temporary folder of its own and removes it afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/output_file.h"
#include "file_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// An allocation the machine cannot give raises std::bad_alloc, as it does without the sanitizer,
// instead of ending the tests with the sanitizer's report: reads larger than memory are tested.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

namespace fs = std::filesystem;
using files::FileError;
using files::Files;
using namespace files_test;

// ---- Paths and masks ----

TEST(Paths, SplitIntoFolderNameAndExtension) {
    // Each row gives the path as the caller writes it and the three parts expected back. The
    // folder keeps its trailing slash, the extension keeps its dot, and backslashes come back as
    // slashes.
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // Only the last dot of the name starts the extension, so "archive.tar.gz" keeps ".tar" in its
    // name. A dot inside the folder ("dir.d/") starts none. A path ending in a slash is all
    // folder, with an empty name. The empty path gives three empty parts.
    const Case cases[] = {
        {"..\\RADY\\REzoo.BQZ", "../RADY/", "REzoo", ".BQZ"},
        {"/home/u/raport.rpt", "/home/u/", "raport", ".rpt"},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {"README", "", "README", ""},
        {"RADY/", "RADY/", "", ""},
        {"", "", "", ""},
        {"dir.d/file", "dir.d/", "file", ""},
    };
    // Streaming the path into each expectation names the failing row when one part differs.
    for (const Case& c : cases) {
        const files::PathParts parts = files::split_path(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
    // to_slashes only swaps the separators: the ".." stays as it is, unresolved.
    EXPECT_EQ(files::to_slashes("..\\RADY\\"), "../RADY/");
}

// Masks use "*" for any run of characters and "?" for exactly one character, both compared without
// regard to letter case.
TEST(Paths, MatchMasksIgnoringCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // Case folding covers Polish letters as well as ASCII, and "?" counts characters, not bytes.
    // "a*bc" against "abcbc" needs the star to give back what it first took and try again, while
    // "abcbd" fails after all retries. "*.*" also matches a name with no dot. An empty mask
    // matches no non-empty name, while "*" matches even the empty name.
    const Case cases[] = {
        {"dźzoo.bqz", "DŹ*.BQZ", true},
        {"DŹZOO.BQZ", "dź*.bqz", true},
        {"dzzoo.bqz", "DŹ*.BQZ", false},
        {"REzoo.BQZ", "re*.bqz", true},
        {"MOzoo.BQZ", "RE*.BQZ", false},
        {"REzoo.BQZ.bak", "RE*.BQZ", false},
        {"ŻABA.RPT", "żaba.rpt", true},
        {"a.txt", "?.TXT", true},
        {"ą.txt", "?.txt", true},  // one character, two bytes
        {"ab.txt", "?.txt", false},
        {"abcbc", "a*bc", true},
        {"abcbd", "a*bc", false},
        {"aXbXc", "*x*x*", true},
        {"anything", "*", true},
        {"", "*", true},
        {"x", "", false},
        {"README", "*.*", true},
        {"notes.txt", "*.*", true},
    };
    // matches_mask takes the name first and the mask second; the failure message shows them in the
    // same order.
    for (const Case& c : cases) {
        EXPECT_EQ(files::matches_mask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
    }
}

// ---- Current directory ----

TEST_F(FilesTest, ResolvesAgainstItsOwnCurrentDirectory) {
    // The process's own working folder is noted here, so the last check can show that Files kept
    // its current folder to itself.
    const std::string process_dir = fs::current_path().generic_string();
    Files f(dir_);
    EXPECT_EQ(f.current_dir(), dir_);
    // resolve turns backslashes into slashes and drops "." and "x/.." by text alone, before
    // anything on disk is looked at.
    EXPECT_EQ(f.resolve("sub\\a.txt"), dir_ + "/sub/a.txt");
    EXPECT_EQ(f.resolve("sub/./x/../a.txt"), dir_ + "/sub/a.txt");
    // A trailing slash is dropped from the result, and an empty path resolves to the current
    // folder itself.
    EXPECT_EQ(f.resolve("RADY/"), dir_ + "/RADY");
    EXPECT_EQ(f.resolve(""), dir_);
    // An absolute path ignores the current folder, but its ".." is still folded: "/a/b/../c" gives
    // "/a/c".
    EXPECT_EQ(f.resolve("/a/b/../c"), "/a/c");
    // dir_ names root_, so ".." from the start folder lands on root_'s parent.
    EXPECT_EQ(f.resolve(".."), root_.parent_path().generic_string());

    // The folder must exist before the change: set_current_dir checks for it and refuses a missing
    // one.
    fs::create_directories(root_ / "RADY");
    f.set_current_dir("RADY\\");
    EXPECT_EQ(f.current_dir(), dir_ + "/RADY");
    // Relative paths now resolve against RADY, so "..\x.bqz" climbs back to dir_.
    EXPECT_EQ(f.resolve("..\\x.bqz"), dir_ + "/x.bqz");
    // The failed change throws and leaves the current folder where it was, as the next check
    // shows.
    EXPECT_THROW(f.set_current_dir("missing"), FileError);
    EXPECT_EQ(f.current_dir(), dir_ + "/RADY");
    EXPECT_EQ(fs::current_path().generic_string(), process_dir);  // never chdir
}

// ---- Lookups ----

TEST_F(FilesTest, ListsMatchingFilesWithTheFolderFoundIgnoringCase) {
    // put makes the folders in its path as needed (Rady/Zoo is never made separately) and writes
    // the given bytes.
    put("REzoo.BQZ", "");
    put("REabc.bqz", "");
    put("MOzoo.BQZ", "");
    put("Rady/Zoo/lew.HLP", "");
    // A folder whose name fits the mask is skipped, so only regular files are listed.
    fs::create_directories(root_ / "REdir.BQZ");  // a folder never matches
    Files f(dir_);

    // Results are full paths sorted by name (REabc before REzoo) and keep each file's own spelling
    // on disk, whatever the mask's letter case.
    EXPECT_EQ(f.list_matching("re*.bqz"),
              (std::vector<std::string>{dir_ + "/REabc.bqz", dir_ + "/REzoo.BQZ"}));
    // The folder parts of a mask are also found regardless of letter case: "RADY\zoo" reaches
    // Rady/Zoo, and backslashes work as separators.
    EXPECT_EQ(f.list_matching("RADY\\zoo\\*.hlp"), (std::vector<std::string>{dir_ + "/Rady/Zoo/lew.HLP"}));
    EXPECT_TRUE(f.any_matching("rady/ZOO/*.HLP"));
    // An absolute mask is used as it stands, without the current folder in front.
    EXPECT_TRUE(f.any_matching(dir_ + "/MO*.BQZ"));
    EXPECT_FALSE(f.any_matching("OG*.BQZ"));
    // A folder that does not exist yields false rather than an error.
    EXPECT_FALSE(f.any_matching("nowhere/*.HLP"));
    // A mask with an empty name part, ending in a slash, matches no file.
    EXPECT_FALSE(f.any_matching("rady/"));
}

TEST_F(FilesTest, FindsFilesIgnoringCase) {
    put("Rady/Zoo/Lew.hlp", "x");
    put("exact.txt", "x");
    Files f(dir_);
    // The result is the path as spelled on disk, found one component at a time; the empty string
    // means nothing was found.
    EXPECT_EQ(f.find_case_insensitive("RADY/ZOO/LEW.HLP"), dir_ + "/Rady/Zoo/Lew.hlp");
    EXPECT_EQ(f.find_case_insensitive("exact.txt"), dir_ + "/exact.txt");
    EXPECT_EQ(f.find_case_insensitive("rady/zoo/tygrys.hlp"), "");
    // A folder that matches every part of the path is still not returned: only a regular file
    // counts.
    EXPECT_EQ(f.find_case_insensitive("rady/zoo"), "");  // a folder is no file
    EXPECT_EQ(f.find_case_insensitive("missing/lew.hlp"), "");
    // exists is exact about letter case and answers only for files; directory_exists is the folder
    // counterpart.
    EXPECT_TRUE(f.exists("exact.txt"));
    EXPECT_FALSE(f.exists("EXACT.TXT"));
    EXPECT_FALSE(f.exists("Rady"));
    EXPECT_TRUE(f.directory_exists("Rady/Zoo"));
    EXPECT_FALSE(f.directory_exists("exact.txt"));
}

// remove is meant for files: a missing one counts as already removed, but a folder is refused.
TEST_F(FilesTest, RemoveTreatsAMissingFileAsRemoved) {
    put("old.rpt", "x");
    put("folder/inside.txt", "x");
    Files f(dir_);
    // After the first removal the file is gone; removing it again, or removing it under a missing
    // folder, must not throw.
    f.remove("old.rpt");
    EXPECT_FALSE(fs::exists(root_ / "old.rpt"));
    EXPECT_NO_THROW(f.remove("old.rpt"));
    EXPECT_NO_THROW(f.remove("nowhere/old.rpt"));
    // A folder is not removed: the call throws and its content stays.
    EXPECT_THROW(f.remove("folder"), FileError);
    EXPECT_TRUE(fs::exists(root_ / "folder/inside.txt"));
}

// ---- Reading ----

TEST_F(FilesTest, ReadsCp1250AndUtf8FilesToTheSameText) {
    // Both files hold the same text in two encodings. Each mixes CR LF line ends with a lone CR
    // between x and y, and only the second file ends in a bare LF.
    put("cp1250.bqz", "re(\"\xBF\xF3\xB3w\")\r\nx\ry\r\n");
    put("utf8.bqz", "re(\"żółw\")\r\nx\ry\n");
    Files f(dir_);
    const files::TextFile cp1250 = f.read_text("cp1250.bqz");
    const files::TextFile utf8 = f.read_text("utf8.bqz");
    // CR LF becomes LF and the lone CR is dropped ("x\ry" reads as "xy"), because the file also
    // holds LFs. The encoding found is reported next to the text.
    EXPECT_EQ(cp1250.text, "re(\"żółw\")\nxy\n");
    EXPECT_EQ(cp1250.encoding, text::Encoding::Cp1250);
    EXPECT_EQ(utf8.text, "re(\"żółw\")\nxy\n");
    EXPECT_EQ(utf8.encoding, text::Encoding::Utf8);
}

// The error carries the resolved path apart from its message. what() is a fixed prefix, the path,
// and the reason in parentheses.
TEST_F(FilesTest, ReadingAMissingFileThrowsWithItsPathAndAPolishReason) {
    Files f(dir_);
    fs::create_directories(root_ / "folder");
    struct Case {
        const char* name;
        const char* message;  // after the path
    };
    // A missing file and a folder fail with different reasons after the same prefix.
    for (const Case& c : {Case{"missing.bqz", " (nie ma takiego pliku ani katalogu)"},
                          Case{"folder", " (to jest katalog)"}}) {
        try {
            f.read_text(c.name);
            // Reached only if read_text returned, which it must not for either name.
            ADD_FAILURE() << c.name << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), dir_ + "/" + c.name);
            EXPECT_EQ(error.what(), "Nie można otworzyć pliku " + error.path() + c.message);
        }
    }
}

// Declared ahead of the tests that use it; its definition comes after
// ReadsAFileWhoseSizeTheSystemDoesNotKnow.
std::vector<std::string> lines_of(files::FileLines& lines);

// Every reading route must check what the name leads to and refuse it with the same message,
// without opening it.
TEST_F(FilesTest, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    // The open of a named pipe waits for a writer, /dev/zero never ends: neither is opened.
    ASSERT_EQ(::mkfifo((root_ / "fifo.bqz").c_str(), 0644), 0);
    // A link to a character device: the check must look through links at what they lead to.
    fs::create_symlink("/dev/zero", root_ / "zero.bqz");
    fs::create_directories(root_ / "folder");
    // A link to a folder is refused as a folder, just as the folder itself is.
    fs::create_directory_symlink(root_ / "folder", root_ / "folder_link.bqz");
    put("real.bqz", "fakt\r\n");
    fs::create_symlink(root_ / "real.bqz", root_ / "link.bqz");
    Files f(dir_);
    struct Case {
        const char* name;
        const char* reason;
    };
    ::alarm(60);  // a read that blocks ends the tests instead of hanging them
    // Two reasons are expected: a FIFO and a device are "not a regular file", while a folder,
    // direct or linked, gets the folder reason.
    for (const Case& c : {Case{"fifo.bqz", "to nie jest zwykły plik"}, Case{"zero.bqz", "to nie jest zwykły plik"},
                          Case{"folder_link.bqz", "to jest katalog"}, Case{"folder", "to jest katalog"}}) {
        // One message per name serves all three routes, so they must agree word for word.
        const std::string message = "Nie można otworzyć pliku " + dir_ + "/" + c.name + " (" + c.reason + ")";
        // The third route only constructs FileLines. Its constructor must throw by itself, before
        // any line is asked for.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { f.read_bytes(c.name); }, [&] { f.read_text(c.name); },
                 [&] { files::FileLines lines(f, c.name); }}) {
            try {
                read();
                ADD_FAILURE() << c.name << " was read";
            } catch (const FileError& error) {
                EXPECT_EQ(error.what(), message);
            }
        }
    }
    ::alarm(0);
    // Once the alarm is cancelled, a link to a regular file is read normally, with its CR LF
    // turned into LF.
    EXPECT_EQ(f.read_text("link.bqz").text, "fakt\n");  // a link to a regular file is read
}

// The failure must come out as a FileError naming the file, not as a bare std::bad_alloc.
TEST_F(FilesTest, AReadThatRunsOutOfMemoryIsRefusedNamingTheFile) {
    // A sparse file far larger than any memory, of which nothing is on the disk.
    const fs::path huge = root_ / "huge.bqz";
    // O_CREAT makes the file empty; ftruncate then sets its length to 1 << 42 bytes, 4 TiB,
    // without writing any data.
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const bool sized = ::ftruncate(fd, off_t{1} << 42) == 0;
    ::close(fd);
    // File systems that cannot hold such a length make ftruncate fail, and the test is then
    // skipped rather than failed.
    if (!sized) GTEST_SKIP() << "no sparse file of 4 TB here";
    Files f(dir_);
    // The prefix differs from the open failures above: opening succeeds here, and only the read
    // fails.
    const std::string message = "Nie można odczytać pliku " + dir_ + "/huge.bqz (brak pamięci)";
    // FileLines needs rest() to ask for the whole file at once; constructing it alone need not
    // fail.
    std::vector<std::function<void()>> reads = {[&] {
        files::FileLines lines(f, "huge.bqz");
        lines.rest();
    }};
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's operator new ends the process where the C++ one raises std::bad_alloc.
    reads.push_back([&] { f.read_bytes("huge.bqz"); });
    // With the sanitizer these two routes are left out, so only the FileLines route is tested
    // there.
    reads.push_back([&] { f.read_text("huge.bqz"); });
#endif
    // Each route must throw the same FileError message; a route that returns is a failure.
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "4 TB were read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The rule is chosen per file: a lone CR ends a line only when the file holds no LF at all.
TEST_F(FilesTest, AFileWithoutAnyLfHasItsLinesEndInCr) {
    // Old Macintosh editors end lines in CR alone; in any other file a CR is dropped.
    std::string many_bytes;
    std::string many_text;
    std::vector<std::string> many_lines;
    // Each CR-ended line is about 13 bytes, so the file is several hundred kilobytes and crosses
    // buffer refills. The CR-only decision must hold across them.
    for (int i = 0; i < 30000; ++i) {  // beyond the reading buffer
        many_bytes += "wiersz " + std::to_string(i) + "\r";
        many_text += "wiersz " + std::to_string(i) + "\n";
        // FileLines reports a CR that ends a line as a line end ("|LF"), with the CR not part of
        // the line's bytes.
        many_lines.push_back("wiersz " + std::to_string(i) + "|LF");
    }
    struct Case {
        std::string bytes;
        std::string text;                // as read_text gives it
        std::vector<std::string> lines;  // as FileLines gives them ("|LF": a line end ended it)
    };
    // "a\rb\rc" has no LF, so each CR ends a line and "c" ends at end of file ("|end"). With an LF
    // in the file, read_text drops every CR ("a\nbc") but FileLines keeps the CRs inside the bytes
    // ("a\r", "b\rc"). FileLines gives raw, undecoded bytes, while read_text decodes them.
    const Case cases[] = {
        {"a\rb\rc", "a\nb\nc", {"a|LF", "b|LF", "c|end"}},
        {"a\rb\r", "a\nb\n", {"a|LF", "b|LF"}},
        {"\r", "\n", {"|LF"}},
        {"a\r\rb", "a\n\nb", {"a|LF", "|LF", "b|end"}},
        {"\xBF" "ar\r\xB3" "a", "żar\nła", {"\xBF" "ar|LF", "\xB3" "a|end"}},
        {"a\r\nb\rc", "a\nbc", {"a\r|LF", "b\rc|end"}},  // one LF: CRs are no line ends
        {"a\rb\n", "ab\n", {"a\rb|LF"}},
        {many_bytes, many_text, many_lines},
    };
    for (const Case& c : cases) {
        // The same name is overwritten for each row, and a fresh Files reads it each time.
        put("mac.txt", c.bytes);
        Files f(dir_);
        EXPECT_EQ(f.read_text("mac.txt").text, c.text) << c.bytes.substr(0, 20);
        files::FileLines lines(f, "mac.txt");
        EXPECT_EQ(lines_of(lines), c.lines) << c.bytes.substr(0, 20);
        // After rewind the lines must come back exactly as before, including the decision about
        // CRs.
        lines.rewind();
        EXPECT_EQ(lines_of(lines), c.lines) << c.bytes.substr(0, 20) << ", rewound";
    }
}

// A reader that trusted the reported size would return nothing; the content must be read until the
// end.
TEST_F(FilesTest, ReadsAFileWhoseSizeTheSystemDoesNotKnow) {
    // A file of the proc file system says it is empty and is not.
    const std::string status = Files(dir_).read_bytes("/proc/self/status");
    EXPECT_NE(status.find("Name:"), std::string::npos);
}

// The lines of a file as FileLines gives them: text and whether an LF ended each.
std::vector<std::string> lines_of(files::FileLines& lines) {
    std::vector<std::string> out;
    while (auto line = lines.next()) out.push_back(std::string(line->bytes) + (line->ended ? "|LF" : "|end"));
    return out;
}

TEST_F(FilesTest, ReadsLinesAsTheyAreOnDiskAndAgainAfterRewinding) {
    // 3 << 20 bytes is 3 MiB of 'x', one line spanning many buffer fills.
    const std::string long_line(3 << 20, 'x');  // longer than the reading buffer
    struct Lines {
        std::string bytes;
        std::vector<std::string> lines;
    } many_lines;
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "wiersz " + std::to_string(i);
        many_lines.bytes += line + "\n";
        many_lines.lines.push_back(line + "|LF");
    }
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The 100000-byte line sits in a file of about 100 KB, whose buffer is capped at 64 KB, so one
    // line outgrows the buffer. The 4096- and 4097-byte files sit on either side of a 4096-byte
    // buffer. An empty file yields no lines at all, not one empty line.
    const Case cases[] = {
        {"empty", "", {}},
        {"CR LF kept as CR", "a\r\nb", {"a\r|LF", "b|end"}},
        {"empty lines", "\n\nc\n", {"|LF", "|LF", "c|LF"}},
        {"long line", "a\n" + long_line + "\nb\n", {"a|LF", long_line + "|LF", "b|LF"}},
        {"long last line", long_line, {long_line + "|end"}},
        // A file below a huge page is read through a buffer of its own size, at most 64 KB.
        {"line longer than a small file's buffer", "a\n" + std::string(100000, 'y') + "\nb",
         {"a|LF", std::string(100000, 'y') + "|LF", "b|end"}},
        {"file of the smallest buffer's size", std::string(4095, 'z') + "\n", {std::string(4095, 'z') + "|LF"}},
        {"file one byte more", std::string(4096, 'z') + "\n", {std::string(4096, 'z') + "|LF"}},
        {"lines across refills", many_lines.bytes, many_lines.lines},
    };
    for (const Case& c : cases) {
        put("lines.txt", c.bytes);
        // The file is rewritten with put before each row, and each row gets a fresh FileLines.
        files::FileLines lines(Files(dir_), "lines.txt");
        EXPECT_EQ(lines_of(lines), c.lines) << c.what;
        lines.rewind();
        EXPECT_EQ(lines_of(lines), c.lines) << c.what << ", rewound";
    }
}

// rest() hands over every byte after the lines already taken, untouched (CR LF stays CR LF), and
// leaves nothing for next().
TEST_F(FilesTest, TheRestOfAFileComesWholeAfterTheLinesHandedOut) {
    std::string big;
    // 200000 lines of about 15 bytes each, roughly 3 MB, so the rest spans several buffer fills.
    for (int i = 0; i < 200000; ++i) big += "wiersz " + std::to_string(i) + "\r\n";  // beyond the buffer
    // The rows cover an empty file, a last line without LF, a file ending in LF, and the large
    // file.
    for (const std::string& bytes : {std::string(), std::string("a\nb"), std::string("a\n"), big}) {
        put("rest.txt", bytes);
        files::FileLines lines(Files(dir_), "rest.txt");
        const auto first = lines.next();
        // The bytes consumed by the first line are its length plus one if an LF ended it. For
        // "a\nb" that is 2, leaving "b"; an empty file yields no line, so 0.
        const std::size_t taken = first ? first->bytes.size() + (first->ended ? 1 : 0) : 0;
        // rest is a mutable span over the remaining bytes.
        const std::span<char> rest = lines.rest();
        EXPECT_EQ(std::string(rest.data(), rest.size()), bytes.substr(taken)) << bytes.size();
        // After rest() the file counts as fully consumed.
        EXPECT_FALSE(lines.next()) << bytes.size();
    }
}

// A part reads only the byte range [from, to) of the whole file, split into lines in the same way.
TEST_F(FilesTest, APartOfAFileGivesTheLinesOfItsBytesAlone) {
    std::string big;
    // 40000 lines of 10 to 14 bytes each, about 500 KB.
    for (int i = 0; i < 40000; ++i) big += "wiersz " + std::to_string(i) + "\r\n";  // beyond a part's buffer
    put("part.txt", big);
    files::FileLines whole(Files(dir_), "part.txt");
    // line_start_from(pos) returns the offset just after the first LF at or after pos. From 0 that
    // is 10, the end of "wiersz 0\r\n". From 10 it is 20, not 10: pos itself is not taken as a
    // start.
    EXPECT_EQ(whole.line_start_from(0), 10u);  // after "wiersz 0\r\n"
    EXPECT_EQ(whole.line_start_from(10), 20u);
    // From the last byte (the final LF), or from the end, the result is the file's size.
    EXPECT_EQ(whole.line_start_from(big.size() - 1), big.size());
    EXPECT_EQ(whole.line_start_from(big.size()), big.size());
    // middle is a line start past the halfway point, so both halves hold whole lines.
    const std::size_t middle = whole.line_start_from(big.size() / 2);
    struct Case {
        std::size_t from;
        std::size_t to;
    };
    // The rows cover the first half, the second half up to the end (npos), an empty range, the
    // first line only, and a range starting at the end.
    for (const Case& c : {Case{0, middle}, Case{middle, std::string_view::npos}, Case{middle, middle}, Case{0, 10},
                          Case{big.size(), std::string_view::npos}}) {
        // The part is built from the whole reader, with the byte range given.
        files::FileLines part(whole, c.from, c.to);
        std::string joined;
        // Every line here is ended by an LF, so removing the three characters of "|LF" and adding
        // "\n" rebuilds the range's bytes, CRs included.
        for (const std::string& line : lines_of(part)) joined += line.substr(0, line.size() - 3) + "\n";
        // An npos end is passed to substr as is, meaning up to the end of the file.
        EXPECT_EQ(joined, big.substr(c.from, c.to == std::string_view::npos ? c.to : c.to - c.from)) << c.from;
        part.rewind();
        // After rewind the part yields the same number of lines, one per LF in its range.
        EXPECT_EQ(lines_of(part).size(), std::count(joined.begin(), joined.end(), '\n')) << c.from;
    }
}

// Both routes must fail, and with the same message, for a missing file and for a folder.
TEST_F(FilesTest, OpeningLinesFailsAsReadingBytesDoes) {
    fs::create_directories(root_ / "folder");
    for (const char* name : {"missing.bqz", "folder"}) {
        std::string bytes_error, lines_error;
        try {
            Files(dir_).read_bytes(name);
        } catch (const FileError& e) {
            bytes_error = e.what();
        }
        try {
            files::FileLines lines(Files(dir_), name);
        } catch (const FileError& e) {
            lines_error = e.what();
        }
        // An empty message would mean the FileLines constructor did not throw at all.
        EXPECT_FALSE(lines_error.empty()) << name;
        EXPECT_EQ(lines_error, bytes_error) << name;
    }
}

// ---- Writing ----

TEST_F(FilesTest, WritesCp1250WithCrLfAndLeavesNoTemporaryFile) {
    // With no encoding given, write_text writes CP1250 (as the test's name says) and turns each LF
    // into CR LF.
    Files f(dir_);
    f.write_text("raport.rpt", "tekst_raportu(\"żółw\")\nkoniec\n");
    EXPECT_EQ(on_disk("raport.rpt"), "tekst_raportu(\"\xBF\xF3\xB3w\")\r\nkoniec\r\n");
    // UTF-8 is written when asked for, still with CR LF line ends.
    f.write_text("utf8.txt", "żółw\n", text::Encoding::Utf8);
    EXPECT_EQ(on_disk("utf8.txt"), "żółw\r\n");
    // Only the two targets remain in the folder: no temporary file is left behind.
    EXPECT_EQ(entries(), (std::vector<std::string>{"raport.rpt", "utf8.txt"}));

    // Reading the file back returns the text that was written.
    const files::TextFile back = f.read_text("raport.rpt");
    EXPECT_EQ(back.text, "tekst_raportu(\"żółw\")\nkoniec\n");
}

// The fourth row begins with the same three bytes, but its other bytes are not UTF-8. The whole
// file is then read as CP1250, the mark flag is false, and the three bytes stay in the text as
// letters.
TEST_F(FilesTest, ATextWrittenBackAsItWasReadKeepsItsByteOrderMark) {
    // Windows editors begin a UTF-8 file with the byte-order mark: it is no character of the
    // text, but writing the text back as it was read puts it first again, byte for byte. Only
    // UTF-8 has one: the same three bytes before a text that is no UTF-8 are CP1250 letters.
    struct Case {
        const char* name;
        std::string bytes;
        bool mark;
    };
    const Case cases[] = {
        {"znacznik.opi", "\xEF\xBB\xBF" "gorączka\r\nkaszel\r\n", true},
        {"znacznik_ascii.opi", "\xEF\xBB\xBF" "kaszel\r\n", true},
        {"utf8.opi", "gorączka\r\n", false},
        {"cp1250.opi", "\xEF\xBB\xBF" "gor\xB9" "czka\r\n", false},
    };
    Files f(dir_);
    for (const Case& c : cases) {
        put(c.name, c.bytes);
        const files::TextFile file = f.read_text(c.name);
        EXPECT_EQ(file.byte_order_mark, c.mark) << c.name;
        // In every row the mark itself is kept out of the text; only the flag records it.
        EXPECT_FALSE(file.text.starts_with(text::kUtf8ByteOrderMark)) << c.name;
        // Writing back with the encoding and mark flag that were read reproduces the original
        // bytes.
        f.write_text(c.name, file.text, file.encoding, file.byte_order_mark);
        EXPECT_EQ(on_disk(c.name), c.bytes) << c.name;
    }
    // A mark asked for with CP1250 is ignored: the file starts directly with the text.
    f.write_text("cp1250.txt", "x\n", text::Encoding::Cp1250, true);
    EXPECT_EQ(on_disk("cp1250.txt"), "x\r\n");
}

// A 1000-byte file replaced by 5 bytes must keep no tail of the old content, and must keep the
// mode set just before.
TEST_F(FilesTest, RewritingReplacesTheWholeFileAndKeepsItsPermissions) {
    put("base.bqz", std::string(1000, 'x'));
    ::chmod((root_ / "base.bqz").c_str(), 0640);
    Files f(dir_);
    f.write_text("base.bqz", "short");
    EXPECT_EQ(on_disk("base.bqz"), "short");
    struct stat info {};
    ASSERT_EQ(::stat((root_ / "base.bqz").c_str(), &info), 0);
    // Only the permission bits, 07777, are compared; the file type bits are masked off.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left beside the target.
    EXPECT_EQ(entries(), (std::vector<std::string>{"base.bqz"}));
}

// Both failures must throw without leaving a temporary file, and without creating the missing
// folders.
TEST_F(FilesTest, AFailedWriteThrowsAndLeavesNothingBehind) {
    fs::create_directories(root_ / "taken.rpt");  // a folder stands where the file should go
    Files f(dir_);
    EXPECT_THROW(f.write_text("taken.rpt", "x\n"), FileError);
    EXPECT_THROW(f.write_text("no/such/folder/x.rpt", "x\n"), FileError);
    EXPECT_EQ(entries(), (std::vector<std::string>{"taken.rpt"}));
    // The folder that stood in the way is left empty.
    EXPECT_TRUE(fs::is_empty(root_ / "taken.rpt"));
}

// in_child runs the body in a child process after the first function; the status is the body's
// failure count. The test reads 125 as no limit having been set.
TEST_F(FilesTest, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
    // A full disk, injected (see fill_the_disk_at_100_bytes).
    const std::string old_text = "fakt(\"stary\",\"1\")\r\n";
    put("REbaza.BQZ", old_text);
    put("podsumowanie.txt", old_text);
    put("dopytywalne.txt", old_text);
    // 4000 bytes are far past the injected 100-byte limit, so each save fails partway through
    // writing.
    const std::string long_text(4000, 'x');
    const int status = in_child(
        fill_the_disk_at_100_bytes,
        [&] {
            Files f(dir_);
            int failed = 0;
            // expect_file_error adds 0 when the call throws the given message, so failed counts
            // mismatches.
            failed += expect_file_error([&] { f.write_text("REbaza.BQZ", long_text); },
                                        "Nie można zapisać pliku " + dir_ + "/REbaza.BQZ (za duży plik); plik pozostał bez zmian");
            failed += expect_file_error([&] { f.write_bytes("podsumowanie.txt", long_text); },
                                        "Nie można zapisać pliku " + dir_ + "/podsumowanie.txt (za duży plik); plik pozostał bez zmian");
            // An OutputFile collects appended text and writes only at close, so the error comes
            // from close.
            platform::OutputFile out(f);
            out.open("dopytywalne.txt");
            out.append(long_text);
            failed += expect_file_error([&] { out.close(); },
                                        "Nie można zapisać pliku " + dir_ + "/dopytywalne.txt (za duży plik); plik pozostał bez zmian");
            // After a failed close the OutputFile must not stay open.
            if (out.is_open()) failed += 1;
            return failed;
        });
    ASSERT_NE(status, 125) << "no file size limit";
    EXPECT_EQ(status, 0);
    // Back in the parent, all three files still hold their old bytes.
    for (const char* name : {"REbaza.BQZ", "podsumowanie.txt", "dopytywalne.txt"}) EXPECT_EQ(on_disk(name), old_text) << name;
    // The failed saves left no temporary files.
    EXPECT_EQ(entries(), (std::vector<std::string>{"REbaza.BQZ", "dopytywalne.txt", "podsumowanie.txt"}));
}

TEST_F(FilesTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
    // The rename that replaces a file needs only its folder to be writable: the file's own
    // permission is asked for too. Run as a user without privileges.
    put("REwspolna.BQZ", "stara\r\n");
    put("REwlasna.BQZ", "stara\r\n");
    fs::create_directories(root_ / "tylko_do_odczytu");
    ::chmod((root_ / "REwspolna.BQZ").c_str(), 0444);
    ::chmod((root_ / "REwlasna.BQZ").c_str(), 0666);
    ::chmod((root_ / "tylko_do_odczytu").c_str(), 0555);
    ::chmod(root_.c_str(), 0777);
    // Inside the child the saves run as a user without privileges, and each unexpected result adds
    // to the returned count.
    const int status = in_child(drop_privileges, [&] {
        Files f(dir_);
        int failed = 0;
        const std::string no_file = "Nie można zapisać pliku " + dir_ + "/REwspolna.BQZ (brak uprawnień)";
        failed += expect_file_error([&] { f.write_text("REwspolna.BQZ", "nowa\n"); }, no_file);
        // check_writable and OutputFile::open refuse up front, with the same message the save
        // gives.
        failed += expect_file_error([&] { f.check_writable("REwspolna.BQZ"); }, no_file);
        failed += expect_file_error([&] { platform::OutputFile(f).open("REwspolna.BQZ"); }, no_file);
        // A new file in a folder the user may not write fails with the message for creating a
        // file, not for saving one.
        failed += expect_file_error([&] { f.write_text("tylko_do_odczytu/nowy.rpt", "nowy\n"); },
                                    "Nie można utworzyć pliku " + dir_ + "/tylko_do_odczytu/nowy.rpt (brak uprawnień)");
        // A 0666 file may be written by anyone, so this save must succeed; any error is printed
        // and counted.
        try {
            f.write_text("REwlasna.BQZ", "nowa\n");
        } catch (const FileError& error) {
            std::cerr << error.what() << "\n";
            ++failed;
        }
        return failed;
    });
    ::chmod((root_ / "tylko_do_odczytu").c_str(), 0755);
    // A status of 125 means the child could not drop its privileges, so the test is skipped.
    if (status == 125) GTEST_SKIP() << "cannot run as a user without privileges";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(on_disk("REwspolna.BQZ"), "stara\r\n");
    EXPECT_EQ(on_disk("REwlasna.BQZ"), "nowa\r\n");
    // No temporary file remains in root_ or in the read-only folder.
    EXPECT_EQ(entries(), (std::vector<std::string>{"REwlasna.BQZ", "REwspolna.BQZ", "tylko_do_odczytu"}));
}

TEST_F(FilesTest, AFileOfAnyLegalNameLengthIsSaved) {
    // The temporary file beside the target has a short name of its own, whatever the target's:
    // names up to the longest a folder holds (255 bytes) are saved, new and replaced.
    std::string polish;
    // Each "ą" is two bytes in UTF-8, so 125 of them are 250 bytes, and with ".opi" the name is
    // 254 bytes.
    for (int i = 0; i < 125; ++i) polish += "ą";
    // The names are 249, 255 and 254 bytes long. Any temporary name made longer than the target's
    // would exceed the 255-byte limit for the middle one.
    const std::string names[] = {"RE" + std::string(243, 'x') + ".BQZ", std::string(251, 'a') + ".txt", polish + ".opi"};
    Files f(dir_);
    for (const std::string& name : names) {
        ASSERT_LE(name.size(), 255u);
        // The first save creates the file; write_bytes and the OutputFile then replace it, and the
        // last content wins.
        f.write_text(name, "nowy\n");
        f.write_bytes(name, "drugi\r\n");
        platform::OutputFile out(f);
        out.open(name);
        out.append("trzeci\n");
        out.close();
        // The OutputFile writes its text with CR LF, as write_text does.
        EXPECT_EQ(on_disk(name), "trzeci\r\n") << name.size() << " bytes";
        EXPECT_EQ(entries(), std::vector<std::string>{name}) << name.size() << " bytes";
        // Removing the file makes the next name's first save a creation again.
        fs::remove(root_ / name);
    }
}

// The three saving routes, run by root, must not hand the file to root or change its mode, and
// must not break its second name.
TEST_F(FilesTest, ASaveByRootKeepsTheFilesOwnerGroupModeAndLinks) {
    // Handing a file to another user requires root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    // Each row gives a name, owner, group and mode. The third also has a second name, REkopia.BQZ,
    // that must show the new text afterwards.
    const Owned cases[] = {
        {"REcudza.BQZ", kNobody, kNogroup, 0640, nullptr, false},
        {"REgrupy.BQZ", 0, kNogroup, 0664, nullptr, false},
        {"REdwie.BQZ", kNobody, kNogroup, 0600, "REkopia.BQZ", true},  // the other name sees the new text
    };
    for (const Owned& c : cases) set_up_owned(root_, c);
    Files f(dir_);
    for (const Owned& c : cases) {
        // kept_of records what must survive the save; it is compared after write_text and again
        // after the OutputFile's close.
        const Kept before = kept_of(root_ / c.name, c.in_place);
        f.write_text(c.name, "nowa\n");
        EXPECT_EQ(kept_of(root_ / c.name, c.in_place), before) << c.name;
        platform::OutputFile out(f);
        out.open(c.name);
        out.append("podsumowanie\n");
        out.close();
        EXPECT_EQ(kept_of(root_ / c.name, c.in_place), before) << c.name;
        EXPECT_EQ(on_disk(c.name), "podsumowanie\r\n") << c.name;
        if (c.link) {
            EXPECT_EQ(on_disk(c.link), "podsumowanie\r\n") << c.link;
        }
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"REcudza.BQZ", "REdwie.BQZ", "REgrupy.BQZ", "REkopia.BQZ"}));
}

// Whether a file may be replaced by a rename or must be written in place is decided per folder and
// per file, and after the save each must look as before.
TEST_F(FilesTest, ASaveByAnotherUserWritesInPlaceWhereARenameWouldNotKeepTheFile) {
    // Run as a user without privileges, who may write each file but may not give a new one
    // away, rename in a folder that is not theirs to write, or over another's file in a sticky
    // folder: such files are written in place. Their own file is replaced as before.
    struct Folder {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    // The folder modes are given in the table, each with the owner and group the folder gets.
    const Folder folders[] = {
        {"wspolny", 0, 0, 0777},             // anyone writes in it
        {"zamkniety", 0, 0, 0555},           // nobody may
        {"lepki", 0, 0, 01777},              // as /tmp
        {"grupy", 0, kNogroup, 02775},       // a shared folder of a group
        {"wlasny", kNobody, kNogroup, 0755},  // the saver's own
    };
    // Only wlasny/REmoja.BQZ, the saver's own file with a single name, has in_place false: it may
    // be replaced. The linked file in wlasny, and every file in the other folders, must be written
    // in place.
    const Owned cases[] = {
        {"wspolny/REcudza.BQZ", 0, 0, 0666, nullptr, true},
        {"zamkniety/REotwarta.BQZ", 0, 0, 0666, nullptr, true},
        {"lepki/REobca.BQZ", 0, 0, 0666, nullptr, true},
        {"grupy/REwspolna.BQZ", 0, kNogroup, 0664, nullptr, true},
        {"wlasny/REmoja.BQZ", kNobody, kNogroup, 0600, nullptr, false},
        {"wlasny/REdwie.BQZ", kNobody, kNogroup, 0640, "REkopia.BQZ", true},
    };
    // Setting up other users' files needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "setting up files of other users needs root";
    ::chmod(root_.c_str(), 0755);
    // Folders are given their owners first, while they still allow root to add files.
    for (const Folder& folder : folders) {
        fs::create_directories(root_ / folder.name);
        ASSERT_EQ(::chown((root_ / folder.name).c_str(), folder.owner, folder.group), 0);
    }
    // The loop takes each row by copy. The second name is made in root_ and then moved into
    // wlasny, beside the file it shares.
    for (Owned c : cases) {
        set_up_owned(root_, c);
        if (c.link) fs::rename(root_ / c.link, root_ / "wlasny" / c.link);
    }
    // The final modes are set only after setup, so the 0555 folder could still be filled.
    for (const Folder& folder : folders) ASSERT_EQ(::chmod((root_ / folder.name).c_str(), folder.mode), 0);
    std::vector<Kept> before;
    // The recorded state is taken after all setup, just before the saves.
    for (const Owned& c : cases) before.push_back(kept_of(root_ / c.name, c.in_place));
    const int status = in_child(drop_privileges, [&] {
        Files f(dir_);
        int failed = 0;
        for (const Owned& c : cases) {
            try {
                // check_writable must pass first for every file, as the saver may write each of
                // them.
                f.check_writable(c.name);
                f.write_text(c.name, "nowa\n");
            } catch (const FileError& error) {
                std::cerr << error.what() << "\n";
                ++failed;
            }
        }
        return failed;
    });
    ASSERT_NE(status, 125) << "cannot run as a user without privileges";
    EXPECT_EQ(status, 0);
    // Every file must keep its recorded state and hold the new text in CR LF form.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(kept_of(root_ / cases[i].name, cases[i].in_place), before[i]) << cases[i].name;
        EXPECT_EQ(on_disk(cases[i].name), "nowa\r\n") << cases[i].name;
    }
    // The second name shows the new text, so the file behind it was written in place.
    EXPECT_EQ(on_disk("wlasny/REkopia.BQZ"), "nowa\r\n");
    for (const Folder& folder : folders) {
        std::size_t count = 0;
        // Any entry whose name starts with a dot is counted as a leftover temporary file.
        for (const auto& entry : fs::directory_iterator(root_ / folder.name)) count += entry.path().filename().string()[0] == '.';
        EXPECT_EQ(count, 0u) << folder.name << " holds a temporary file";
        ::chmod((root_ / folder.name).c_str(), 0755);
    }
}

// Each row must be refused with the same message by read_text and by the FileLines constructor,
// while CP1250, UTF-8 (with or without a mark), an empty file and a one-byte file are read.
TEST_F(FilesTest, ATextInUtf16OrUtf32IsToldAndNeverReadAsAnother) {
    // "Unicode" of Windows editors: UTF-16 or UTF-32 with a byte-order mark of either order, or
    // without one, told by the NUL bytes of its ASCII characters. Reading such a file as CP1250
    // would let a save turn its every CR LF into something else. The UTF-32 little-endian mark
    // FF FE 00 00 begins with the UTF-16 one: the file is still told as UTF-32.
    const auto wide = [](std::string_view utf8, int width, bool big_endian) {
        std::string out;
        for (char32_t c : text::code_points(utf8))
            for (int i = 0; i < width; ++i) out += static_cast<char>(c >> 8 * (big_endian ? width - 1 - i : i));
        return out;
    };
    const auto utf16 = [&](std::string_view utf8, bool big_endian) { return wide(utf8, 2, big_endian); };
    const auto utf32 = [&](std::string_view utf8, bool big_endian) { return wide(utf8, 4, big_endian); };
    const std::string line = "fakt(\"a\",\"1\")\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* refused_as;  // nullptr: read
    };
    // The unmarked rows must be recognised from their content alone.
    const Case cases[] = {
        {"le_znacznik.opi", "\xFF\xFE" + utf16(line, false), "UTF-16"},
        {"be_znacznik.opi", "\xFE\xFF" + utf16(line, true), "UTF-16"},
        {"le.opi", utf16(line, false), "UTF-16"},
        {"be.opi", utf16(line, true), "UTF-16"},
        {"le_polski.opi", utf16(line, false) + "\x05\x01\x19\x01" + utf16(line, false), "UTF-16"},  // "ąę" among ASCII
        {"le32_znacznik.opi", utf32("\uFEFF" + line, false), "UTF-32"},
        {"be32_znacznik.opi", utf32("\uFEFF" + line, true), "UTF-32"},
        {"le32.opi", utf32(line, false), "UTF-32"},
        {"be32.opi", utf32(line, true), "UTF-32"},
        {"le32_polski.opi", utf32("żółw gęś\r\n" + line, false), "UTF-32"},  // mostly Polish letters
        {"be32_emoji.opi", utf32("\U0001F600 " + line + "\U0001F600\r\n", true), "UTF-32"},  // beyond U+FFFF
        {"cp1250.opi", "gor\xB9" "czka\r\n", nullptr},
        {"utf8.opi", "gorączka\r\n", nullptr},
        {"utf8_znacznik.opi", "\xEF\xBB\xBF" "gorączka\r\n", nullptr},
        {"pusty.opi", "", nullptr},
        {"jeden.opi", "a", nullptr},
    };
    Files f(dir_);
    for (const Case& c : cases) {
        put(c.name, c.bytes);
        // "none" stands for a successful read, so both results are compared as plain strings.
        const std::string refused = c.refused_as == nullptr ? "none"
                                                            : "Nie można odczytać pliku " + dir_ + "/" + c.name +
                                                                  " (plik jest w kodzie " + c.refused_as +
                                                                  ", a program czyta tylko pliki w kodzie CP1250 lub UTF-8)";
        std::string text_error = "none";
        std::string lines_error = "none";
        try {
            f.read_text(c.name);
        } catch (const FileError& error) {
            text_error = error.what();
        }
        try {
            files::FileLines lines(f, c.name);
        } catch (const FileError& error) {
            lines_error = error.what();
        }
        EXPECT_EQ(text_error, refused) << c.name;
        EXPECT_EQ(lines_error, refused) << c.name;
        // Refusing a file must leave its bytes on disk untouched.
        EXPECT_EQ(on_disk(c.name), c.bytes) << c.name;
    }
}

// showing_file runs the given callable; a std::bad_alloc from it comes out as a FileError that
// names the path.
TEST_F(FilesTest, RunningOutOfMemoryWhileShowingAFileNamesIt) {
    const std::string path = dir_ + "/opis.opi";
    try {
        files::showing_file(path, [] { throw std::bad_alloc(); });
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Nie można pokazać pliku " + path + " (brak pamięci)");
        // reason() returns only the parenthesised part of the message, without the prefix and
        // path.
        EXPECT_EQ(error.reason(), "(brak pamięci)");
    }
}

TEST_F(FilesTest, WritingThroughALinkReplacesTheFileItLeadsTo) {
    // A base shared through a link keeps being shared: the link stays, the file it leads to is
    // replaced, and the temporary file is made beside that file.
    put("wspolne/REbaza.BQZ", "stara\r\n");
    fs::create_directories(root_ / "BAZY");
    struct Link {
        const char* name;
        fs::path to;
    };
    // The rows cover an absolute link, a link relative to its own folder, and a link to that
    // relative link.
    const Link links[] = {
        {"BAZY/absolutne.BQZ", root_ / "wspolne/REbaza.BQZ"},
        {"BAZY/wzgledne.BQZ", "../wspolne/REbaza.BQZ"},
        {"BAZY/lancuch.BQZ", "wzgledne.BQZ"},  // a link to a link
    };
    for (const Link& link : links) fs::create_symlink(link.to, root_ / link.name);
    Files f(dir_);
    for (const Link& link : links) {
        const std::string text = std::string("fakt(\"") + link.name + "\")\n";
        // Each save goes through the link to the shared file in wspolne.
        f.write_text(link.name, text);
        // The link itself must remain a link after each kind of save.
        EXPECT_TRUE(fs::is_symlink(root_ / link.name)) << link.name;
        EXPECT_EQ(f.read_text("wspolne/REbaza.BQZ").text, text) << link.name;
        platform::OutputFile out(f);
        out.open(link.name);
        out.append("podsumowanie\n");
        out.close();
        EXPECT_TRUE(fs::is_symlink(root_ / link.name)) << link.name;
        EXPECT_EQ(on_disk("wspolne/REbaza.BQZ"), "podsumowanie\r\n") << link.name;
    }
    // A link to a file not made yet makes it.
    fs::create_symlink("../wspolne/REnowa.BQZ", root_ / "BAZY/nowa.BQZ");
    f.write_text("BAZY/nowa.BQZ", "nowa\n");
    EXPECT_TRUE(fs::is_symlink(root_ / "BAZY/nowa.BQZ"));
    EXPECT_EQ(on_disk("wspolne/REnowa.BQZ"), "nowa\r\n");
    // The shared folder holds only the two bases, so no temporary file was left beside the files
    // reached through links.
    std::vector<std::string> shared;
    for (const auto& entry : fs::directory_iterator(root_ / "wspolne")) shared.push_back(entry.path().filename().string());
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, (std::vector<std::string>{"REbaza.BQZ", "REnowa.BQZ"}));
}

TEST_F(FilesTest, AChainOfLinksIsSavedThroughAsFarAsTheSystemFollowsIt) {
    // A base reached through a chain of links is saved wherever the system itself reads it (40
    // links); one link more is refused as the system refuses it, and the file stays as it was.
    put("REbaza.BQZ", "stara\r\n");
    // Links are made from number down to 1, each pointing by bare name at the previous one. For 2:
    // ogniwo2_1 → ogniwo2_2 → REbaza.BQZ. The first link is returned, and the number in the name
    // keeps the 40- and 41-link chains apart.
    const auto chain_of = [&](int links) {
        fs::path to = root_ / "REbaza.BQZ";
        for (int i = links; i >= 1; --i) {
            const fs::path link = root_ / ("ogniwo" + std::to_string(links) + "_" + std::to_string(i));
            fs::create_symlink(to.filename(), link);
            to = link;
        }
        return to.filename().string();
    };
    Files f(dir_);
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        const std::string first = chain_of(links);
        // A plain open reveals how many links the system itself follows, so the save can be held
        // to that same limit.
        const int fd = ::open((root_ / first).c_str(), O_RDONLY | O_CLOEXEC);
        const bool system_follows = fd >= 0;
        if (fd >= 0) ::close(fd);
        // The test expects a limit of exactly 40 links.
        EXPECT_EQ(system_follows, links == 40) << "the system follows another number of links here";
        if (system_follows) {
            f.write_text(first, "nowa\n");
            EXPECT_EQ(on_disk("REbaza.BQZ"), "nowa\r\n");
            EXPECT_TRUE(fs::is_symlink(root_ / first));
        } else {
            // 0 means the save threw exactly this message.
            EXPECT_EQ(expect_file_error([&] { f.write_text(first, "inna\n"); },
                                        "Nie można zapisać pliku " + dir_ + "/" + first + " (za dużo dowiązań symbolicznych)"),
                      0);
            // The refused save left the text written through the 40-link chain.
            EXPECT_EQ(on_disk("REbaza.BQZ"), "nowa\r\n");
        }
    }
}

// A FIFO and a link to a device must be refused by write_text and by OutputFile::open alike,
// without writing to either.
TEST_F(FilesTest, NothingButARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo((root_ / "fifo.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", root_ / "null.txt");
    Files f(dir_);
    for (const char* name : {"fifo.txt", "null.txt"}) {
        const std::string message = "Nie można zapisać pliku " + dir_ + "/" + name + " (to nie jest zwykły plik)";
        EXPECT_EQ(expect_file_error([&] { f.write_text(name, "x\n"); }, message), 0) << name;
        EXPECT_EQ(expect_file_error([&] { platform::OutputFile(f).open(name); }, message), 0) << name;
    }
    // The FIFO was not replaced by a regular file, and /dev/null is still a device.
    EXPECT_TRUE(fs::is_fifo(root_ / "fifo.txt"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A save in CP1250 of text it cannot encode must fail without touching the file, listing the
// characters that do not fit.
TEST_F(FilesTest, TextThatCp1250CannotHoldIsNeverWrittenInIt) {
    put("REbaza.BQZ", "stara\r\n");
    Files f(dir_);
    struct Case {
        std::string text;
        std::string listed;
    };
    // Each character that does not fit is listed with its line; "ż" fits and is not listed. Seven
    // arrows show the cap: five are listed and "i jeszcze 2" counts the other two.
    const Case cases[] = {
        {"fakt(\"żar\")\nfakt(\"жар\")\n→\n", "„ж” w wierszu 2, „а” w wierszu 2, „р” w wierszu 2, „→” w wierszu 3"},
        {"→→→→→→→", "„→” w wierszu 1, „→” w wierszu 1, „→” w wierszu 1, „→” w wierszu 1, „→” w wierszu 1 i jeszcze 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expect_file_error([&] { f.write_text("REbaza.BQZ", c.text); },
                                    "Nie można zapisać pliku " + dir_ + "/REbaza.BQZ w kodzie CP1250 (nie ma w nim znaków " +
                                        c.listed + ")"),
                  0);
        // The old content stays after each refusal.
        EXPECT_EQ(on_disk("REbaza.BQZ"), "stara\r\n");
        // The same text saved as UTF-8 succeeds and reads back unchanged.
        f.write_text("utf8.BQZ", c.text, text::Encoding::Utf8);  // UTF-8 holds them all
        EXPECT_EQ(f.read_text("utf8.BQZ").text, c.text);
    }
}

// Appended text reaches the disk only when close runs. The encoding is CP1250 when it can hold the
// text, otherwise UTF-8.
TEST_F(FilesTest, AnOutputFileIsReplacedWholeAtItsCloseAndOnlyThen) {
    put("podsumowanie.txt", "stare\r\n");
    fs::create_directories(root_ / "folder");
    Files f(dir_);
    struct Case {
        const char* text;
        std::string bytes;  // CP1250 when it holds the text, else UTF-8
    };
    // The first text fits CP1250. The second contains Cyrillic letters and an arrow, so it is
    // written as UTF-8, still with CR LF.
    for (const Case& c : {Case{"żar\n", "\xBF" "ar\r\n"}, Case{"жар → żar\n", "жар → żar\r\n"}}) {
        platform::OutputFile out(f);
        out.open("podsumowanie.txt");
        out.append(c.text);
        EXPECT_EQ(on_disk("podsumowanie.txt"), "stare\r\n");  // untouched until the close
        // close returns what was written, whose text equals the appended text.
        EXPECT_EQ(out.close().text, c.text);
        EXPECT_EQ(on_disk("podsumowanie.txt"), c.bytes);
        EXPECT_EQ(f.read_text("podsumowanie.txt").text, c.text);
        // The old content is restored before the next row.
        put("podsumowanie.txt", "stare\r\n");
    }
    platform::OutputFile out(f);
    // Opening under a missing folder, or on a folder, throws and leaves the output file closed.
    EXPECT_THROW(out.open("brak/podsumowanie.txt"), FileError);
    EXPECT_THROW(out.open("folder"), FileError);
    EXPECT_FALSE(out.is_open());
    // The failed opens created nothing in the folder.
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "podsumowanie.txt"}));
}

TEST_F(FilesTest, BytesGoThroughUnchanged) {
    std::string bytes;
    // All 256 byte values in order; write_bytes and read_bytes must not change line ends or any
    // other byte.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    Files f(dir_);
    f.write_bytes("all.bin", bytes);
    EXPECT_EQ(on_disk("all.bin"), bytes);
    EXPECT_EQ(f.read_bytes("all.bin"), bytes);
    // An empty file reads back as an empty string.
    f.write_bytes("empty.bin", "");
    EXPECT_EQ(f.read_bytes("empty.bin"), "");
}

// Every byte except CR must survive read_text and write_text in CP1250. CR is left out because
// reading drops it.
TEST_F(FilesTest, TextOfAll256BytesSurvivesAReadAndAWrite) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r') bytes += static_cast<char>(b);
    }
    put("all.bqz", bytes);
    Files f(dir_);
    const files::TextFile read = f.read_text("all.bqz");
    // The bytes are not valid UTF-8, so they are read as CP1250.
    EXPECT_EQ(read.encoding, text::Encoding::Cp1250);
    f.write_text("copy.bqz", read.text, read.encoding);
    std::string expected;
    // The expected bytes are the input with a CR put before each LF, the only change writing
    // makes.
    for (char c : bytes) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(on_disk("copy.bqz"), expected);
}

}  // namespace
