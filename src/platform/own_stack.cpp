// The own stack of a piece of work: an anonymous mapping with a guard page below it, entered and
// left with swapcontext on the same thread. The address sanitizer is told of each switch, so
// that it checks the work's frames against the right stack and forgets them afterwards.
#include "platform/own_stack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define VELK_OWN_STACK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELK_OWN_STACK_ASAN 1
#endif
#endif
#ifdef VELK_OWN_STACK_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {

namespace {

// What the two sides of a switch share: the contexts, the work, and the exception it ended with.
struct Switch {
    ucontext_t caller{};
    ucontext_t own{};
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
    void* stack = nullptr;
    std::size_t stack_size = 0;
    // The sanitizer's side: the caller's stack while the work runs, and the caller's fake stack.
    void* caller_fake_stack = nullptr;
    const void* caller_bottom = nullptr;
    std::size_t caller_size = 0;
};

void entered(Switch& s)
{
#ifdef VELK_OWN_STACK_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &s.caller_bottom, &s.caller_size);
#else
    (void)s;
#endif
}

void leaving(Switch& s)
{
#ifdef VELK_OWN_STACK_ASAN
    // nullptr: the own stack ends here, its fake frames with it.
    __sanitizer_start_switch_fiber(nullptr, s.caller_bottom, s.caller_size);
#else
    (void)s;
#endif
}

// makecontext passes ints only: the Switch's address comes in two halves.
void start(unsigned int high, unsigned int low)
{
    const std::uintptr_t address = (static_cast<std::uintptr_t>(high) << 32) | low;
    Switch& s = *reinterpret_cast<Switch*>(address);
    entered(s);
    try {
        (*s.work)();
    } catch (...) {
        // Not swallowed: carried over to the caller's stack and thrown again there, since no
        // exception may unwind past the start of this stack.
        s.failure = std::current_exception();
    }
    leaving(s);
    swapcontext(&s.own, &s.caller);
}

std::size_t page_size()
{
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

}  // namespace

bool run_on_own_stack(std::size_t size, const std::function<void()>& work)
{
    const std::size_t page = page_size();
    // Rounding up and the guard page must not wrap around: such a size cannot be had anyway.
    if (size > SIZE_MAX - 2 * page) return false;
    const std::size_t usable = (size + page - 1) / page * page;
    const std::size_t mapped = usable + page;  // the lowest page guards against running over
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                        -1, 0);
    if (memory == MAP_FAILED) return false;
    if (mprotect(memory, page, PROT_NONE) != 0) {
        munmap(memory, mapped);
        return false;
    }
    // A deep piece of work touches tens of megabytes of its stack: in huge pages, one fault per
    // 2 MB rather than per 4 KB. Only a hint; the stack works without it.
    madvise(static_cast<char*>(memory) + page, usable, MADV_HUGEPAGE);
    Switch s;
    s.work = &work;
    s.stack = static_cast<char*>(memory) + page;
    s.stack_size = usable;
    if (getcontext(&s.own) != 0) {
        munmap(memory, mapped);
        return false;
    }
    s.own.uc_stack.ss_sp = s.stack;
    s.own.uc_stack.ss_size = s.stack_size;
    s.own.uc_link = nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(&s);
    makecontext(&s.own, reinterpret_cast<void (*)()>(&start), 2, static_cast<unsigned int>(address >> 32),
                static_cast<unsigned int>(address & 0xffffffffu));
#ifdef VELK_OWN_STACK_ASAN
    __sanitizer_start_switch_fiber(&s.caller_fake_stack, s.stack, s.stack_size);
#endif
    swapcontext(&s.caller, &s.own);
#ifdef VELK_OWN_STACK_ASAN
    __sanitizer_finish_switch_fiber(s.caller_fake_stack, nullptr, nullptr);
    // The frames left on the own stack keep their marks; the memory may serve something else next.
    __asan_unpoison_memory_region(s.stack, s.stack_size);
#endif
    munmap(memory, mapped);
    if (s.failure) std::rethrow_exception(s.failure);
    return true;
}

__attribute__((noinline)) std::uintptr_t stack_mark()
{
    volatile char here = 0;
    return reinterpret_cast<std::uintptr_t>(&here);
}

}  // namespace platform
