// The stack of the value search: a chain of models, each computing its input from the next, goes
// as deep as the base does. The search runs on a stack of its own sized for the base, on the
// program's one thread (its questions are the GUI's); a chain that outgrows even that, when
// memory runs short, is told and gives no value, never overflows the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kb/context.h"

namespace inference {

// Runs `praca` where the value search may go as deep as the base's chains of models: on a stack
// of its own, or on a share of the program's when none can be had. Within work already set up
// so (a forward run, a backward evaluation), runs it where it is.
void na_stosie_obliczen(kb::Context& ctx, const std::function<void()>& praca);

// While an object of this class lives, the value search runs on the stack of a backward
// evaluation that has set it up (from `poczatek`, at most `stos` bytes): one measure for both.
class ObliczeniaNaStosie {
public:
    ObliczeniaNaStosie(kb::Context& ctx, std::uintptr_t poczatek, std::size_t stos);
    ~ObliczeniaNaStosie();
    ObliczeniaNaStosie(const ObliczeniaNaStosie&) = delete;
    ObliczeniaNaStosie& operator=(const ObliczeniaNaStosie&) = delete;

private:
    kb::ModeleWToku::Stos& stos_;
    kb::ModeleWToku::Stos poprzedni_;
};

// After a step of the search set up: when a chain went deep since the last time (tens of
// megabytes of stack) and has returned, the stack's pages below this point go back to the
// system, so that what the run takes next reuses them instead of fresh memory.
void oddaj_stos_po_lancuchu(kb::Context& ctx);

// True when the value search set up has room for one more level (always outside one); else the
// chain to `nazwa` is told too long, in the auxiliary window and, once a run, in a note, and kept
// with the evaluation's names that ran out of depth.
bool jest_miejsce_na_obliczenie(kb::Context& ctx, std::string_view nazwa);

}  // namespace inference
