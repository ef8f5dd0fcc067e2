// Holding the polite signals for a save's duration: a handler that only records them, installed
// by the first guard and taken away by the last, and the signals that came sent again.
#include "platform/files/held_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace files::detail {
namespace {

constexpr std::array<int, 3> kHeld = {SIGTERM, SIGHUP, SIGINT};

// What the handler may touch: lock-free atomics only, as nothing else is safe in a handler.
std::array<std::atomic<bool>, kHeld.size()> arrived;
static_assert(std::atomic<bool>::is_always_lock_free);

struct Holding {
    std::mutex lock;
    int guards = 0;
    std::array<struct sigaction, kHeld.size()> previous{};
    std::array<bool, kHeld.size()> replaced{};
};

Holding& holding() {
    static Holding state;
    return state;
}

extern "C" void record_signal(int signal) {
    for (std::size_t i = 0; i < kHeld.size(); ++i)
        if (kHeld[i] == signal) arrived[i].store(true);
}

// Records each held signal the program does not ignore, keeping how it took them.
void hold(Holding& state) {
    struct sigaction recording {};
    recording.sa_handler = record_signal;
    recording.sa_flags = SA_RESTART;  // a write the signal interrupts goes on
    sigemptyset(&recording.sa_mask);
    for (const int signal : kHeld) sigaddset(&recording.sa_mask, signal);
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
        arrived[i].store(false);
        state.replaced[i] = false;
        if (::sigaction(kHeld[i], nullptr, &state.previous[i]) != 0 || state.previous[i].sa_handler == SIG_IGN) continue;
        state.replaced[i] = ::sigaction(kHeld[i], &recording, nullptr) == 0;
    }
}

// Puts the program's own ways back first, so that a signal coming from now on is taken by them
// and one that came before is in `arrived`; gives the signals that came.
std::array<bool, kHeld.size()> release(Holding& state) {
    std::array<bool, kHeld.size()> came{};
    for (std::size_t i = 0; i < kHeld.size(); ++i)
        if (state.replaced[i]) ::sigaction(kHeld[i], &state.previous[i], nullptr);
    for (std::size_t i = 0; i < kHeld.size(); ++i) came[i] = state.replaced[i] && arrived[i].exchange(false);
    return came;
}

}  // namespace

HeldSignals::HeldSignals() {
    Holding& state = holding();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.guards++ == 0) hold(state);
}

// The signals are sent again once the lock is let go: the program's own handler may save a file.
// They go to the process, as a sender's did, not to this thread, which may block them.
HeldSignals::~HeldSignals() {
    std::array<bool, kHeld.size()> came{};
    {
        Holding& state = holding();
        const std::lock_guard<std::mutex> guard(state.lock);
        if (--state.guards == 0) came = release(state);
    }
    for (std::size_t i = 0; i < kHeld.size(); ++i)
        if (came[i]) ::kill(::getpid(), kHeld[i]);
}

}  // namespace files::detail
