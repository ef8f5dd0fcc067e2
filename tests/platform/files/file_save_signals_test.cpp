// Tests of a save that no signal and no limit ends: the signals that would end the program wait
// for the save and come back in the order they came, a limit on the size of files fails the save
// instead of ending the program, a call a signal interrupts is made again, and the note of a
// failed save reaches the standard error before a held signal ends the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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
    // SIGTERM (a session's logout), SIGHUP, SIGINT or SIGQUIT sent to the program while a file of
    // mode 4755 and two names is written in place by its owner (whose writes drop the set-ID
    // bits): the save ends first, done, or, where a write fails after the signal, undone; the mode
    // is given back and no copy is left; then the program takes the signal as it would have (ends
    // by it, runs its own handler once, or ignores it). Two signals come back in the order they
    // came: the program ends by the first. The program has another thread, as Qt's, which
    // a signal sent to the process may reach.
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    const fs::path file = root_ / "REbaza.BQZ";
    struct Case {
        const char* what;
        int signal;
        Taking taking;
        int failure;     // the error a write fails with after the signal; 0: none
        int then = 0;    // a second signal, sent at the next part; the program ends by the first
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, Taking::by_default, 0},
        {"SIGHUP", SIGHUP, Taking::by_default, 0},
        {"SIGINT", SIGINT, Taking::by_default, 0},
        {"SIGQUIT", SIGQUIT, Taking::by_default, 0},
        {"SIGTERM, then a failed write", SIGTERM, Taking::by_default, EIO},
        {"SIGTERM to the program's own handler", SIGTERM, Taking::by_handler, 0},
        {"SIGHUP ignored", SIGHUP, Taking::ignored, 0},
        {"SIGINT, then SIGTERM", SIGINT, Taking::by_default, 0, SIGTERM},
        {"SIGTERM, then SIGINT", SIGTERM, Taking::by_default, 0, SIGINT},
        {"SIGHUP, then SIGQUIT", SIGHUP, Taking::by_default, 0, SIGQUIT},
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
                files::detail::set_save_hook([&c, parts = 0](SaveStep now) mutable {
                    if (now != SaveStep::part_written) return 0;
                    if (++parts == 1) ::kill(::getpid(), c.signal);
                    if (parts == 2 && c.then) ::kill(::getpid(), c.then);
                    if (handled != 0) handled_during_save = true;
                    return c.failure;
                });
                for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) take_signal(s, Taking::by_default);
                const rlimit no_core{0, 0};  // SIGQUIT's end dumps no core
                return ::setrlimit(RLIMIT_CORE, &no_core) == 0 && take_signal(c.signal, c.taking) && drop_privileges();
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


TEST_F(FilesTest, ALimitOnTheSizeOfFilesFailsTheSaveWithoutEndingTheProgram) {
    // A limit on the size of the files the program writes (ulimit -f) below the new text's length,
    // SIGXFSZ taken as the system does by default (it would end the program): the save fails, the
    // program lives to tell it, the file keeps its text and its mode with its set-ID bits, no file
    // of the save's is left, and SIGXFSZ is taken as before once the save is over.
    const std::string old_text = base_text("stary", 8000);
    const std::string new_text = base_text("nowy_tekst", 40000);
    const fs::path file = root_ / "REbaza.BQZ";
    struct Case {
        const char* what;
        const char* link;  // a second name: written in place; else replaced
    };
    for (const Case& c : {Case{"written in place", "REdruga.BQZ"}, Case{"replaced", nullptr}}) {
        SCOPED_TRACE(c.what);
        put("REbaza.BQZ", old_text);
        if (c.link) fs::create_hard_link(file, root_ / c.link);
        if (::geteuid() == 0) {  // its owner without privileges, whose writes drop the set-ID bits
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chown(root_.c_str(), kNobody, kNogroup), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), 04755), 0);
        const rlim_t most = old_text.size() + 4096;
        const int status = in_child(
            [&] {
                const rlimit limit{most, most};
                return std::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && drop_privileges() &&
                       ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            },
            [&] {
                int wrong = expect_file_error([&] { Files(dir_).write_bytes("REbaza.BQZ", new_text); },
                                              "Nie można zapisać pliku " + file.string() +
                                                  " (za duży plik); plik pozostał bez zmian");
                struct sigaction now {};
                if (::sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) {
                    std::cerr << "SIGXFSZ is not taken as before the save\n";
                    ++wrong;
                }
                return wrong;
            });
        ASSERT_NE(status, 125) << "cannot limit the size of files";
        EXPECT_EQ(status, 0) << "the program did not live to tell the failure";
        EXPECT_TRUE(on_disk("REbaza.BQZ") == old_text);
        EXPECT_EQ(kept_of(file, false).mode, 04755u);
        const std::vector<std::string> names =
            c.link ? std::vector<std::string>{"REbaza.BQZ", "REdruga.BQZ"} : std::vector<std::string>{"REbaza.BQZ"};
        EXPECT_EQ(entries(), names);
        if (c.link) fs::remove(root_ / c.link);
        ::chown(root_.c_str(), 0, 0);
    }
}

TEST_F(FilesTest, ARequestForRoomThatASignalInterruptsIsMadeAgain) {
    // A signal held while the save runs interrupts the request for room for a longer text (as it
    // may on some file systems, restarting or not): the request is made again and the save ends
    // done, never failed for it.
    const std::string old_text = base_text("stary", 100);
    const std::string new_text = base_text("nowy_tekst", 400);
    put("REbaza.BQZ", old_text);
    fs::create_hard_link(root_ / "REbaza.BQZ", root_ / "REdruga.BQZ");
    const int status = in_child(
        [] {
            files::detail::set_save_hook([interrupted = 0](SaveStep now) mutable {
                return now == SaveStep::room_requested && interrupted++ < 2 ? EINTR : 0;
            });
            return true;
        },
        [&] {
            try {
                Files(dir_).write_bytes("REbaza.BQZ", new_text);
                return 0;
            } catch (const FileError& error) {
                std::cerr << error.what() << "\n";
                return 1;
            }
        });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(on_disk("REdruga.BQZ") == new_text);
    EXPECT_EQ(entries(), (std::vector<std::string>{"REbaza.BQZ", "REdruga.BQZ"}));
}

TEST_F(FilesTest, TheNoteOfAFailedSaveReachesTheStandardErrorBeforeASignalEndsTheProgram) {
    // SIGTERM comes while a file of two names is written in place, the write then fails and so
    // does its undo: the old text lies only in its copy. The signal, given back, ends the program
    // before its window could show the note, so the note naming the copy is on the standard error
    // first. A failed save without a signal leaves the standard error to the program.
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy", 200) + old_text;
    const fs::path file = root_ / "REbaza.BQZ";
    const fs::path errors = root_ / "stderr.txt";
    for (const bool signalled : {true, false}) {
        SCOPED_TRACE(signalled ? "SIGTERM during the save" : "no signal");
        put("REbaza.BQZ", old_text);
        fs::create_hard_link(file, root_ / "REdruga.BQZ");
        const int status = child_status(
            [&] {
                files::detail::set_save_hook([&, parts = 0](SaveStep now) mutable {
                    if (now == SaveStep::part_written && ++parts == 1) {
                        if (signalled) ::kill(::getpid(), SIGTERM);
                        return EIO;
                    }
                    return now == SaveStep::part_put_back ? ENOSPC : 0;
                });
                const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                return std::signal(SIGTERM, SIG_DFL) != SIG_ERR && fd >= 0 && ::dup2(fd, STDERR_FILENO) == STDERR_FILENO;
            },
            [&] {
                try {
                    Files(dir_).write_bytes("REbaza.BQZ", new_text);
                } catch (const FileError&) {
                    return 0;
                }
                return 1;
            });
        std::string copy;
        for (const auto& entry : fs::directory_iterator(root_))
            if (entry.path().filename().string().find(".kopia-") != std::string::npos) copy = entry.path().string();
        ASSERT_FALSE(copy.empty()) << "no copy of the old text";
        EXPECT_TRUE(text_of(copy) == old_text);
        const std::string note = "Nie można zapisać pliku " + file.string() +
                                 " (błąd wejścia-wyjścia) ani przywrócić jego dawnego tekstu (brak miejsca na dysku); "
                                 "dawny tekst jest w pliku " + copy;
        if (signalled) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the wait status " << status;
            EXPECT_EQ(text_of(errors), note + "\n");
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the wait status " << status;
            EXPECT_EQ(text_of(errors), "");
        }
        fs::remove(copy);
        fs::remove(root_ / "REdruga.BQZ");
    }
}

}  // namespace
