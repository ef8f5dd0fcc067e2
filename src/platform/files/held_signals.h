// The signals that end a program politely (SIGTERM, as a session sends at logout; SIGHUP; SIGINT)
// held while a file is saved, so that a save ends, finished or undone with its file's mode given
// back, before the program does. Only a death no program can stop (SIGKILL, a power cut) may cut
// a save short.
#pragma once

namespace files::detail {

// While one lives, those signals are recorded, not acted on, whichever thread they reach (a
// blocked mask would hold them for one thread only; a signal sent to the process goes to any
// other). When the last one of all threads ends, the program's own ways of taking them are put
// back and each signal that came meanwhile is sent again, so the program gets it as it would
// have. Signals the program ignores stay ignored throughout.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};

}  // namespace files::detail
