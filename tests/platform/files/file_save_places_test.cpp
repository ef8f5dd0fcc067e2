// Tests of where a save puts the files of its own and what their names promise: a name that says
// a file is whole only on a whole file, a copy of an old text only where no other user can take
// it and where it outlives a restart, and names that outlive a power cut.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "file_test_support.h"
#include "platform/files/file_save_support.h"
#include "platform/files/files.h"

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
        ASSERT_NE(status, 125) << "cannot hide /proc";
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
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(left[0].starts_with(c.leftover)) << left[0];
        } else {
            EXPECT_TRUE(left.empty()) << left[0];
        }
        for (const std::string& name : left) fs::remove(root_ / name);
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
        std::vector<const char*> untouched;            // folders of others' that must stay as they were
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
    const Case cases[] = {
        {"the state folder below another user's folder",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700); },
         "obcy/stan", "tmp", "tmp", {"obcy/stan"}},
        {"the state folder below another user's, the last folder another user's without the sticky bit",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && others_folder(b / "obcy_tmp", 0777);
         },
         "obcy/stan", "obcy_tmp", nullptr, {"obcy/stan", "obcy_tmp"},
         "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
         "{B}/obcy_tmp: inni użytkownicy mogliby ją usunąć"},
        {"the last folder another user's with the sticky bit",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && others_folder(b / "obcy_tmp", 01777);
         },
         "obcy/stan", "obcy_tmp", nullptr, {"obcy/stan", "obcy_tmp"},
         "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
         "{B}/obcy_tmp: inni użytkownicy mogliby ją usunąć"},
        {"the last folder the saver's, open to others",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0777); },
         "obcy", "moj_tmp", nullptr, {"obcy", "moj_tmp"},
         "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
         "{B}/moj_tmp: inni użytkownicy mogliby ją usunąć"},
        {"the last folder the saver's, closed to others, below another user's",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && saver_s(b / "obcy/moj_tmp", 0700);
         },
         "obcy/stan", "obcy/moj_tmp", nullptr, {"obcy/stan", "obcy/moj_tmp"},
         "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
         "{B}/obcy: inni użytkownicy mogliby ją usunąć"},
        {"the last folder the saver's, closed to others",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0700); }, "obcy",
         "moj_tmp", "moj_tmp", {"obcy"}},
        {"the state folder the saver's below a sticky folder of root's",
         [&](const fs::path& b) { return saver_s(b / "tmp/stan", 0700); }, "tmp/stan", "tmp", "tmp/stan/velk", {}},
        {"the state folder below /tmp, which is emptied at boot",
         [&](const fs::path&) { return saver_s(below_tmp, 0700); }, below_tmp.string(), "tmp", "tmp", {}},
        {"the state folder in memory, $TMPDIR too, a safe one",
         [&](const fs::path& b) { return saver_s(b / "pamiec", 0700); }, "pamiec", "tmp", "tmp", {}, "", "pamiec",
         saver_s_in_memory, "pamiec"},
        {"no state folder, $TMPDIR in memory",
         [&](const fs::path& b) { return saver_s(b / "pamiec", 0700) && others_folder(b / "obcy", 0777); }, "obcy", "tmp",
         "tmp", {"obcy"}, "", "pamiec", saver_s_in_memory, "pamiec"},
        {"the state folder below another user's, no $TMPDIR",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700); },
         "obcy/stan", "tmp", "tmp", {"obcy/stan"}},
        {"the last folder in memory, none other usable",
         [&](const fs::path& b) { return saver_s(b / "pamiec", 0700) && others_folder(b / "obcy", 0777); }, "obcy",
         "pamiec", nullptr, {"obcy"},
         "katalog {B}/zamkniety: brak uprawnień; katalog {B}/obcy: inni użytkownicy mogliby ją usunąć; katalog "
         "{B}/pamiec: nie przetrwa ponownego uruchomienia systemu",
         "pamiec", "mode=1777"},
    };
    ::chmod(root_.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = root_ / "przypadek";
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
                return expect_file_error([&] { Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text); },
                                         "Nie można zapisać pliku " + file.string() +
                                             " (nie udało się zachować kopii jego dawnego tekstu: " +
                                             with_base(c.refusal, base) + "); plik pozostał bez zmian");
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
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
        fs::remove_all(below_tmp);
    }
}

// Users of the test's own, seen by the calling process (a child) alone: copies of /etc/passwd and
// /etc/group in `folder` with `users` and `groups` (lines of those files) added, bound over them in
// a mount namespace of its own.
bool add_users(const fs::path& folder, const std::string& users, const std::string& groups) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    for (const auto& [name, lines] : {std::pair{"passwd", users}, std::pair{"group", groups}}) {
        const fs::path copy = folder / name;
        const fs::path system = fs::path("/etc") / name;
        std::error_code error;
        fs::copy_file(system, copy, fs::copy_options::overwrite_existing, error);
        std::ofstream(copy, std::ios::app) << lines;
        if (error || ::chmod(copy.c_str(), 0644) != 0 || ::mount(copy.c_str(), system.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
    }
    return true;
}

TEST_F(FilesTest, TheSaversPrivateGroupMayWriteTheFoldersOnTheWayToItsCopies) {
    // A user with a group of their own (Debian's umask 002 then makes ~/.local and ~/.local/state
    // writable by that group) saves a base in a folder they may not write: the copy of its old
    // text goes to their state folder, which outlives a restart. A group with another member, or
    // that another user has as their own, is no private group: the copy then goes to the folder
    // the system keeps across restarts. The save is killed midway to see where the copy lies.
    if (::geteuid() != 0) GTEST_SKIP() << "making a user and a saver without privileges need root";
    constexpr uid_t kUser = 4343;
    const std::string user = "velk_wlasny:x:4343:4343::/nonexistent:/bin/sh\n";
    struct Case {
        const char* what;
        std::string users;   // lines added to /etc/passwd
        std::string groups;  // lines added to /etc/group
        const char* copies;  // where the copy lies, below the base
    };
    const Case cases[] = {
        {"the user's private group", user + "velk_kolega:x:4344:4344::/nonexistent:/bin/sh\n",
         "velk_wlasny:x:4343:\nvelk_kolega:x:4344:\n", "dom/.local/state/velk"},
        {"the user's private group, the user listed in it", user, "velk_wlasny:x:4343:velk_wlasny\n",
         "dom/.local/state/velk"},
        {"a group with another member", user + "velk_kolega:x:4344:4344::/nonexistent:/bin/sh\n",
         "velk_wlasny:x:4343:velk_kolega\nvelk_kolega:x:4344:\n", "tmp"},
        {"a group another user has as their own", user + "velk_kolega:x:4344:4343::/nonexistent:/bin/sh\n",
         "velk_wlasny:x:4343:\n", "tmp"},
    };
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    ::chmod(root_.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = root_ / "przypadek";
        fs::create_directories(base / "tmp");
        fs::create_directories(base / "zamkniety");
        fs::create_directories(base / "dom/.local/state");
        ::chmod(base.c_str(), 0755);
        ::chmod((base / "tmp").c_str(), 01777);
        for (const char* folder : {"dom", "dom/.local", "dom/.local/state"}) {
            ASSERT_EQ(::chown((base / folder).c_str(), kUser, kUser), 0);
            ASSERT_EQ(::chmod((base / folder).c_str(), std::string(folder) == "dom" ? 0755 : 0775), 0);
        }
        const fs::path file = base / "zamkniety/REobca.BQZ";
        std::ofstream(file, std::ios::binary) << old_text;
        ::chmod(file.c_str(), 0666);
        ::chmod((base / "zamkniety").c_str(), 0555);
        const int status = in_child(
            [&] {
                ::setenv("HOME", (base / "dom").c_str(), 1);
                ::unsetenv("XDG_STATE_HOME");
                files::detail::set_last_copies_folder((base / "tmp").string());
                files::detail::set_save_hook([](SaveStep now) {
                    if (now == SaveStep::part_written) ::raise(SIGKILL);
                    return 0;
                });
                return add_users(root_, c.users, c.groups) && ::setgroups(0, nullptr) == 0 && ::setgid(kUser) == 0 &&
                       ::setuid(kUser) == 0;
            },
            [&] {
                Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text);
                return 0;
            });
        ASSERT_NE(status, 125) << "cannot add a user, or run as one";
        EXPECT_EQ(status, -1) << "the save did not reach its midway";
        const auto copies = named_below(base, ".kopia-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::path(copies[0].first).parent_path(), base / c.copies);
        EXPECT_TRUE(copies[0].second == old_text);
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
    }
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
