// waitUntil: looks at a condition until it holds, doing one step between
// looks (a frame, a dispatch of answers) and pausing a moment after each,
// for as long as the wall clock allows. A wait for a worker thread, a child
// process or a server is bounded by time, never by a count of frames or
// sleeps: on a loaded machine a thousand frames can pass before a worker is
// given the processor. The deadline is generous; a wait that reaches it has
// failed, not been slow.
//
//     ASSERT_TRUE(test_support::waitUntil([&] { return cache.pendingLoadCount() == 0; },
//                                         [&] { cache.processAsyncLoads(); }));
#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// Long beyond any wait of the tests on the slowest machine that runs them.
inline constexpr std::chrono::seconds kPatience{60};

template <typename Done, typename Step>
bool waitUntil(Done done, Step step, std::chrono::milliseconds pause = std::chrono::milliseconds(1),
               std::chrono::steady_clock::duration patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

template <typename Done>
bool waitUntil(Done done) {
    return waitUntil(done, [] {});
}

}  // namespace test_support
