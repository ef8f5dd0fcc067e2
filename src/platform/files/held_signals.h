// The signals that would end a program and that a program may hold (SIGTERM, as a session sends at
// logout; SIGHUP; SIGINT; SIGQUIT) held while a file is saved, and SIGXFSZ ignored, so that a
// save ends, finished or undone with its file's mode given back, before the program does. Other
// deaths may still cut a save short: SIGKILL, which no program can hold, a power cut, and the other
// signals that end a program unless it takes them (SIGUSR1, SIGUSR2, SIGALRM and the like), which
// are not held; such a death leaves what any death leaves, the old text or the new text whole, or
// the old text whole in its copy.
#pragma once

#include <string>

namespace files::detail {

// While one lives, those signals are recorded, not acted on, whichever thread they reach (a
// blocked mask would hold them for one thread only; a signal sent to the process goes to any
// other), and a write past the limit on the size of files fails (EFBIG) instead of ending the
// program. When the last one of all threads ends, the program's own ways of taking them are put
// back and each signal that came meanwhile is given again, once, in the order the program was
// handed them, so it gets them as it would have. That is the order they came, but for signals that
// come while the program cannot take them at once: while its thread waits in the system (for the
// disk, in a flush), is not running (a busy machine), or takes another of them, several pending
// together are handed over lowest-numbered first (SIGHUP, SIGINT, SIGQUIT, SIGTERM). Signals the
// program ignores stay ignored throughout.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // Where a signal has come by the time the signals are given back, `note` (a failed save's) is
    // first written to the standard error, which the desktop keeps in its log: a signal that ends
    // the program would take the note shown in its window with it.
    void tell_before_release(const std::string& note);
};

}  // namespace files::detail
