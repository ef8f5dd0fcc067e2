// Tests of where a save puts the files of its own and what their names promise: a name that says
// a file is whole only on a whole file, a copy of an old text only where no other user can take
// it and where it outlives a restart, and names that outlive a power cut.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "file_test_support.h"
#include "platform/files/file_save_support.h"
#include "platform/files/files.h"
#include "platform/files/savers_groups.h"

namespace {

using namespace files_test;
using files::Files;
using files::detail::SaveStep;

// The files below `folder` whose names hold `part`, with their texts.
std::vector<std::pair<std::string, std::string>> named_below(const fs::path& folder, const std::string& part) {
    std::vector<std::pair<std::string, std::string>> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.emplace_back(entry.path().string(), text_of(entry.path()));
    return found;
}

// A name the new text's file gets only once whole: ".velk" and six letters.
bool lasting_temporary_name(const std::string& name) {
    return name.size() == 11 && name.starts_with(".velk") && name.find('.', 1) == std::string::npos;
}

TEST_F(FilesTest, ADeathWhileTheNewTextIsWrittenLeavesNoNameThatSaysItIsWhole) {
    // The program dies while a file is replaced: part way through the write of the new text, or
    // once it is flushed, before it is named. Where files made without a name can be named, nothing
    // is left; where they cannot (no /proc), what is left has a name saying it is not whole, and
    // no ".velkXXXXXX" holds anything but the whole new text.
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    const std::string old_text = base_text("stary", 100);
    const std::string new_text = base_text("nowy_tekst", 60000);
    ASSERT_GT(new_text.size(), std::size_t{1} << 20) << "written in one part";
    struct Case {
        const char* what;
        bool proc;
        bool at_the_write;     // else killed at SaveStep::temporary_written
        const char* leftover;  // how the name of the file left begins; nullptr: none
    };
    const Case cases[] = {
        {"at the write, without /proc", false, true, ".velk.niepelny-"},
        {"text flushed, not named, without /proc", false, false, ".velk.niepelny-"},
        {"at the write, with /proc", true, true, nullptr},
        {"text flushed, not named, with /proc", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("REbaza.BQZ", old_text);
        const int status = in_child(
            [&] {
                if (!c.proc && !hide_proc()) return false;
                const SaveStep death = c.at_the_write ? SaveStep::temporary_part_written : SaveStep::temporary_written;
                files::detail::set_save_hook([death](SaveStep now) {
                    if (now == death) ::raise(SIGKILL);
                    return 0;
                });
                return true;
            },
            [&] {
                Files(dir_).write_bytes("REbaza.BQZ", new_text);
                return 0;
            });
        EXPECT_NE(status, 125) << "cannot hide /proc";
        EXPECT_EQ(status, -1) << "the save did not die";
        EXPECT_TRUE(on_disk("REbaza.BQZ") == old_text);
        std::vector<std::string> left;
        for (const std::string& name : entries()) {
            if (name == "REbaza.BQZ") continue;
            left.push_back(name);
            if (lasting_temporary_name(name)) {
                EXPECT_TRUE(on_disk(name) == new_text) << name << " holds " << on_disk(name).size() << " bytes";
            }
        }
        if (c.leftover) {
            EXPECT_EQ(left.size(), 1u);
            EXPECT_TRUE(left.size() == 1 && left[0].starts_with(c.leftover)) << (left.empty() ? "" : left[0]);
        } else {
            EXPECT_TRUE(left.empty()) << left[0];
        }
        for (const std::string& name : left) fs::remove(root_ / name);
    }
}

TEST_F(FilesTest, ANewTextOnAFileSystemThatCannotRefuseARenameIsNamedOrItsFailureToldAsItIs) {
    // Where files made without a name cannot be named (no /proc), the new text is written under a
    // working name and renamed to its lasting one; a file system that cannot refuse to rename over
    // a name (renameat2 answering EINVAL) has the name looked at first. There the save is done;
    // and where the step between the look and the rename fails, the note gives that failure, the
    // file keeps its old text and nothing of the save's is left.
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    struct Case {
        const char* what;
        int failure;  // of the step between the look and the rename; 0: none
    };
    const Case cases[] = {{"the name found free and taken", 0}, {"the step after the look fails", EIO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("REbaza.BQZ", "stara\r\n");
        const int status = in_child(
            [&] {
                files::detail::set_save_hook([failure = c.failure](SaveStep now) {
                    if (now == SaveStep::rename_unless_taken) return EINVAL;
                    return now == SaveStep::name_found_free ? failure : 0;
                });
                return hide_proc();
            },
            [&] {
                const auto write = [&] { Files(dir_).write_bytes("REbaza.BQZ", "nowa\r\n"); };
                if (c.failure == 0) {
                    write();
                    return 0;
                }
                return expect_file_error(write, "Nie można utworzyć pliku " + dir_ +
                                                    "/REbaza.BQZ (błąd wejścia-wyjścia); plik pozostał bez zmian");
            });
        EXPECT_NE(status, 125) << "cannot hide /proc";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(on_disk("REbaza.BQZ"), c.failure == 0 ? "nowa\r\n" : "stara\r\n");
        EXPECT_EQ(entries(), std::vector<std::string>{"REbaza.BQZ"});
    }
}

// Mounts a file system kept in memory (tmpfs, with `options`) at `at`, in a mount namespace of the
// calling process's own (a child's).
bool mount_memory(const fs::path& at, const char* options) {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
}

// `text` with each "{B}" replaced by `base`.
std::string with_base(std::string text, const fs::path& base) {
    for (std::size_t at; (at = text.find("{B}")) != std::string::npos;) text.replace(at, 3, base.string());
    return text;
}

TEST_F(FilesTest, TheCopyOfAnOldTextGoesOnlyWhereNoOtherUserCanTakeItAndItOutlivesARestart) {
    // A user without privileges saves a file in a folder it may not write, so the copy of the old
    // text cannot lie beside it. It goes to the saver's folder of copies only where every folder
    // from / to it is root's or the saver's and no one else may replace a name in it, and where it
    // outlives a restart (not below /tmp, not in memory); else to the folder the system keeps
    // across restarts (a stand-in of the test's) where that is so too (a sticky one of root's, or
    // the saver's closed to others). $TMPDIR is never used, not even a safe one in memory. Nothing
    // is made in another user's folder. Where no folder will do, the save is refused with the file
    // untouched, the note naming each folder and why. The save is killed midway once the copy is
    // kept, to see where it lies.
    if (::geteuid() != 0) GTEST_SKIP() << "folders of other users and a saver without privileges need root";
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    const fs::path below_tmp = fs::path("/tmp") / ("velk_stan_" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> arrange;  // the folders below the case's base
        std::string state;                             // $XDG_STATE_HOME, below the base but where absolute
        const char* last;                              // the folder kept across restarts, below the base
        const char* copies;                            // where the copy lies; nullptr: the save is refused
        std::vector<const char*> untouched = {};       // folders of others' that must stay as they were
        const char* refusal = "";                      // why each folder would not do; {B} for the base
        const char* memory = nullptr;                  // a folder below the base on a tmpfs of the child's
        const char* memory_options = nullptr;          // its owner and mode
        const char* temporary = nullptr;               // $TMPDIR, below the base; nullptr: unset
    };
    const auto saver_s = [](const fs::path& folder, mode_t mode) {
        fs::create_directories(folder);
        return ::chown(folder.c_str(), kNobody, kNogroup) == 0 && ::chmod(folder.c_str(), mode) == 0;
    };
    const char* saver_s_in_memory = "mode=0700,uid=65534,gid=65534";
    const char* refused_for_obcy_tmp =
        "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
        "{B}/obcy_tmp: inni użytkownicy mogliby ją usunąć";
    const Case cases[] = {
        {.what = "the state folder below another user's folder",
         .arrange = [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700); },
         .state = "obcy/stan",
         .last = "tmp",
         .copies = "tmp",
         .untouched = {"obcy/stan"}},
        {.what = "the state folder below another user's, the last folder another user's without the sticky bit",
         .arrange =
             [&](const fs::path& b) {
                 return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) &&
                        others_folder(b / "obcy_tmp", 0777);
             },
         .state = "obcy/stan",
         .last = "obcy_tmp",
         .copies = nullptr,
         .untouched = {"obcy/stan", "obcy_tmp"},
         .refusal = refused_for_obcy_tmp},
        {.what = "the last folder another user's with the sticky bit",
         .arrange =
             [&](const fs::path& b) {
                 return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) &&
                        others_folder(b / "obcy_tmp", 01777);
             },
         .state = "obcy/stan",
         .last = "obcy_tmp",
         .copies = nullptr,
         .untouched = {"obcy/stan", "obcy_tmp"},
         .refusal = refused_for_obcy_tmp},
        {.what = "the last folder the saver's, open to others",
         .arrange = [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0777); },
         .state = "obcy",
         .last = "moj_tmp",
         .copies = nullptr,
         .untouched = {"obcy", "moj_tmp"},
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; "
                    "katalog {B}/moj_tmp: inni użytkownicy mogliby ją usunąć"},
        {.what = "the last folder the saver's, closed to others, below another user's",
         .arrange =
             [&](const fs::path& b) {
                 return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) &&
                        saver_s(b / "obcy/moj_tmp", 0700);
             },
         .state = "obcy/stan",
         .last = "obcy/moj_tmp",
         .copies = nullptr,
         .untouched = {"obcy/stan", "obcy/moj_tmp"},
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; "
                    "katalog {B}/obcy: inni użytkownicy mogliby ją usunąć"},
        {.what = "the last folder the saver's, closed to others",
         .arrange = [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0700); },
         .state = "obcy",
         .last = "moj_tmp",
         .copies = "moj_tmp",
         .untouched = {"obcy"}},
        {.what = "the state folder the saver's below a sticky folder of root's",
         .arrange = [&](const fs::path& b) { return saver_s(b / "tmp/stan", 0700); },
         .state = "tmp/stan",
         .last = "tmp",
         .copies = "tmp/stan/velk"},
        {.what = "the state folder below /tmp, which is emptied at boot",
         .arrange = [&](const fs::path&) { return saver_s(below_tmp, 0700); },
         .state = below_tmp.string(),
         .last = "tmp",
         .copies = "tmp"},
        {.what = "the state folder in memory, $TMPDIR too, a safe one",
         .arrange = [&](const fs::path& b) { return saver_s(b / "pamiec", 0700); },
         .state = "pamiec",
         .last = "tmp",
         .copies = "tmp",
         .memory = "pamiec",
         .memory_options = saver_s_in_memory,
         .temporary = "pamiec"},
        {.what = "no state folder, $TMPDIR in memory",
         .arrange = [&](const fs::path& b) { return saver_s(b / "pamiec", 0700) && others_folder(b / "obcy", 0777); },
         .state = "obcy",
         .last = "tmp",
         .copies = "tmp",
         .untouched = {"obcy"},
         .memory = "pamiec",
         .memory_options = saver_s_in_memory,
         .temporary = "pamiec"},
        {.what = "the state folder below another user's, no $TMPDIR",
         .arrange = [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700); },
         .state = "obcy/stan",
         .last = "tmp",
         .copies = "tmp",
         .untouched = {"obcy/stan"}},
        {.what = "the last folder in memory, none other usable",
         .arrange = [&](const fs::path& b) { return saver_s(b / "pamiec", 0700) && others_folder(b / "obcy", 0777); },
         .state = "obcy",
         .last = "pamiec",
         .copies = nullptr,
         .untouched = {"obcy"},
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; "
                    "katalog {B}/pamiec: nie przetrwa ponownego uruchomienia systemu",
         .memory = "pamiec",
         .memory_options = "mode=1777"},
    };
    ::chmod(root_.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = root_ / "przypadek";
        // Its own function, so that a case that cannot be run ends alone.
        [&] {
            fs::create_directories(base / "tmp");
            ::chmod(base.c_str(), 0755);
            ::chmod((base / "tmp").c_str(), 01777);
            fs::create_directories(base / "zamkniety");
            const fs::path file = base / "zamkniety/REobca.BQZ";
            std::ofstream(file, std::ios::binary) << old_text;
            ::chmod(file.c_str(), 0666);
            ::chmod((base / "zamkniety").c_str(), 0555);
            ASSERT_TRUE(c.arrange(base));
            const fs::path state = c.state.starts_with('/') ? fs::path(c.state) : base / c.state;
            const int status = in_child(
                [&] {
                    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
                    ::unsetenv("TMPDIR");
                    if (c.temporary) ::setenv("TMPDIR", (base / c.temporary).c_str(), 1);
                    files::detail::set_last_copies_folder((base / c.last).string());
                    files::detail::set_save_hook([](SaveStep now) {
                        if (now == SaveStep::part_written) ::raise(SIGKILL);
                        return 0;
                    });
                    return (!c.memory || mount_memory(base / c.memory, c.memory_options)) && drop_privileges();
                },
                [&] {
                    if (c.copies) {
                        Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text);
                        return 0;
                    }
                    return expect_file_error(
                        [&] { Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text); },
                        "Nie można zapisać pliku " + file.string() +
                            " (nie udało się zachować kopii jego dawnego tekstu: " + with_base(c.refusal, base) +
                            "); plik pozostał bez zmian");
                });
            ASSERT_NE(status, 125) << "cannot run as a user without privileges, or mount a file system in memory";
            if (c.copies) {
                EXPECT_EQ(status, -1) << "the save did not reach its midway";
                const auto copies = named_below(base / c.copies, ".kopia-");
                ASSERT_EQ(copies.size(), 1u) << "no copy in " << c.copies;
                EXPECT_TRUE(copies[0].second == old_text);
                EXPECT_EQ(fs::path(copies[0].first).parent_path(), base / c.copies);
            } else {
                EXPECT_EQ(status, 0);
                EXPECT_TRUE(text_of(file) == old_text);
            }
            EXPECT_EQ(named_below(base, ".kopia-").size(), c.copies ? 1u : 0u) << "a copy where it should not be";
            EXPECT_TRUE(named_below(base, ".velk").empty());
            EXPECT_TRUE(named_below(below_tmp, ".kopia-").empty()) << "a copy below /tmp";
            for (const char* folder : c.untouched) {
                EXPECT_TRUE(fs::is_empty(base / folder)) << "something was made in " << folder;
            }
        }();
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
        fs::remove_all(below_tmp);
    }
}

// Users of the test's own, seen by the calling process (a child) alone: a user and a group
// database of root, nobody (and nogroup), `users` and `groups` (lines of /etc/passwd and
// /etc/group), written to files in `folder` and bound over those of /etc in a mount namespace of
// its own, with a /etc/nsswitch.conf that asks those files alone; so that what the machine lists
// (its own users, a directory service, a file changed meanwhile) has no part in the answers.
bool add_users(const fs::path& folder, const std::string& users, const std::string& groups) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::pair<const char*, std::string> files[] = {
        {"passwd", "root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n" + users},
        {"group", "root:x:0:\nnogroup:x:65534:\n" + groups},
        {"nsswitch.conf", "passwd: files\ngroup: files\nshadow: files\n"},
    };
    for (const auto& [name, text] : files) {
        const fs::path own = folder / name;
        const fs::path system = fs::path("/etc") / name;
        std::ofstream out(own, std::ios::trunc);
        out << text;
        out.close();
        if (!out || ::chmod(own.c_str(), 0644) != 0 || ::mount(own.c_str(), system.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
    }
    return true;
}

// The saver of the cases below: a user of the test's own with a private group.
constexpr uid_t kSaver = 4343;
const std::string kSaverLine = "velk_wlasny:x:4343:4343::/nonexistent:/bin/sh\n";
const std::string kColleagueLine = "velk_kolega:x:4344:4344::/nonexistent:/bin/sh\n";

// A save as the saver, whose home's folders are made by `arrange`, of a base in a folder it may
// not write, killed midway once the copy of its old text is kept, to see where the copy lies.
struct HomeCase {
    const char* what;
    std::string users;   // the test's users, lines of /etc/passwd besides root and nobody
    std::string groups;  // the test's groups, lines of /etc/group besides root's and nogroup
    const char* copies;  // where the copy lies, below the base; nullptr: the save is refused
    std::function<bool(const fs::path&)> arrange = nullptr;   // more, as root, below the base
    std::function<bool(const fs::path&)> in_child = nullptr;  // more, in the saver's process before it drops root
    std::vector<std::string> untouched = {};                  // folders where nothing may be made
    const char* refusal = "";                                 // why each folder would not do; {B} for the base
    const char* home = nullptr;                               // $HOME; nullptr: {B}/dom
    const char* state = nullptr;                              // $XDG_STATE_HOME, {B} for the base; nullptr: unset
    const char* last = "tmp";                                 // the folder kept across restarts, below the base
    std::vector<gid_t> held = {};                             // the saver's groups besides its own
    mode_t umask = 022;                                       // the saver's
    std::function<int(SaveStep)> meddle = nullptr;            // each step's answer before the save's midway
    bool dies = false;  // its meddle kills the save before the copy is kept: no copy, the file untouched
    std::function<bool(const fs::path&)> after = nullptr;     // what must hold after the save, below the base
};

// Whether something was made in one of `folders` (each below `base` where relative); a word on the
// standard error names it.
bool made_in(const std::vector<std::string>& folders, const fs::path& base) {
    for (const std::string& folder : folders) {
        const fs::path path = folder.starts_with('/') ? fs::path(folder) : base / folder;
        std::error_code error;
        if (fs::is_directory(path, error) && !fs::is_empty(path, error)) {
            std::cerr << "something was made in " << path << "\n";
            return true;
        }
    }
    return false;
}

// Whether nothing is named `velk`, or only a folder of the saver's alone: mode 0700 and no access
// list nor default list. A word on the standard error where not.
bool absent_or_alone(const fs::path& velk) {
    struct stat info {};
    if (::lstat(velk.c_str(), &info) != 0) return errno == ENOENT;
    const bool alone = S_ISDIR(info.st_mode) && (info.st_mode & 07777) == 0700 &&
                       !has_list(velk, "system.posix_acl_access") && !has_list(velk, "system.posix_acl_default");
    if (!alone) std::cerr << velk << " of mode " << std::oct << (info.st_mode & 07777) << std::dec << " or with a list\n";
    return alone;
}

// The case `c` in the folder `base` below `root`, left for the caller to remove.
void run_home_case_in(const fs::path& root, const fs::path& base, const HomeCase& c) {
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    fs::create_directories(base / "tmp");
    fs::create_directories(base / "zamkniety");
    fs::create_directories(base / "dom/.local/state");
    ::chmod(base.c_str(), 0755);
    ::chmod((base / "tmp").c_str(), 01777);
    for (const char* folder : {"dom", "dom/.local", "dom/.local/state"}) {
        ASSERT_EQ(::chown((base / folder).c_str(), kSaver, kSaver), 0);
        ASSERT_EQ(::chmod((base / folder).c_str(), std::string(folder) == "dom" ? 0755 : 0775), 0);
    }
    const fs::path file = base / "zamkniety/REobca.BQZ";
    std::ofstream(file, std::ios::binary) << old_text;
    ::chmod(file.c_str(), 0666);
    ::chmod((base / "zamkniety").c_str(), 0555);
    ASSERT_TRUE(!c.arrange || c.arrange(base)) << "cannot arrange the folders";
    const int status = in_child(
        [&] {
            ::setenv("HOME", c.home ? c.home : (base / "dom").c_str(), 1);
            ::unsetenv("XDG_STATE_HOME");
            if (c.state) ::setenv("XDG_STATE_HOME", with_base(c.state, base).c_str(), 1);
            files::detail::set_last_copies_folder((base / c.last).string());
            // Once the copy is kept: killed, unless something was made where nothing may be.
            files::detail::set_save_hook([&](SaveStep now) {
                if (now != SaveStep::part_written) return c.meddle ? c.meddle(now) : 0;
                if (made_in(c.untouched, base)) ::_exit(3);
                ::raise(SIGKILL);
                return 0;
            });
            ::umask(c.umask);
            return add_users(root, c.users, c.groups) && (!c.in_child || c.in_child(base)) &&
                   ::setgroups(c.held.size(), c.held.data()) == 0 && ::setgid(kSaver) == 0 && ::setuid(kSaver) == 0;
        },
        [&] {
            if (c.copies || c.dies) {
                Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text);
                return 0;
            }
            const int refused = expect_file_error(
                [&] { Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text); },
                "Nie można zapisać pliku " + file.string() + " (nie udało się zachować kopii jego dawnego tekstu: " +
                    with_base(c.refusal, base) + "); plik pozostał bez zmian");
            return refused != 0 ? refused : made_in(c.untouched, base) ? 3 : 0;
        });
    ASSERT_NE(status, 125) << "cannot add a user, arrange its folders, or run as it";
    EXPECT_NE(status, 3) << "something was made where a copy may not lie";
    const auto copies = named_below(base, ".kopia-");
    if (c.dies) {
        EXPECT_EQ(status, -1) << "the save did not die";
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(text_of(file) == old_text);
    } else if (c.copies) {
        EXPECT_EQ(status, -1) << "the save did not reach its midway";
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::path(copies[0].first).parent_path(), base / c.copies);
        EXPECT_TRUE(copies[0].second == old_text);
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(text_of(file) == old_text);
    }
    EXPECT_TRUE(!c.after || c.after(base));
}

// The case `c` below `root`, removed after even where it could not be run, so that the next case
// is run as it should be.
void run_home_case(const fs::path& root, const HomeCase& c) {
    SCOPED_TRACE(c.what);
    const fs::path base = root / "przypadek";
    run_home_case_in(root, base, c);
    ::chmod((base / "zamkniety").c_str(), 0755);
    fs::remove_all(base);
}

// Each case of `cases` below `root`, which the saver may search, `also` removed after each.
void run_home_cases(const fs::path& root, std::span<const HomeCase> cases, const fs::path& also = {}) {
    ::chmod(root.c_str(), 0755);
    for (const HomeCase& c : cases) {
        run_home_case(root, c);
        if (!also.empty()) fs::remove_all(also);
    }
}

TEST_F(FilesTest, TheSaversPrivateGroupMayWriteTheFoldersOnTheWayToItsCopies) {
    // A user with a group of their own (Debian's umask 002 then makes ~/.local and ~/.local/state
    // writable by that group) saves a base in a folder they may not write: the copy of its old
    // text goes to their state folder, which outlives a restart; so too where that folder's group
    // is one the group database lists with the saver as its only member. A group with another
    // member, or that another user has as their own, is no private group, nor is one the databases
    // do not show the saver holding (unlisted, or listed with no member and as no one's own group),
    // though the saver's process holds it, as a container or pam_group may give it to any user's:
    // the copy then goes to the folder the system keeps across restarts, and nothing is made in
    // the state folder. Every entry the databases give counts, as at login, whatever their order: a
    // group number listed twice whose other entry names another user, a name of the saver's that
    // the user database gives another user number too, or the saver listed under another name of
    // its own number, is no group of the saver's alone.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user and a saver without privileges need root";
    const auto state_of_group = [](gid_t group) {
        return [group](const fs::path& b) { return ::chown((b / "dom/.local/state").c_str(), kSaver, group) == 0; };
    };
    const std::string velk_sam = "velk_sam:x:4346:velk_wlasny\n";
    const std::string velk_sam_again = "velk_sam_drugi:x:4346:velk_kolega\n";
    const std::string own_again = "velk_wlasny_drugi:x:4343:velk_kolega\n";
    const HomeCase cases[] = {
        {.what = "the user's private group",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\n",
         .copies = "dom/.local/state/velk"},
        {.what = "the user's private group, the user listed in it",
         .users = kSaverLine,
         .groups = "velk_wlasny:x:4343:velk_wlasny\n",
         .copies = "dom/.local/state/velk"},
        {.what = "a group with another member",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:velk_kolega\nvelk_kolega:x:4344:\n",
         .copies = "tmp"},
        {.what = "a group another user has as their own",
         .users = kSaverLine + "velk_kolega:x:4344:4343::/nonexistent:/bin/sh\n",
         .groups = "velk_wlasny:x:4343:\n",
         .copies = "tmp"},
        {.what = "the saver's own group, which the group database does not list",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_kolega:x:4344:\n",
         .copies = "tmp"},
        {.what = "a group the group database lists with no member, no one's own group, which the saver's process holds",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\nvelk_nikt:x:4253:\n",
         .copies = "tmp",
         .arrange = state_of_group(4253),
         .untouched = {"dom/.local/state"},
         .held = {4253}},
        {.what = "a group listing the saver alone, which the saver's process holds",
         .users = kSaverLine,
         .groups = "velk_wlasny:x:4343:\n" + velk_sam,
         .copies = "dom/.local/state/velk",
         .arrange = state_of_group(4346),
         .held = {4346}},
        {.what = "the saver's private group listed again, naming another user",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:\n" + own_again + "velk_kolega:x:4344:\n",
         .copies = "tmp",
         .untouched = {"dom/.local/state"}},
        {.what = "the saver's private group listed again, naming another user, that entry first",
         .users = kSaverLine + kColleagueLine,
         .groups = own_again + "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\n",
         .copies = "tmp",
         .untouched = {"dom/.local/state"}},
        {.what = "a group whose first entry lists the saver alone and whose second lists another user",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:\n" + velk_sam + velk_sam_again,
         .copies = "tmp",
         .arrange = state_of_group(4346),
         .untouched = {"dom/.local/state"},
         .held = {4346}},
        {.what = "the same two entries, the other first",
         .users = kSaverLine + kColleagueLine,
         .groups = "velk_wlasny:x:4343:\n" + velk_sam_again + velk_sam,
         .copies = "tmp",
         .arrange = state_of_group(4346),
         .untouched = {"dom/.local/state"},
         .held = {4346}},
        {.what = "a group listed twice, each entry listing the saver alone",
         .users = kSaverLine,
         .groups = "velk_wlasny:x:4343:\n" + velk_sam + "velk_sam_drugi:x:4346:velk_wlasny\n",
         .copies = "dom/.local/state/velk",
         .arrange = state_of_group(4346),
         .held = {4346}},
        {.what = "a group listing the saver by a name the user database gives another user too",
         .users = kSaverLine + "velk_wlasny:x:4347:4347::/nonexistent:/bin/sh\n",
         .groups = "velk_wlasny:x:4343:\n" + velk_sam,
         .copies = "tmp",
         .arrange = state_of_group(4346),
         .untouched = {"dom/.local/state"},
         .held = {4346}},
        {.what = "a group listing the saver under another name of its own number",
         .users = kSaverLine + "velk_alias:x:4343:4343::/nonexistent:/bin/sh\n",
         .groups = "velk_wlasny:x:4343:\nvelk_sam:x:4346:velk_alias\n",
         .copies = "tmp",
         .arrange = state_of_group(4346),
         .untouched = {"dom/.local/state"},
         .held = {4346}},
    };
    run_home_cases(root_, cases);
}

// The modes a save must leave the folders `modes` (below the base) with, and those of mode 0700
// (which a save makes) without lists; a word on the standard error where one is otherwise.
bool have_modes(const fs::path& base, const std::vector<std::pair<const char*, mode_t>>& modes) {
    for (const auto& [folder, mode] : modes) {
        struct stat info {};
        if (::lstat((base / folder).c_str(), &info) != 0 || (info.st_mode & 07777) != mode) {
            std::cerr << folder << " of mode " << std::oct << (info.st_mode & 07777) << ", not " << mode << std::dec
                      << "\n";
            return false;
        }
        if (mode == 0700 && !absent_or_alone(base / folder)) return false;
    }
    return true;
}

TEST_F(FilesTest, TheFirstSaveUnderAnyUmaskKeepsItsCopyInVelk) {
    // A saver whose umask takes the owner's read (0477), or whose home's default list gives the
    // owner no read, saves for the first time a base in a folder it may not write: the folders it
    // makes on the way to velk are each made one it may read and search (0700, whatever the umask or
    // that list), so that their names can be put on disk, and the copy of the old text goes to
    // velk, the saver's alone. So too below a ~/.local (and a state folder) of mode 0300 made before.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user, access lists and a saver without privileges need root";
    const std::string users = kSaverLine;
    const std::string groups = "velk_wlasny:x:4343:\n";
    const char* velk = "dom/.local/state/velk";
    const auto arranged = [](std::vector<const char*> removed, std::vector<std::pair<const char*, mode_t>> modes) {
        return [removed, modes](const fs::path& b) {
            for (const char* folder : removed) fs::remove_all(b / folder);
            for (const auto& [folder, mode] : modes)
                if (::chmod((b / folder).c_str(), mode) != 0) return false;
            return true;
        };
    };
    const auto after = [velk](std::vector<std::pair<const char*, mode_t>> modes) {
        return [velk, modes](const fs::path& b) {
            return fs::is_directory(b / velk) && absent_or_alone(b / velk) && have_modes(b, modes);
        };
    };
    const HomeCase cases[] = {
        {.what = "a umask of 0477, no ~/.local",
         .users = users,
         .groups = groups,
         .copies = velk,
         .arrange = arranged({"dom/.local"}, {}),
         .umask = 0477,
         .after = after({{"dom/.local", 0700}, {"dom/.local/state", 0700}})},
        {.what = "a umask of 0477, ~/.local of mode 0300 without a state folder",
         .users = users,
         .groups = groups,
         .copies = velk,
         .arrange = arranged({"dom/.local/state"}, {{"dom/.local", 0300}}),
         .umask = 0477,
         .after = after({{"dom/.local", 0300}, {"dom/.local/state", 0700}})},
        {.what = "a umask of 0477, ~/.local and its state folder of mode 0300",
         .users = users,
         .groups = groups,
         .copies = velk,
         .arrange = arranged({}, {{"dom/.local", 0300}, {"dom/.local/state", 0300}}),
         .umask = 0477,
         .after = after({{"dom/.local", 0300}, {"dom/.local/state", 0300}})},
        {.what = "a home whose default list gives the owner no read, no ~/.local",
         .users = users,
         .groups = groups,
         .copies = velk,
         .arrange =
             [&](const fs::path& b) {
                 return arranged({"dom/.local"}, {})(b) &&
                        set_list(b / "dom", "system.posix_acl_default", "u::3,u:4242:7,g::7,m::7,o::5");
             },
         .after = after({{"dom/.local", 0700}, {"dom/.local/state", 0700}})},
    };
    run_home_cases(root_, cases);
}

// The working folder a save makes its folder of copies under in `state`; empty where there is none.
fs::path working_folder(const fs::path& state) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(state, error))
        if (entry.path().filename().string().starts_with(".velk.niepelny-")) return entry.path();
    return {};
}

// A hook that, as a file system keeping the mode it gives every folder (0755), changes the mode of
// the folder `folder()` once the `nth` folder the save makes (from 1) is closed; the child ends
// with 4 where it cannot.
std::function<int(SaveStep)> mode_kept_at(int nth, std::function<fs::path()> folder) {
    return [nth, folder, count = 0](SaveStep now) mutable {
        if (now == SaveStep::folder_closed && ++count == nth && ::chmod(folder().c_str(), 0755) != 0) ::_exit(4);
        return 0;
    };
}

// A hook answering `error` the `nth` time (from 1) a save comes to `step`, 0 at every other step.
std::function<int(SaveStep)> failing_at(SaveStep step, int nth, int error) {
    return [step, nth, error, count = 0](SaveStep now) mutable { return now == step && ++count == nth ? error : 0; };
}

TEST_F(FilesTest, TheMissingFoldersOfTheStateHomeAreMadeAsThoseOfTheHomeAre) {
    // The saver's $XDG_STATE_HOME is absolute but not made yet (a profile's line on a fresh
    // account): its missing folders are made as ~/.local/state's would be, each only once the
    // folder it goes in will do, 0700 without lists whatever the umask, and the copy goes to velk
    // below it. A relative $XDG_STATE_HOME is ignored. Nothing is made below a folder that will not
    // do (another user's, /tmp). A folder made on the way whose flush, or the flush of whose name,
    // fails, or that is not as made when read back, is removed again with those made before it,
    // and the note says why.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user and a saver without privileges need root";
    const std::string users = kSaverLine;
    const std::string groups = "velk_wlasny:x:4343:\n";
    const fs::path in_tmp = fs::path("/tmp") / ("velk_stan_xdg_" + std::to_string(::getpid()));
    const std::string below_tmp = (in_tmp / "st").string();
    const auto fresh = [](const fs::path& b) {
        fs::remove_all(b / "dom/.local");
        return others_folder(b / "obcy", 0777);
    };
    const auto made = [](std::vector<std::pair<const char*, mode_t>> modes) {
        return [modes](const fs::path& b) { return have_modes(b, modes); };
    };
    const auto gone = [](std::vector<std::string> folders) {
        return [folders](const fs::path& b) {
            for (const std::string& folder : folders)
                if (fs::exists(folder.starts_with('/') ? fs::path(folder) : b / folder)) {
                    std::cerr << folder << " left\n";
                    return false;
                }
            return true;
        };
    };
    const auto not_on_disk = [](std::string what) {
        return "katalog {B}/zamkniety: brak uprawnień; katalog {B}/dom/a: " + what +
               "; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć";
    };
    const std::string flush_fails = not_on_disk("nie zapisano go na dysku (błąd wejścia-wyjścia)");
    const std::string name_flush_fails = not_on_disk("jego nazwy nie zapisano na dysku (błąd wejścia-wyjścia)");
    const auto not_as_made = [](const char* folder) {
        return std::string("katalog {B}/zamkniety: brak uprawnień; katalog {B}/") + folder +
               ": nie zamknięto go przed innymi użytkownikami (system plików nie zachowuje uprawnień katalogu: ma 0755 "
               "zamiast 0700); katalog {B}/obcy: inni użytkownicy mogliby ją usunąć";
    };
    const std::string second_not_as_made = not_as_made("dom/a/st");
    const std::string velk_not_as_made = not_as_made("dom/a/st/velk");
    // A save of a state folder of two missing folders, refused for `refusal` (where the copy cannot
    // go to the last folder either), as `meddle` makes it; nothing is left of those folders.
    const auto refused_below_a = [&](const char* what, const std::string& refusal, std::function<int(SaveStep)> meddle) {
        return HomeCase{.what = what,
                        .users = users,
                        .groups = groups,
                        .copies = nullptr,
                        .arrange = fresh,
                        .refusal = refusal.c_str(),
                        .state = "{B}/dom/a/st",
                        .last = "obcy",
                        .meddle = std::move(meddle),
                        .after = gone({"dom/a"})};
    };
    const HomeCase cases[] = {
        {.what = "~/.local/state on a fresh account",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .arrange = fresh,
         .state = "{B}/dom/.local/state",
         .after = made({{"dom/.local", 0700}, {"dom/.local/state", 0700}, {"dom/.local/state/velk", 0700}})},
        {.what = "a folder of the home's",
         .users = users,
         .groups = groups,
         .copies = "dom/st/velk",
         .arrange = fresh,
         .state = "{B}/dom/st",
         .after = made({{"dom/st", 0700}})},
        {.what = "two folders down, under a umask of 0477",
         .users = users,
         .groups = groups,
         .copies = "dom/a/st/velk",
         .arrange = fresh,
         .state = "{B}/dom/a/st",
         .umask = 0477,
         .after = made({{"dom/a", 0700}, {"dom/a/st", 0700}, {"dom/a/st/velk", 0700}})},
        {.what = "two folders down, written with doubled and trailing slashes",
         .users = users,
         .groups = groups,
         .copies = "dom/a/st/velk",
         .arrange = fresh,
         .state = "{B}/dom//a/st/",
         .after = made({{"dom/a", 0700}, {"dom/a/st", 0700}})},
        {.what = "a relative one, ignored",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .state = "dom/st",
         .after = gone({"dom/st"})},
        {.what = "below another user's folder",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = fresh,
         .untouched = {"obcy"},
         .state = "{B}/obcy/st"},
        {.what = "below /tmp",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = fresh,
         .state = below_tmp.c_str(),
         .after = gone({in_tmp.string()})},
        refused_below_a("the flush of the first folder made fails", flush_fails,
                        failing_at(SaveStep::folder_flush, 1, EIO)),
        refused_below_a("the flush of the first folder's name fails", name_flush_fails,
                        failing_at(SaveStep::name_flush, 1, EIO)),
        refused_below_a("the second folder made is not as made", second_not_as_made,
                        mode_kept_at(2, [] { return working_folder(fs::path(std::getenv("XDG_STATE_HOME")).parent_path()); })),
        refused_below_a("velk not as made, the folders made on the way removed", velk_not_as_made,
                        mode_kept_at(3, [] { return working_folder(std::getenv("XDG_STATE_HOME")); })),
    };
    run_home_cases(root_, cases, in_tmp);
}

TEST_F(FilesTest, ADeathWhileAFolderOnTheWayIsMadeLeavesNoneOfItsName) {
    // A fresh account under a umask of 0 (a folder made plainly would be 0777) saves for the first
    // time and dies while the save makes ~/.local: once it is made, or once it is closed. Nothing
    // is then named .local, and at most an empty working folder is left in the home; the next save
    // makes .local, its state folder and velk, each 0700 without lists, and keeps its copy in velk.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user and a saver without privileges need root";
    const auto fresh = [](const fs::path& b) {
        fs::remove_all(b / "dom/.local");
        return true;
    };
    const auto nothing_named = [](const fs::path& b) {
        std::size_t left = 0;
        for (const auto& entry : fs::directory_iterator(b / "dom")) {
            if (!entry.path().filename().string().starts_with(".velk.niepelny-") || !entry.is_directory() ||
                !fs::is_empty(entry.path())) {
                std::cerr << "left: " << entry.path() << "\n";
                return false;
            }
            ++left;
        }
        return left <= 1;
    };
    const auto made_whole = [](const fs::path& b) {
        return have_modes(b, {{"dom/.local", 0700}, {"dom/.local/state", 0700}, {"dom/.local/state/velk", 0700}});
    };
    for (const SaveStep death : {SaveStep::folder_made, SaveStep::folder_closed}) {
        const HomeCase killed = {.what = death == SaveStep::folder_made ? "killed once .local is made"
                                                                          : "killed once .local is closed",
                                 .users = kSaverLine,
                                 .groups = "velk_wlasny:x:4343:\n",
                                 .copies = nullptr,
                                 .arrange = fresh,
                                 .umask = 0,
                                 .meddle =
                                     [death](SaveStep now) {
                                         if (now == death) ::raise(SIGKILL);
                                         return 0;
                                     },
                                 .dies = true,
                                 .after = nothing_named};
        const HomeCase next = {.what = "the next save",
                               .users = kSaverLine,
                               .groups = "velk_wlasny:x:4343:\n",
                               .copies = "dom/.local/state/velk",
                               .arrange = fresh,
                               .umask = 0,
                               .after = made_whole};
        SCOPED_TRACE(killed.what);
        const fs::path base = root_ / "przypadek";
        ::chmod(root_.c_str(), 0755);
        [&] {
            run_home_case_in(root_, base, killed);
            run_home_case_in(root_, base, next);
        }();
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
    }
}

TEST_F(FilesTest, TheCopyOfAnOldTextIsItsOwnersAloneWhateverTheUmask) {
    // Whatever the saver's umask, or a default list of the folder it lies in, the copy of an old
    // text (the only whole old text while the file is written in place) is of mode 0600 without an
    // access list: its owner may open it, no one else. So beside the file (a file of two names in
    // a folder of the saver's, written in place), in velk, and in the folder kept across restarts.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user, access lists and a saver without privileges need root";
    const std::string users = kSaverLine;
    const std::string groups = "velk_wlasny:x:4343:\n";
    const auto beside = [](const char* inherited) {
        return [inherited](const fs::path& b) {
            const fs::path folder = b / "zamkniety";
            fs::create_hard_link(folder / "REobca.BQZ", folder / "REdruga.BQZ");
            return ::chown(folder.c_str(), kSaver, kSaver) == 0 && ::chmod(folder.c_str(), 0755) == 0 &&
                   (!inherited || set_list(folder, "system.posix_acl_default", inherited));
        };
    };
    const auto copy_alone = [](const fs::path& b) {
        const auto copies = named_below(b, ".kopia-");
        struct stat info {};
        if (copies.size() != 1 || ::stat(copies[0].first.c_str(), &info) != 0) return false;
        if ((info.st_mode & 07777) == 0600 && info.st_uid == kSaver && !has_list(copies[0].first, "system.posix_acl_access"))
            return true;
        std::cerr << copies[0].first << " of mode " << std::oct << (info.st_mode & 07777) << std::dec << ", owner "
                  << info.st_uid << " or with a list\n";
        return false;
    };
    const char* velk = "dom/.local/state/velk";
    std::vector<HomeCase> cases;
    for (const mode_t umask : {mode_t{0277}, mode_t{0477}, mode_t{0577}, mode_t{0777}}) {
        cases.push_back({.what = "in velk", .users = users, .groups = groups, .copies = velk, .umask = umask,
                         .after = copy_alone});
        cases.push_back({.what = "in the folder kept across restarts", .users = users, .groups = groups,
                         .copies = "tmp", .home = "/nonexistent", .umask = umask, .after = copy_alone});
        cases.push_back({.what = "beside the file", .users = users, .groups = groups, .copies = "zamkniety",
                         .arrange = beside(nullptr), .umask = umask, .after = copy_alone});
    }
    cases.push_back({.what = "beside the file, its folder's default list naming another user", .users = users,
                     .groups = groups, .copies = "zamkniety", .arrange = beside("u::7,u:4242:7,g::5,m::7,o::5"),
                     .after = copy_alone});
    ::chmod(root_.c_str(), 0755);
    for (const HomeCase& c : cases) {
        SCOPED_TRACE("a umask of 0" + std::to_string(c.umask >> 6) + std::to_string(c.umask >> 3 & 7) +
                     std::to_string(c.umask & 7));
        run_home_case(root_, c);
    }
}

TEST_F(FilesTest, NoOtherUserOrGroupAnAccessListNamesCanReachTheCopyAndNothingIsMadeWhereACopyMayNotLie) {
    // The saver's folders of its private group, with access control lists: one that lets another
    // user or a group with another member write a folder on the way to the copies, or names anyone
    // but the saver in velk's own lists (a copy made there would inherit its default list), sends
    // the copy to the folder the system keeps across restarts; a list that names only the saver
    // does not. A velk the save makes in a folder with a default list is made the saver's alone.
    // A folder on the way that links into /tmp, or lies in memory, is judged before anything is
    // made in it, and nothing is. A home of / names its folders with single slashes.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user, access lists and a saver without privileges need root";
    const std::string users = kSaverLine + kColleagueLine;
    const std::string groups = "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\nvelk_wspolna:x:4350:velk_wlasny,velk_kolega\n";
    const auto listed = [](const char* folder, const char* name, const char* list, bool make = false) {
        return [=](const fs::path& b) {
            if (make && (!fs::create_directory(b / folder) || ::chown((b / folder).c_str(), kSaver, kSaver) != 0 ||
                         ::chmod((b / folder).c_str(), 0700) != 0))
                return false;
            return set_list(b / folder, name, list);
        };
    };
    const fs::path in_tmp = fs::path("/tmp") / ("velk_lokalny_" + std::to_string(::getpid()));
    const char* access = "system.posix_acl_access";
    const char* inherited = "system.posix_acl_default";
    const HomeCase cases[] = {
        {.what = "the state folder of the private group, another user named with write",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = listed("dom/.local/state", access, "u::7,u:4242:7,g::7,m::7,o::0")},
        {.what = "velk closed, another user named with write",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = listed("dom/.local/state/velk", access, "u::7,u:4242:7,g::0,m::7,o::0", true)},
        {.what = "velk closed, its default list naming another user",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = listed("dom/.local/state/velk", inherited, "u::7,u:4242:7,g::0,m::7,o::0", true)},
        {.what = ".local written by a group with another member",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = listed("dom/.local", access, "u::7,g::7,g:4350:7,m::7,o::0")},
        {.what = "another user named without write on the way, and in velk with no right",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .arrange =
             [&](const fs::path& b) {
                 return listed("dom/.local", access, "u::7,u:4242:5,g::7,m::7,o::0")(b) &&
                        listed("dom/.local/state/velk", access, "u::7,u:4242:0,g::0,m::7,o::0", true)(b);
             }},
        {.what = "lists naming only the saver",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .arrange =
             [&](const fs::path& b) {
                 return listed("dom/.local/state", access, "u::7,u:4343:7,g::7,m::7,o::0")(b) &&
                        listed("dom/.local/state/velk", access, "u::7,u:4343:7,g::0,m::7,o::0", true)(b) &&
                        listed("dom/.local/state/velk", inherited, "u::7,u:4343:7,g::0,m::7,o::0")(b);
             }},
        {.what = "velk made below a home whose default list names another user",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .arrange =
             [&](const fs::path& b) {
                 fs::remove_all(b / "dom/.local");
                 return listed("dom", inherited, "u::7,u:4242:7,g::5,m::7,o::5")(b);
             }},
        {.what = "velk naming another user under a mask of none, no other folder",
         .users = users,
         .groups = groups,
         .copies = nullptr,
         .arrange =
             [&](const fs::path& b) {
                 return others_folder(b / "obcy", 0777) &&
                        listed("dom/.local/state/velk", access, "u::7,u:4242:7,g::0,m::0,o::0", true)(b);
             },
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/dom/.local/state/velk: jego lista dostępu "
                    "wymienia innych użytkowników; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć",
         .last = "obcy"},
        {.what = "velk's default list naming another user, no other folder",
         .users = users,
         .groups = groups,
         .copies = nullptr,
         .arrange =
             [&](const fs::path& b) {
                 return others_folder(b / "obcy", 0777) &&
                        listed("dom/.local/state/velk", inherited, "u::7,u:4242:7,g::0,m::7,o::0", true)(b);
             },
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/dom/.local/state/velk: jego domyślna lista "
                    "dostępu, którą dziedziczą pliki w nim tworzone, wymienia innych użytkowników; katalog {B}/obcy: "
                    "inni użytkownicy mogliby ją usunąć",
         .last = "obcy"},
        {.what = "the state folder written by a group the group database does not list, which the saver holds",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange = listed("dom/.local/state", access, "u::7,g::7,g:4299:7,m::7,o::0"),
         .held = {4299}},
        {.what = "a folder on the way the saver may not read, its list read without /proc",
         .users = users,
         .groups = groups,
         .copies = "dom/.local/state/velk",
         .arrange = listed("dom/.local", access, "u::3,g::7,m::7,o::0"),
         .in_child = [](const fs::path&) { return hide_proc(); }},
        {.what = ".local a link into /tmp",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .arrange =
             [&](const fs::path& b) {
                 fs::remove_all(b / "dom/.local");
                 fs::remove_all(in_tmp);
                 fs::create_directory_symlink(in_tmp, b / "dom/.local");
                 return fs::create_directory(in_tmp) && ::chown(in_tmp.c_str(), kSaver, kSaver) == 0 &&
                        ::chmod(in_tmp.c_str(), 0700) == 0;
             },
         .untouched = {in_tmp.string()}},
        {.what = "the state folder in memory",
         .users = users,
         .groups = groups,
         .copies = "tmp",
         .in_child = [](const fs::path& b) { return mount_memory(b / "dom/.local/state", "mode=0775,uid=4343,gid=4343"); },
         .untouched = {"dom/.local/state"}},
        {.what = "a home of /",
         .users = users,
         .groups = groups,
         .copies = nullptr,
         .arrange = [](const fs::path& b) { return others_folder(b / "obcy", 0777); },
         .refusal = "katalog {B}/zamkniety: brak uprawnień; katalog /.local: brak uprawnień; katalog {B}/obcy: inni "
                    "użytkownicy mogliby ją usunąć",
         .home = "/",
         .last = "obcy"},
    };
    run_home_cases(root_, cases, in_tmp);
}

TEST_F(FilesTest, AVelkTheSaveMakesIsTheSaversAloneWhateverBefallsItsMaking) {
    // The saver's folder of copies is made in a state folder whose default list names another user
    // (and may give the owner no read), or under a umask that takes the owner's read. The first
    // save meets its case's fate while it makes velk: none, killed once velk is made under its
    // working name, killed once it is closed but not yet named, or its closing or its flush fails;
    // or the file system keeps what closing it changed no more than it keeps a mode (a change of
    // mode that succeeds and changes nothing, as on exFAT through FUSE; a list that stays after its
    // removal; another owner given), and nothing may be named velk then; or the file system cannot
    // refuse to rename over a name, and another run makes velk, with its own copy in it, between
    // the look at the name and the rename, or an empty one just before the look, and this save uses
    // that velk, never renaming over it. Where no other folder will do, the note says why in words. At every step of each save, and after it, nothing is named velk but a
    // folder of mode 0700 without lists. A first save that did not reach its midway is followed by
    // a second, killed midway, which keeps the whole old text in velk, still 0700 without lists.
    if (::geteuid() != 0) GTEST_SKIP() << "an access list of another user's and a saver without privileges need root";
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    const fs::path state = root_ / "stan";
    const fs::path velk = state / "velk";
    const fs::path file = root_ / "zamkniety/REobca.BQZ";
    struct Case {
        const char* what;
        const char* inherited = nullptr;  // the state folder's default list
        mode_t umask = 022;
        SaveStep fate_at = SaveStep::part_written;  // where the first save is killed, or fails: midway unless said
        int failure = 0;                // that save's step fails with this error number; 0: it is killed there
        const char* refusal = nullptr;  // the first save's note; nullptr: it goes on as its fate says
        // What the file system or another run does at each step of the first save, before its fate;
        // its answer, where nonzero, is the step's.
        std::function<int(SaveStep)> meddle = nullptr;
        bool root_kept = false;  // the saver keeps root as its saved user, to act for the file system
    };
    const char* others = "u::7,u:4242:7,g::7,m::7,o::5";
    const SaveStep midway = SaveStep::part_written;
    const char* access = "system.posix_acl_access";
    const char* inherited = "system.posix_acl_default";
    // The file system's doing once the working folder is closed.
    const auto once_closed = [&](std::function<bool(const fs::path&)> keep) {
        return [&state, keep](SaveStep now) {
            if (now == SaveStep::folder_closed && !keep(working_folder(state))) ::_exit(4);
            return 0;
        };
    };
    // A file system that cannot refuse to rename over a name; `meanwhile` is what another run does
    // between the look at the name and the rename.
    const auto cannot_refuse = [&](std::function<bool()> meanwhile) {
        return [meanwhile](SaveStep now) {
            if (now == SaveStep::rename_unless_taken) return EINVAL;
            if (now == SaveStep::name_found_free && meanwhile && !meanwhile()) ::_exit(4);
            return 0;
        };
    };
    const auto refusal = [](const char* velk_why) {
        return std::string("katalog {B}/zamkniety: brak uprawnień; katalog {B}/stan/velk: nie zamknięto go przed "
                           "innymi użytkownikami (") +
               velk_why + "); katalog /nonexistent: nie ma takiego pliku ani katalogu";
    };
    const std::string io_refusal = refusal("błąd wejścia-wyjścia");
    const std::string flush_refusal = "katalog {B}/zamkniety: brak uprawnień; katalog {B}/stan/velk: nie zapisano go na "
                                      "dysku (błąd wejścia-wyjścia); katalog /nonexistent: nie ma takiego pliku ani "
                                      "katalogu";
    const std::string owner_refusal = refusal("system plików nadaje mu innego właściciela");
    const std::string mode_refusal = refusal("system plików nie zachowuje uprawnień katalogu: ma 0755 zamiast 0700");
    const std::string access_refusal = refusal("system plików nie usuwa jego listy dostępu");
    const std::string inherited_refusal = refusal("system plików nie usuwa jego domyślnej listy dostępu");
    const Case cases[] = {
        {.what = "made at once, the state folder's default list naming another user", .inherited = others},
        {.what = "killed once made under its working name", .inherited = others, .fate_at = SaveStep::folder_made},
        {.what = "killed once closed, before it is named", .inherited = others, .fate_at = SaveStep::folder_closed},
        {.what = "its closing fails",
         .inherited = others,
         .fate_at = SaveStep::folder_made,
         .failure = EIO,
         .refusal = io_refusal.c_str()},
        {.what = "its flush fails",
         .inherited = others,
         .fate_at = SaveStep::folder_flush,
         .failure = EIO,
         .refusal = flush_refusal.c_str()},
        {.what = "a file system that gives it another owner",
         .refusal = owner_refusal.c_str(),
         .meddle = once_closed([](const fs::path& working) {
             const bool changed = ::seteuid(0) == 0 && ::chown(working.c_str(), kOtherUser, kOtherUser) == 0;
             return ::seteuid(kNobody) == 0 && changed;
         }),
         .root_kept = true},
        {.what = "made under a umask of 0477", .umask = 0477},
        {.what = "made under a default list that gives the owner no read", .inherited = "u::3,u:4242:7,g::7,m::7,o::5"},
        {.what = "a file system whose change of mode changes nothing",
         .refusal = mode_refusal.c_str(),
         .meddle = once_closed([](const fs::path& working) { return ::chmod(working.c_str(), 0755) == 0; })},
        {.what = "a file system that keeps the access list it was told to remove",
         .inherited = others,
         .refusal = access_refusal.c_str(),
         .meddle = once_closed([access](const fs::path& working) {
             return set_list(working, access, "u::7,u:4242:7,g::0,m::0,o::0");
         })},
        {.what = "a file system that keeps the default list it was told to remove",
         .inherited = others,
         .refusal = inherited_refusal.c_str(),
         .meddle = once_closed([inherited](const fs::path& working) {
             return set_list(working, inherited, "u::7,u:4242:7,g::7,m::7,o::5");
         })},
        {.what = "a rename that cannot refuse, the name free", .inherited = others, .meddle = cannot_refuse(nullptr)},
        {.what = "a rename that cannot refuse, velk made meanwhile by another run with its copy in it",
         .meddle = cannot_refuse([&velk] {
             return ::mkdir(velk.c_str(), 0700) == 0 &&
                    static_cast<bool>(std::ofstream(velk / "kopia_innego_zapisu") << "inny\r\n");
         })},
        {.what = "a rename that cannot refuse, an empty velk made by another run before the look",
         .meddle =
             [&velk, made = ino_t{0}](SaveStep now) mutable {
                 // The other run's velk must be the one the copy goes in, not renamed over.
                 struct stat info {};
                 if (now == SaveStep::rename_unless_taken && made == 0) {
                     if (::mkdir(velk.c_str(), 0700) != 0 || ::stat(velk.c_str(), &info) != 0) ::_exit(4);
                     made = info.st_ino;
                     return EINVAL;
                 }
                 if (now == SaveStep::part_written && (::stat(velk.c_str(), &info) != 0 || info.st_ino != made))
                     ::_exit(5);
                 return 0;
             }},
    };
    ::chmod(root_.c_str(), 0755);
    // A save as a user without privileges that checks velk at each of its steps. The first meets
    // what the file system and other runs do, and its case's fate; a second is killed midway.
    const auto save = [&](const Case& c, bool first) {
        const SaveStep fate_at = first ? c.fate_at : midway;
        const int failure = first ? c.failure : 0;
        const std::function<int(SaveStep)> meddle = first ? c.meddle : nullptr;
        return in_child(
            [&] {
                ::setenv("XDG_STATE_HOME", state.c_str(), 1);
                ::umask(c.umask);
                files::detail::set_last_copies_folder("/nonexistent");
                files::detail::set_save_hook([&velk, fate_at, failure, meddle](SaveStep now) {
                    if (!absent_or_alone(velk)) ::_exit(3);
                    if (const int answer = meddle ? meddle(now) : 0) return answer;
                    if (now != fate_at) return 0;
                    if (failure == 0) ::raise(SIGKILL);
                    return failure;
                });
                if (!c.root_kept) return drop_privileges();
                return ::setgroups(0, nullptr) == 0 && ::setresgid(kNogroup, kNogroup, kNogroup) == 0 &&
                       ::setresuid(kNobody, kNobody, 0) == 0;
            },
            [&] {
                const auto write = [&] { Files(root_.string()).write_bytes("zamkniety/REobca.BQZ", new_text); };
                if (!first || !c.refusal) {
                    write();
                    return 0;
                }
                const int refused = expect_file_error(
                    write, "Nie można zapisać pliku " + file.string() +
                               " (nie udało się zachować kopii jego dawnego tekstu: " + with_base(c.refusal, root_) +
                               "); plik pozostał bez zmian");
                return refused != 0 ? refused : absent_or_alone(velk) ? 0 : 3;
            });
    };
    const auto run_case = [&](const Case& c) {
        fs::create_directories(state);
        ASSERT_EQ(::chown(state.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(state.c_str(), 0700), 0);
        ASSERT_TRUE(!c.inherited || set_list(state, "system.posix_acl_default", c.inherited));
        fs::create_directories(root_ / "zamkniety");
        std::ofstream(file, std::ios::binary) << old_text;
        ::chmod(file.c_str(), 0666);
        ::chmod((root_ / "zamkniety").c_str(), 0555);
        const bool reaches_midway = !c.refusal && c.fate_at == midway;
        EXPECT_EQ(save(c, true), c.refusal ? 0 : -1);
        EXPECT_TRUE(absent_or_alone(velk));
        if (!reaches_midway) {
            EXPECT_TRUE(text_of(file) == old_text);
            EXPECT_FALSE(fs::exists(velk)) << "velk named before it was whole";
            for (const auto& left : fs::directory_iterator(state)) {
                EXPECT_TRUE(!c.refusal && left.path().filename().string().starts_with(".velk.niepelny-") &&
                            left.is_directory() && fs::is_empty(left.path()))
                    << "left: " << left.path();
            }
            EXPECT_EQ(save(c, false), -1) << "the second save did not reach its midway";
        } else {
            EXPECT_TRUE(working_folder(state).empty()) << "the working folder left beside velk";
        }
        const auto copies = named_below(root_, ".kopia-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::path(copies[0].first).parent_path(), velk);
        EXPECT_TRUE(copies[0].second == old_text);
        EXPECT_TRUE(absent_or_alone(velk) && fs::is_directory(velk));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run_case(c);
        ::chmod((root_ / "zamkniety").c_str(), 0755);
        fs::remove_all(state);
        fs::remove_all(root_ / "zamkniety");
    }
}

// What `command` prints, its last line break taken off; "" where it fails.
std::string printed_by(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (::pclose(pipe) != 0) return "";
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Mounts at `at` an exFAT image made in the file `image`, through FUSE on a free loop device, every
// file of the user `owner` and of the modes the mount's `masks` give (a umask of 022 unless said,
// as removable disks are often mounted), in a mount namespace of the calling process's own (a
// child's). The loop device, or "" with a word why
// on the standard error where this machine cannot.
std::string mount_exfat_through_fuse(const fs::path& image, const fs::path& at, uid_t owner,
                                     const std::string& masks = "umask=022") {
    const std::string tools = "PATH=\"$PATH:/usr/sbin:/sbin\" ";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::cerr << "no mount namespace of its own\n";
        return "";
    }
    fs::create_directories(at);
    const std::string make = tools + "truncate -s 16M '" + image.string() + "' && " + tools + "mkfs.exfat '" +
                             image.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        std::cerr << "mkfs.exfat could not make a disk image (is exfatprogs installed? scripts/install-deps.sh)\n";
        return "";
    }
    const std::string loop = printed_by(tools + "losetup -f --show '" + image.string() + "'");
    if (loop.empty()) {
        std::cerr << "no loop device\n";
        return "";
    }
    const std::string id = std::to_string(owner);
    const std::string mount = tools + "mount.exfat-fuse -o " + masks + ",uid=" + id + ",gid=" + id + " " + loop +
                              " '" + at.string() + "' >/dev/null 2>&1";
    if (std::system(mount.c_str()) != 0) {
        std::cerr << "exFAT could not be mounted through FUSE (is exfat-fuse installed? is there /dev/fuse?)\n";
        std::system((tools + "losetup -d " + loop).c_str());
        return "";
    }
    return loop;
}

// Unmounts the FUSE file system at `at` (its program then ends) and frees its loop device.
bool unmount_fuse(const fs::path& at, const std::string& loop) {
    const bool unmounted = ::umount2(at.c_str(), 0) == 0 || ::umount2(at.c_str(), MNT_DETACH) == 0;
    return std::system(("PATH=\"$PATH:/usr/sbin:/sbin\" losetup -d " + loop).c_str()) == 0 && unmounted;
}

TEST_F(FilesTest, NoFolderForCopiesIsMadeOnAFileSystemThatKeepsNoFoldersMode) {
    // exFAT through FUSE, mounted with a umask of 022, gives every folder the mode 0755 and lets a
    // change of mode succeed without changing it. A save whose state folder lies there names
    // nothing velk, nor leaves a folder it made on the way to it: each is read back once made, and
    // removed; the note says why in words. So with $XDG_STATE_HOME on the disk, below it on a
    // fresh account (~/.local/state), and with missing folders of its own there.
    if (::geteuid() != 0) GTEST_SKIP() << "a loop device, a FUSE mount and a saver without privileges need root";
    const fs::path image = root_ / "exfat.img";
    const fs::path disk = root_ / "exfat";
    const fs::path file = root_ / "zamkniety/REobca.BQZ";
    put("zamkniety/REobca.BQZ", "stara\r\n");
    ::chmod(root_.c_str(), 0755);
    ::chmod(file.c_str(), 0666);
    ::chmod((root_ / "zamkniety").c_str(), 0555);
    struct Case {
        const char* what;
        const char* home;   // below the disk; nullptr: /nonexistent
        const char* state;  // $XDG_STATE_HOME below the disk; nullptr: unset
        const char* first;  // the first folder the save makes, below the disk
    };
    const Case cases[] = {
        {"the state folder on the disk", nullptr, "", "velk"},
        {"a fresh home on the disk", "", nullptr, ".local"},
        {"missing folders of the state folder's on the disk", nullptr, "a/st", "a"},
    };
    std::string loop;
    const int status = in_child(
        [&] {
            loop = mount_exfat_through_fuse(image, disk, kNobody);
            return !loop.empty();
        },
        [&] {
            int wrong = 0;
            for (const Case& c : cases) {
                const std::string refusal =
                    "Nie można zapisać pliku " + file.string() + " (nie udało się zachować kopii jego dawnego tekstu: "
                    "katalog " + root_.string() + "/zamkniety: brak uprawnień; katalog " + (disk / c.first).string() +
                    ": nie zamknięto go przed innymi użytkownikami (system plików nie zachowuje uprawnień katalogu: ma "
                    "0755 zamiast 0700); katalog /nonexistent: nie ma takiego pliku ani katalogu); plik pozostał bez "
                    "zmian";
                const int refused = in_child(
                    [&] {
                        ::setenv("HOME", c.home ? (disk / c.home).c_str() : "/nonexistent", 1);
                        ::unsetenv("XDG_STATE_HOME");
                        if (c.state) ::setenv("XDG_STATE_HOME", (disk / c.state).c_str(), 1);
                        files::detail::set_last_copies_folder("/nonexistent");
                        return drop_privileges();
                    },
                    [&] {
                        return expect_file_error(
                            [&] { Files(root_.string()).write_bytes("zamkniety/REobca.BQZ", "nowa\r\n"); }, refusal);
                    });
                std::vector<std::string> left;
                for (const auto& entry : fs::directory_iterator(disk)) left.push_back(entry.path().string());
                for (const std::string& name : left) std::cerr << c.what << ": left on the disk: " << name << "\n";
                if (refused != 0) std::cerr << c.what << ": not refused as it should be\n";
                wrong += refused != 0 || !left.empty();
            }
            const bool unmounted = unmount_fuse(disk, loop);
            return wrong != 0 ? 1 : !unmounted ? 4 : 0;
        });
    if (status == 125) GTEST_SKIP() << "no exFAT through FUSE here (why: above)";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_of(file), "stara\r\n");
    ::chmod((root_ / "zamkniety").c_str(), 0755);
}

TEST_F(FilesTest, ACopyOnAFileSystemThatKeepsNoFilesModeIsOneItsOwnerMayReadAndWrite) {
    // exFAT through FUSE gives every file the mode its mount says and lets a change of mode succeed
    // without changing it. With the saver's state folder there (its folders 0700 by the mount), the
    // copy of an old text goes to velk where the mount gives files a mode that lets their owner read
    // and write them (0700); where it gives them read alone (0400), the save is refused with the
    // note naming velk and saying why, the file untouched and no copy left.
    if (::geteuid() != 0) GTEST_SKIP() << "a loop device, a FUSE mount and a saver without privileges need root";
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    const fs::path image = root_ / "exfat.img";
    const fs::path disk = root_ / "exfat";
    const fs::path file = root_ / "zamkniety/REobca.BQZ";
    struct Case {
        const char* fmask;
        bool kept;  // the copy kept in velk (the save killed midway); else the save refused
    };
    const Case cases[] = {{"077", true}, {"277", false}};
    ::chmod(root_.c_str(), 0755);
    std::size_t done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("files of the mask ") + c.fmask);
        put("zamkniety/REobca.BQZ", old_text);
        ::chmod(file.c_str(), 0666);
        ::chmod((root_ / "zamkniety").c_str(), 0555);
        const std::string refusal = "Nie można zapisać pliku " + file.string() +
                                    " (nie udało się zachować kopii jego dawnego tekstu: katalog " +
                                    (disk / "velk").string() + ": system plików nie daje właścicielowi kopii prawa "
                                    "jej odczytu i zapisu); plik pozostał bez zmian";
        std::string loop;
        const int status = in_child(
            [&] {
                loop = mount_exfat_through_fuse(image, disk, kNobody, std::string("dmask=077,fmask=") + c.fmask);
                return !loop.empty();
            },
            [&] {
            const int saved = in_child(
                [&] {
                    ::setenv("XDG_STATE_HOME", disk.c_str(), 1);
                    files::detail::set_last_copies_folder("/nonexistent");
                    files::detail::set_save_hook([](SaveStep now) {
                        if (now == SaveStep::part_written) ::raise(SIGKILL);
                        return 0;
                    });
                    return drop_privileges();
                },
                [&] {
                    const auto write = [&] { Files(root_.string()).write_bytes("zamkniety/REobca.BQZ", new_text); };
                    if (!c.kept) return expect_file_error(write, refusal);
                    write();
                    return 0;
                });
            const auto copies = named_below(disk, ".kopia-");
            struct stat info {};
            const bool copy_as_it_should_be =
                c.kept ? copies.size() == 1 && fs::path(copies[0].first).parent_path() == disk / "velk" &&
                             copies[0].second == old_text && ::stat(copies[0].first.c_str(), &info) == 0 &&
                             (info.st_mode & 0600) == 0600
                       : copies.empty() && named_below(disk, ".velk").empty();
            if (!copy_as_it_should_be) std::cerr << copies.size() << " copies, or one of another mode or text\n";
            const bool unmounted = unmount_fuse(disk, loop);
            return saved != (c.kept ? -1 : 0) ? 1 : !copy_as_it_should_be ? 2 : !unmounted ? 4 : 0;
        });
        fs::remove(image);
        ::chmod((root_ / "zamkniety").c_str(), 0755);
        if (status == 125) continue;
        ++done;
        EXPECT_EQ(status, 0);
        if (!c.kept) {
            EXPECT_TRUE(text_of(file) == old_text) << "a refused save changed the file";
        }
    }
    if (done == 0) GTEST_SKIP() << "no exFAT through FUSE here (why: above)";
}

TEST_F(FilesTest, ASaveWhoseFolderOfCopiesIsReplacedMeanwhileNamesItInItsNote) {
    // Where the file system cannot refuse to rename over a name, another run of the program may
    // rename its own empty folder of copies over the velk this save has opened, before this save
    // makes its copy there. The save is refused, the file untouched, and the note names velk and
    // says it was replaced meanwhile; so with files without a name that can be named, and without.
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc and a saver without privileges need root";
    const fs::path state = root_ / "stan";
    const fs::path velk = state / "velk";
    const fs::path file = root_ / "zamkniety/REobca.BQZ";
    ::chmod(root_.c_str(), 0755);
    for (const bool proc : {true, false}) {
        SCOPED_TRACE(proc ? "with /proc" : "without /proc");
        fs::create_directories(state);
        ASSERT_EQ(::chown(state.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(state.c_str(), 0700), 0);
        put("zamkniety/REobca.BQZ", "stara\r\n");
        ::chmod(file.c_str(), 0666);
        ::chmod((root_ / "zamkniety").c_str(), 0555);
        const int status = in_child(
            [&] {
                ::setenv("XDG_STATE_HOME", state.c_str(), 1);
                files::detail::set_last_copies_folder("/nonexistent");
                files::detail::set_save_hook([&state, &velk](SaveStep now) {
                    // The other run's folder, made and named over velk as that run would.
                    const fs::path other = state / ".velk.niepelny-innego";
                    if (now == SaveStep::copies_folder_chosen &&
                        (::mkdir(other.c_str(), 0700) != 0 || ::rename(other.c_str(), velk.c_str()) != 0))
                        ::_exit(4);
                    return 0;
                });
                return (proc || hide_proc()) && drop_privileges();
            },
            [&] {
                return expect_file_error(
                    [&] { Files(root_.string()).write_bytes("zamkniety/REobca.BQZ", "nowa\r\n"); },
                    "Nie można zapisać pliku " + file.string() + " (nie udało się zachować kopii jego dawnego tekstu: "
                    "katalog " + velk.string() + ": w międzyczasie zastąpiono go innym katalogiem); plik pozostał "
                    "bez zmian");
            });
        ASSERT_NE(status, 125) << "cannot hide /proc, or run as a user without privileges";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(text_of(file), "stara\r\n");
        EXPECT_TRUE(fs::is_directory(velk) && fs::is_empty(velk)) << "the other run's velk";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(state)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"velk"});
        ::chmod((root_ / "zamkniety").c_str(), 0755);
        fs::remove_all(state);
    }
}

TEST_F(FilesTest, TwoThreadsAskingWhetherAGroupIsTheSaversAloneGetTrueAnswers) {
    // The user database is walked to see whether another user has a group as their own, and the C
    // library keeps one place in that walk for the whole process: two threads asking at once, one
    // of the saver's private group and one of a group another user (listed last, after many
    // others) has as their own, each get the true answer every time.
    if (::geteuid() != 0) GTEST_SKIP() << "making users needs root";
    std::string users = kSaverLine;
    for (int i = 0; i < 3000; ++i)
        users += "velk_inny" + std::to_string(i) + ":x:" + std::to_string(20000 + i) + ":20000::/nonexistent:/bin/sh\n";
    users += "velk_kolega:x:4344:4345::/nonexistent:/bin/sh\n";
    const std::string groups = "velk_wlasny:x:4343:\nvelk_wspolna:x:4345:velk_wlasny\n";
    const int status = in_child(
        [&] {
            const gid_t also = 4345;
            return add_users(root_, users, groups) && ::setgroups(1, &also) == 0 && ::setgid(kSaver) == 0 &&
                   ::setuid(kSaver) == 0;
        },
        [] {
            std::atomic<int> wrong{0};
            const auto ask = [&wrong](gid_t group, bool alone) {
                for (int i = 0; i < 300; ++i)
                    if (files::detail::SaversGroups().alone(group) != alone) ++wrong;
            };
            std::thread own(ask, kSaver, true);
            std::thread others(ask, 4345, false);
            own.join();
            others.join();
            if (wrong != 0) std::cerr << wrong << " wrong answers in 600\n";
            return std::min(wrong.load(), 100);
        });
    ASSERT_NE(status, 125) << "cannot add users, or run as one";
    EXPECT_EQ(status, 0);
}

TEST_F(FilesTest, ASaveWalksTheUserDatabaseAtMostOnceAGroup) {
    // Whether a group is the saver's alone is answered by walking the whole user database, which
    // may list tens of thousands of users. A save whose way to velk names the saver's two groups
    // (its private group, and a group whose only member it is) on every folder, velk's own list
    // too, opens /etc/passwd no more than once for each group, and once to find the saver's name.
    if (::geteuid() != 0) GTEST_SKIP() << "making users, access lists and a saver without privileges need root";
    std::string users = kSaverLine + kColleagueLine;
    for (int i = 0; i < 2000; ++i)
        users += "velk_inny" + std::to_string(i) + ":x:" + std::to_string(20000 + i) + ":20000::/nonexistent:/bin/sh\n";
    const std::string groups = "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\nvelk_sam:x:4346:velk_wlasny\n";
    const char* access = "system.posix_acl_access";
    const fs::path home = root_ / "dom";
    fs::create_directories(home / ".local/state/velk");
    ::chmod(root_.c_str(), 0755);
    for (const char* folder : {"", ".local", ".local/state", ".local/state/velk"})
        ASSERT_EQ(::chown((home / folder).c_str(), kSaver, kSaver), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    for (const char* folder : {".local", ".local/state"})
        ASSERT_TRUE(set_list(home / folder, access, "u::7,g::7,g:4346:7,m::7,o::5"));
    ASSERT_TRUE(set_list(home / ".local/state/velk", access, "u::7,g::0,g:4346:7,m::7,o::0"));
    fs::create_directories(root_ / "zamkniety");
    const fs::path file = root_ / "zamkniety/REobca.BQZ";
    std::ofstream(file, std::ios::binary) << "stara\r\n";
    ::chmod(file.c_str(), 0666);
    ::chmod((root_ / "zamkniety").c_str(), 0555);
    int watch = -1;
    const int status = in_child(
        [&] {
            const gid_t also = 4346;
            ::setenv("HOME", home.c_str(), 1);
            ::unsetenv("XDG_STATE_HOME");
            files::detail::set_last_copies_folder("/nonexistent");
            if (!add_users(root_, users, groups)) return false;
            watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            // Its closes watched too: the system folds an event into the one before it where both
            // are the same and unread.
            return watch >= 0 && ::inotify_add_watch(watch, "/etc/passwd", IN_OPEN | IN_CLOSE) >= 0 &&
                   ::setgroups(1, &also) == 0 && ::setgid(kSaver) == 0 && ::setuid(kSaver) == 0;
        },
        [&] {
            Files(root_.string()).write_bytes("zamkniety/REobca.BQZ", "nowa\r\n");
            int opens = 0;
            alignas(inotify_event) char events[4096];
            for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    opens += (event->mask & IN_OPEN) != 0;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            // None at all would say the watch saw nothing, not that the database was not read.
            if (opens == 0 || opens > 3) std::cerr << "/etc/passwd opened " << opens << " times for two groups\n";
            return opens == 0 || opens > 3 ? 1 : 0;
        });
    ASSERT_NE(status, 125) << "cannot add users, watch /etc/passwd, or run as the saver";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_of(file), "nowa\r\n");
    ::chmod((root_ / "zamkniety").c_str(), 0755);
}

// FS_IOC_SHUTDOWN with its flag NOLOGFLUSH: the file system stops at once and what its journal
// has not committed is lost, as in a power cut.
constexpr unsigned long kShutDown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t kWithoutFlushingTheJournal = 2;

// Mounts the disk image of `type` at `at`, its journal committed only when a flush asks or its own
// timer comes (ext4 with commit=600, as its timer of five seconds would commit what a test means to
// lose; xfs pushes its log every thirty seconds).
bool mount_image(const fs::path& image, const fs::path& at, const std::string& type) {
    const std::string options = type == "ext4" ? "loop,commit=600" : "loop";
    const std::string mount = "PATH=\"$PATH:/usr/sbin:/sbin\" mount -t " + type + " -o " + options + " '" +
                              image.string() + "' '" + at.string() + "'";
    return std::system(mount.c_str()) == 0;
}

// Cuts the power of the disk at `at`.
bool cut_power(const fs::path& at) {
    const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::uint32_t how = kWithoutFlushingTheJournal;
    const bool cut = fd >= 0 && ::ioctl(fd, kShutDown, &how) == 0;
    if (fd >= 0) ::close(fd);
    return cut;
}

// Mounts the disk at `at` again, its journal replayed as at the next boot.
bool mount_again(const fs::path& image, const fs::path& at, const std::string& type) {
    return ::umount(at.c_str()) == 0 && mount_image(image, at, type);
}

// How a save meets the power cut in the test below.
struct PowerCut {
    const char* what;
    const char* link;     // a second name: written in place; else replaced
    mode_t folder_mode;   // 0333: the saver may write the folder but not read it, nor so flush it
    bool at_copy;         // the power is cut once the copy of the old text is kept; else once the save is done
};

// Saves a file as `c` says on the disk at `disk`, cuts its power and mounts it again; the number
// of what the disk then shows untruly, 100 when the save could not be made, 125 when the power
// could not be cut.
int save_and_cut_power(const fs::path& image, const fs::path& disk, const std::string& type, const PowerCut& c) {
    const fs::path folder = disk / "pisz";
    const fs::path file = folder / "REbaza.BQZ";
    const std::string old_text = base_text("stary", 2000);
    const std::string new_text = base_text("nowy_tekst", 3000);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << old_text;
    if (c.link) fs::create_hard_link(file, folder / c.link);
    if (::chown(file.c_str(), kNobody, kNogroup) != 0 || ::chown(folder.c_str(), kNobody, kNogroup) != 0 ||
        ::chmod(folder.c_str(), c.folder_mode) != 0)
        return 100;
    ::sync();
    const pid_t saver = ::fork();
    if (saver == 0) {
        if (c.at_copy)
            files::detail::set_save_hook([](SaveStep now) {
                if (now == SaveStep::copy_kept) ::raise(SIGSTOP);
                return 0;
            });
        if (!drop_privileges()) ::_exit(100);
        try {
            Files(folder.string()).write_bytes("REbaza.BQZ", new_text);
        } catch (const FileError& error) {
            std::cerr << error.what() << "\n";
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(saver, &status, WUNTRACED);
    const bool stopped = WIFSTOPPED(status);
    if (stopped != c.at_copy || (!stopped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))) {
        std::cerr << c.what << ": the save failed\n";
        return 100;
    }
    const bool cut = cut_power(disk);
    if (stopped) {
        ::kill(saver, SIGKILL);
        ::waitpid(saver, &status, 0);
    }
    if (!cut || !mount_again(image, disk, type)) {
        std::cerr << "the power cut could not be made\n";
        return 125;
    }
    int untrue = 0;
    const auto copies = named_below(folder, ".kopia-");
    if (c.at_copy && (copies.size() != 1 || copies[0].second != old_text)) {
        std::cerr << c.what << ": " << copies.size() << " copies of the old text after the power cut\n";
        ++untrue;
    }
    if (!c.at_copy && text_of(file) != new_text) {
        std::cerr << c.what << ": the file lost its new text to the power cut\n";
        ++untrue;
    }
    if (!c.at_copy && !copies.empty()) {
        std::cerr << c.what << ": the copy of the old text came back after the power cut\n";
        ++untrue;
    }
    fs::remove_all(folder);
    return untrue;
}

TEST_F(FilesTest, WhatASaveHasDoneOutlivesAPowerCut) {
    // Once a save is reported done, its file is its new text after a power cut, and the copy of
    // its old text a save in place kept and removed does not come back; a file written in place
    // has that copy on disk, under its name, before the file is touched. So in a folder of mode
    // 0333 too (its saver may make files in it but not read it, nor so flush it). The power is
    // cut on small ext4 and xfs disks of the test's own.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const PowerCut cases[] = {
        {"replaced, in a folder the saver may not read", nullptr, 0333, false},
        {"written in place, in a folder the saver may not read, its copy kept", "REdruga.BQZ", 0333, true},
        {"written in place, in a folder the saver may not read, done", "REdruga.BQZ", 0333, false},
        {"written in place, done", "REdruga.BQZ", 0755, false},
    };
    const std::vector<std::pair<std::string, std::string>> runs = {{"ext4", "ext4"}, {"xfs", "xfs"}};
    run_on_disks(runs, [&](std::size_t i) {
        const std::string& type = runs[i].second;
        const fs::path disk = root_ / "dysk";
        const fs::path image = root_ / "dysk.img";
        const int status = in_child(
            [&] { return mount_small_disk(image, disk, type) && ::umount(disk.c_str()) == 0 && mount_image(image, disk, type); },
            [&] {
                int untrue = 0;
                for (const PowerCut& c : cases) {
                    const int result = save_and_cut_power(image, disk, type, c);
                    if (result == 100 || result == 125) return result;
                    untrue += result;
                }
                return untrue;
            });
        fs::remove(image);
        return status;
    });
}

}  // namespace
