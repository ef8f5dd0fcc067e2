// Holding the signals that end a program for a save's duration: a handler that only records them
// and their order, installed by the first guard and taken away by the last, SIGXFSZ ignored
// meanwhile, and the signals that came given again in the order they were handed over.
#include "platform/files/held_signals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace files::detail {
namespace {

constexpr std::array<int, 4> kHeld = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What the handler may touch: lock-free atomics only, as nothing else is safe in a handler. Each
// held signal's place in the order of arrival (1 for the first to come), 0 while it has not come.
std::array<std::atomic<unsigned>, kHeld.size()> arrived;
std::atomic<unsigned> arrivals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

struct Holding {
    std::mutex lock;
    int guards = 0;
    std::array<struct sigaction, kHeld.size()> previous{};
    std::array<bool, kHeld.size()> replaced{};
    struct sigaction previous_size_limit {};
    bool size_limit_replaced = false;
    std::vector<std::string> notes;  // to be told should a signal have come
};

Holding& holding() {
    static Holding state;
    return state;
}

extern "C" void record_signal(int signal) {
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
        if (kHeld[i] != signal) continue;
        unsigned none = 0;
        arrived[i].compare_exchange_strong(none, arrivals.fetch_add(1) + 1);
    }
}

// Records each held signal the program does not ignore, keeping how it took them; ignores SIGXFSZ.
void hold(Holding& state) {
    struct sigaction recording {};
    recording.sa_handler = record_signal;
    recording.sa_flags = SA_RESTART;  // a write the signal interrupts goes on
    sigemptyset(&recording.sa_mask);
    for (const int signal : kHeld) sigaddset(&recording.sa_mask, signal);
    arrivals.store(0);
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
        arrived[i].store(0);
        state.replaced[i] = false;
        if (::sigaction(kHeld[i], nullptr, &state.previous[i]) != 0 || state.previous[i].sa_handler == SIG_IGN) continue;
        state.replaced[i] = ::sigaction(kHeld[i], &recording, nullptr) == 0;
    }
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    state.size_limit_replaced = ::sigaction(SIGXFSZ, &ignoring, &state.previous_size_limit) == 0;
}

// Puts the program's own ways back first, so that a signal coming from now on is taken by them
// and one that came before is in `arrived`; the signals that came, in the order they were recorded.
std::vector<int> release(Holding& state) {
    for (std::size_t i = 0; i < kHeld.size(); ++i)
        if (state.replaced[i]) ::sigaction(kHeld[i], &state.previous[i], nullptr);
    if (state.size_limit_replaced) ::sigaction(SIGXFSZ, &state.previous_size_limit, nullptr);
    std::vector<std::pair<unsigned, int>> came;
    for (std::size_t i = 0; i < kHeld.size(); ++i)
        if (const unsigned order = arrived[i].exchange(0); order != 0 && state.replaced[i]) came.emplace_back(order, kHeld[i]);
    std::sort(came.begin(), came.end());
    std::vector<int> signals;
    for (const auto& [order, signal] : came) signals.push_back(signal);
    return signals;
}

// Writes the notes whole to the standard error, each on a line of its own.
void tell(const std::vector<std::string>& notes) {
    for (const std::string& note : notes) {
        const std::string line = note + "\n";
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t written = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
            if (written <= 0) break;  // no standard error to tell it on: the window still shows it
            done += static_cast<std::size_t>(written);
        }
    }
}

// Whether `signal` still waits to be taken by the program.
bool pending(int signal) {
    sigset_t set;
    return ::sigpending(&set) == 0 && sigismember(&set, signal) == 1;
}

// Gives `signal` to the program as a sender would. Where this thread takes it, it is taken before
// this returns; where this thread blocks it and another takes it, that is waited for a while, so
// that the next one given does not overtake it (a thread takes the lowest-numbered of those
// waiting first, whatever their order).
void give(int signal) {
    sigset_t blocked;
    if (::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && sigismember(&blocked, signal) == 0) {
        ::raise(signal);
        return;
    }
    ::kill(::getpid(), signal);
    const timespec pause{0, 1000000};
    for (int waited = 0; waited < 1000 && pending(signal); ++waited) ::nanosleep(&pause, nullptr);
}

}  // namespace

HeldSignals::HeldSignals() {
    Holding& state = holding();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.guards++ == 0) hold(state);
}

void HeldSignals::tell_before_release(const std::string& note) {
    Holding& state = holding();
    const std::lock_guard<std::mutex> guard(state.lock);
    state.notes.push_back(note);
}

// The signals are given again once the lock is let go: the program's own handler may save a file.
HeldSignals::~HeldSignals() {
    std::vector<int> came;
    std::vector<std::string> notes;
    {
        Holding& state = holding();
        const std::lock_guard<std::mutex> guard(state.lock);
        if (--state.guards == 0) {
            came = release(state);
            notes = std::exchange(state.notes, {});
        }
    }
    if (!came.empty()) tell(notes);
    for (const int signal : came) give(signal);
}

}  // namespace files::detail
