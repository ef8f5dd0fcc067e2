// Work on a stack of its own: it goes far deeper than the thread's own stack allows, on the same
// thread; an exception it ends with comes out to the caller; a stack that cannot be had runs
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <thread>

#include "platform/own_stack.h"

namespace {

// Recursion that keeps a frame of some hundred bytes per level (no tail call can fold it).
std::size_t recurse(std::size_t levels, std::uintptr_t& deepest)
{
    volatile char frame[256] = {};
    frame[levels % 256] = 1;
    if (levels == 0) {
        deepest = platform::stack_mark();
        return frame[0];
    }
    return recurse(levels - 1, deepest) + 1 - frame[levels % 256] + 1;
}

TEST(OwnStack, DeepWorkRunsOnTheCallingThread)
{
    // 100,000 levels of over 256 bytes: more than three times the 8 MB the thread has.
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id seen;
    std::size_t levels = 0;
    std::uintptr_t start = 0, deepest = 0;
    EXPECT_TRUE(platform::run_on_own_stack(std::size_t{512} << 20, [&] {
        seen = std::this_thread::get_id();
        start = platform::stack_mark();
        levels = recurse(100000, deepest);
    }));
    EXPECT_EQ(seen, caller);
    EXPECT_EQ(levels, 100001u);
    EXPECT_GT(start - deepest, std::uintptr_t{25} << 20);  // the marks measure the stack between them
}

TEST(OwnStack, TheWorksExceptionComesOutAndAStackThatCannotBeHadRunsNothing)
{
    EXPECT_THROW(platform::run_on_own_stack(std::size_t{1} << 20, [] { throw std::runtime_error("koniec"); }),
                 std::runtime_error);
    bool ran = false;
    EXPECT_FALSE(platform::run_on_own_stack(SIZE_MAX / 2, [&] { ran = true; }));
    EXPECT_FALSE(platform::run_on_own_stack(SIZE_MAX - 100, [&] { ran = true; }));  // no wrap to a tiny stack
    EXPECT_FALSE(ran);
    // The stack is given back and taken again: many runs in turn.
    int runs = 0;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(platform::run_on_own_stack(std::size_t{64} << 20, [&] { ++runs; }));
    EXPECT_EQ(runs, 100);
}

}  // namespace
