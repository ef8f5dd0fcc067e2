// Running one piece of work on a stack of its own, on the calling thread: work that goes as deep
// as its data does (a backward evaluation along a long chain of rules) gets room that the
// thread's own stack has not, while all it does, the dialogs it opens included, stays on that one
// thread. The work runs to its end before the caller goes on; nothing is run by turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// Runs work on a fresh stack of at least `size` bytes and returns when it has ended; an
// exception that ends the work is thrown again here, on the caller's stack. False, running
// nothing, when no stack of that size can be had. The stack's memory is taken as the work
// touches it and given back when it ends.
bool run_on_own_stack(std::size_t size, const std::function<void()>& work);

// A mark of how far the calling code's stack has grown: the distance between two marks taken on
// one stack is the stack that lies between them.
std::uintptr_t stack_mark();

}  // namespace platform
