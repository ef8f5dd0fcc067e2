// Tests of where a save puts the files of its own and what their names promise: a name that says
// a file is whole only on a whole file, a copy of an old text only where no other user can take
// it, names that outlive a power cut where the folder cannot be flushed, and a save that ends
// before the program does when the program is asked to end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "file_test_support.h"
#include "platform/files/file_save_support.h"
#include "platform/files/files.h"
#include "platform/files/held_signals.h"

namespace {

using namespace files_test;
using files::Files;
using files::detail::HeldSignals;
using files::detail::SaveStep;

// The whole text of a file, read as it is on disk.
std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    // The program dies while a file is replaced: at the write itself (the disk's limit on the
    // size of a file reached, SIGXFSZ ending it, as a program killed part way) or once the new
    // text is flushed, before it is named. Where files made without a name can be named, nothing
    // is left; where they cannot (no /proc), what is left has a name saying it is not whole, and
    // no ".velkXXXXXX" holds anything but the whole new text.
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    const std::string old_text = base_text("stary", 100);
    const std::string new_text = base_text("nowy_tekst", 4000);
    ASSERT_GT(new_text.size(), 100000u);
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
                if (!c.at_the_write) {
                    files::detail::set_save_hook([](SaveStep now) {
                        if (now == SaveStep::temporary_written) ::raise(SIGKILL);
                        return 0;
                    });
                    return true;
                }
                const rlimit no_core{0, 0}, limit{5000, 5000};
                return ::setrlimit(RLIMIT_CORE, &no_core) == 0 && std::signal(SIGXFSZ, SIG_DFL) != SIG_ERR &&
                       ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            },
            [&] {
                Files(dir_).write_bytes("REbaza.BQZ", new_text);
                return 0;
            });
        ASSERT_NE(status, 125) << "cannot hide /proc or limit the size of files";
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

TEST_F(FilesTest, TheCopyOfAnOldTextGoesOnlyWhereNoOtherUserCanTakeIt) {
    // A user without privileges saves a file in a folder it may not write, so the copy of the old
    // text cannot lie beside it. It goes to the saver's folder of copies only where every folder
    // from / to it is root's or the saver's and no one else may replace a name in it, and to the
    // temporary folder only where that is so too (its own folder closed to others, or a sticky
    // one of root's or its own): nothing is made in another user's folder. Where no folder will
    // do, the save is refused with the file untouched. The save is killed midway once the copy is
    // kept, to see where it lies.
    if (::geteuid() != 0) GTEST_SKIP() << "folders of other users and a saver without privileges need root";
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> arrange;  // the folders below the case's base
        const char* state;                             // $XDG_STATE_HOME, below the base
        const char* temporary;                         // $TMPDIR, below the base
        const char* copies;                            // where the copy lies; nullptr: the save is refused
        std::vector<const char*> untouched;            // folders of others' that must stay as they were
    };
    const auto saver_s = [](const fs::path& folder, mode_t mode) {
        fs::create_directories(folder);
        return ::chown(folder.c_str(), kNobody, kNogroup) == 0 && ::chmod(folder.c_str(), mode) == 0;
    };
    const Case cases[] = {
        {"the state folder below another user's folder",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700); },
         "obcy/stan", "tmp", "tmp", {"obcy/stan"}},
        {"the state folder below another user's, the temporary folder another user's without the sticky bit",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && others_folder(b / "obcy_tmp", 0777);
         },
         "obcy/stan", "obcy_tmp", nullptr, {"obcy/stan", "obcy_tmp"}},
        {"the temporary folder another user's with the sticky bit",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && others_folder(b / "obcy_tmp", 01777);
         },
         "obcy/stan", "obcy_tmp", nullptr, {"obcy/stan", "obcy_tmp"}},
        {"the temporary folder the saver's, open to others",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0777); },
         "obcy", "moj_tmp", nullptr, {"obcy", "moj_tmp"}},
        {"the temporary folder the saver's, closed to others, below another user's",
         [&](const fs::path& b) {
             return others_folder(b / "obcy", 0777) && saver_s(b / "obcy/stan", 0700) && saver_s(b / "obcy/moj_tmp", 0700);
         },
         "obcy/stan", "obcy/moj_tmp", nullptr, {"obcy/stan", "obcy/moj_tmp"}},
        {"the temporary folder the saver's, closed to others",
         [&](const fs::path& b) { return others_folder(b / "obcy", 0777) && saver_s(b / "moj_tmp", 0700); },
         "obcy", "moj_tmp", "moj_tmp", {"obcy"}},
        {"the state folder the saver's below a sticky folder of root's",
         [&](const fs::path& b) { return saver_s(b / "tmp/stan", 0700); }, "tmp/stan", "tmp", "tmp/stan/velk", {}},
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
        const int status = in_child(
            [&] {
                ::setenv("XDG_STATE_HOME", (base / c.state).c_str(), 1);
                ::setenv("TMPDIR", (base / c.temporary).c_str(), 1);
                files::detail::set_save_hook([](SaveStep now) {
                    if (now == SaveStep::part_written) ::raise(SIGKILL);
                    return 0;
                });
                return drop_privileges();
            },
            [&] {
                if (c.copies) {
                    Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text);
                    return 0;
                }
                return expect_file_error([&] { Files(base.string()).write_bytes("zamkniety/REobca.BQZ", new_text); },
                                         "Nie można zapisać pliku " + file.string() +
                                             " (nie udało się zachować kopii jego dawnego tekstu: w katalogu plików "
                                             "tymczasowych " + (base / c.temporary).string() +
                                             " inni użytkownicy mogliby ją usunąć); plik pozostał bez zmian");
            });
        ASSERT_NE(status, 125) << "cannot run as a user without privileges";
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
        for (const char* folder : c.untouched) {
            EXPECT_TRUE(fs::is_empty(base / folder)) << "something was made in " << folder;
        }
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
    }
}

// FS_IOC_SHUTDOWN with its flag NOLOGFLUSH: the file system stops at once and what its journal
// has not committed is lost, as in a power cut.
constexpr unsigned long kShutDown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t kWithoutFlushingTheJournal = 2;

// Mounts the disk image at `at`, its journal committed only when a flush asks (commit=600: the
// timer of five seconds would commit what a test means to lose).
bool mount_image(const fs::path& image, const fs::path& at) {
    const std::string mount = "PATH=\"$PATH:/usr/sbin:/sbin\" mount -t ext4 -o loop,commit=600 '" + image.string() +
                              "' '" + at.string() + "'";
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
bool mount_again(const fs::path& image, const fs::path& at) { return ::umount(at.c_str()) == 0 && mount_image(image, at); }

TEST_F(FilesTest, NamesInAFolderTheSaverMayWriteButNotReadOutliveAPowerCut) {
    // A folder of mode 0333 (its saver may make files in it but not read it, nor so flush it):
    // a file replaced there is, once the save is reported done, its new text after a power cut;
    // a file written in place there has its copy of the old text on disk, under its name, before
    // the file is touched. The power is cut on a small ext4 disk of the test's own.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const fs::path disk = root_ / "dysk";
    const fs::path image = root_ / "dysk.img";
    const fs::path folder = disk / "pisz";
    const std::string old_text = base_text("stary", 2000);
    const std::string new_text = base_text("nowy_tekst", 3000);
    struct Case {
        const char* what;
        const char* link;  // a second name: written in place, killed once its copy is kept
    };
    const Case cases[] = {{"replaced", nullptr}, {"written in place", "REdruga.BQZ"}};
    const auto run = [&] {
        int failed = 0;
        for (const Case& c : cases) {
            fs::create_directories(folder);
            const fs::path file = folder / "REbaza.BQZ";
            std::ofstream(file, std::ios::binary) << old_text;
            if (c.link) fs::create_hard_link(file, folder / c.link);
            if (::chown(file.c_str(), kNobody, kNogroup) != 0 || ::chown(folder.c_str(), kNobody, kNogroup) != 0 ||
                ::chmod(folder.c_str(), 0333) != 0)
                return 100;
            ::sync();
            const pid_t saver = ::fork();
            if (saver == 0) {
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
            if (!stopped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                std::cerr << c.what << ": the save failed\n";
                return 100;
            }
            const bool cut = cut_power(disk);
            if (stopped) {
                ::kill(saver, SIGKILL);
                ::waitpid(saver, &status, 0);
            }
            if (!cut || !mount_again(image, disk)) {
                std::cerr << "the power cut could not be made\n";
                return 125;
            }
            const auto copies = named_below(folder, ".kopia-");
            if (!c.link && text_of(file) != new_text) {
                std::cerr << c.what << ": the file lost its new text to the power cut\n";
                ++failed;
            }
            if (c.link && (copies.size() != 1 || copies[0].second != old_text)) {
                std::cerr << c.what << ": " << copies.size() << " copies of the old text after the power cut\n";
                ++failed;
            }
            fs::remove_all(folder);
        }
        return failed;
    };
    const int status = in_child([&] { return mount_small_disk(image, disk, "ext4") && ::umount(disk.c_str()) == 0 &&
                                             mount_image(image, disk); },
                                run);
    if (status == 125) GTEST_SKIP() << "no ext4 disk image can be mounted, or its power cut, here (why: above)";
    EXPECT_EQ(status, 0);
}

// How a test's child takes a signal before the save: as the system does by default, by a handler
// of its own, or not at all.
enum class Taking { by_default, by_handler, ignored };

std::atomic<int> handled{0};
std::atomic<bool> handled_during_save{false};
extern "C" void count_signal(int) { handled.fetch_add(1); }

bool take_signal(int signal, Taking taking) {
    struct sigaction action {};
    action.sa_handler = taking == Taking::by_default ? SIG_DFL : taking == Taking::ignored ? SIG_IGN : count_signal;
    sigemptyset(&action.sa_mask);
    return ::sigaction(signal, &action, nullptr) == 0;
}

TEST_F(FilesTest, ASignalToEndTheProgramWaitsForTheSaveInPlace) {
    // SIGTERM (a session's logout), SIGHUP or SIGINT sent to the program while a file of mode
    // 4755 and two names is written in place by its owner (whose writes drop the set-ID bits): the
    // save ends first, done, or, where a write fails after the signal, undone; the mode is given
    // back and no copy is left; then the program takes the signal as it would have (ends by it,
    // runs its own handler once, or ignores it). The program has another thread, as Qt's, which
    // a signal sent to the process may reach.
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    const fs::path file = root_ / "REbaza.BQZ";
    struct Case {
        const char* what;
        int signal;
        Taking taking;
        int failure;  // the error a write fails with after the signal; 0: none
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, Taking::by_default, 0},
        {"SIGHUP", SIGHUP, Taking::by_default, 0},
        {"SIGINT", SIGINT, Taking::by_default, 0},
        {"SIGTERM, then a failed write", SIGTERM, Taking::by_default, EIO},
        {"SIGTERM to the program's own handler", SIGTERM, Taking::by_handler, 0},
        {"SIGHUP ignored", SIGHUP, Taking::ignored, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("REbaza.BQZ", old_text);
        fs::create_hard_link(file, root_ / "REdruga.BQZ");
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chown(root_.c_str(), kNobody, kNogroup), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), 04755), 0);
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const int status = child_status(
            [&] {
                handled = 0;
                files::detail::set_save_hook([&c, sent = false](SaveStep now) mutable {
                    if (now != SaveStep::part_written) return 0;
                    if (!sent) ::kill(::getpid(), c.signal);
                    sent = true;
                    if (handled != 0) handled_during_save = true;
                    return c.failure;
                });
                for (const int s : {SIGTERM, SIGHUP, SIGINT}) take_signal(s, Taking::by_default);
                return take_signal(c.signal, c.taking) && drop_privileges();
            },
            [&] {
                std::thread other([&] {  // waits until the program ends
                    char end;
                    while (::read(pipe_ends[0], &end, 1) < 0 && errno == EINTR) {
                    }
                });
                other.detach();
                try {
                    Files(dir_).write_bytes("REbaza.BQZ", new_text);
                } catch (const FileError& error) {
                    if (!c.failure) std::cerr << error.what() << "\n";
                }
                const bool handled_once = c.taking != Taking::by_handler || (handled == 1 && !handled_during_save);
                if (!handled_once) std::cerr << "the handler ran " << handled << " times, during the save too\n";
                // A signal sent afterwards goes to the program's own handler, not the save's.
                if (c.taking == Taking::by_handler) ::kill(::getpid(), c.signal);
                return handled_once && (c.taking != Taking::by_handler || handled == 2) ? 0 : 1;
            });
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        if (c.taking == Taking::by_default) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "the wait status " << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the wait status " << status;
        }
        EXPECT_TRUE(on_disk("REbaza.BQZ") == (c.failure ? old_text : new_text)) << "the file holds " << fs::file_size(file);
        EXPECT_TRUE(on_disk("REdruga.BQZ") == on_disk("REbaza.BQZ"));
        EXPECT_EQ(kept_of(file, false).mode, 04755u);
        EXPECT_EQ(entries(), (std::vector<std::string>{"REbaza.BQZ", "REdruga.BQZ"}));
        fs::remove(root_ / "REdruga.BQZ");
        ::chown(root_.c_str(), 0, 0);
    }
}

TEST_F(FilesTest, SignalsHeldByNestedSavesComeOnceTheOutermostEnds) {
    // A save within a save (two guards, the inner ending first): a signal that comes while both
    // live, or after the inner one ends, reaches the program's handler only once the outer one
    // ends, and once; then the handler is the program's again.
    const int status = child_status([] { return take_signal(SIGTERM, Taking::by_handler); }, [] {
        handled = 0;
        int wrong = 0;
        {
            const HeldSignals outer;
            {
                const HeldSignals inner;
                ::kill(::getpid(), SIGTERM);
            }
            wrong += handled != 0;
            ::kill(::getpid(), SIGTERM);
            wrong += handled != 0;
        }
        wrong += handled != 1;
        ::kill(::getpid(), SIGTERM);
        wrong += handled != 2;
        return wrong;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the wait status " << status;
}

}  // namespace
