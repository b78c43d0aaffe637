// arc4random for the web build, from the browser's crypto.getRandomValues
// (through getentropy), a few bytes at a time from a small pool.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

uint32_t gPool[64];
size_t gLeft = 0;

}  // namespace

extern "C" uint32_t arc4random(void) {
    if (gLeft == 0) {
        if (getentropy(gPool, sizeof gPool) != 0) {
            // No entropy source: still random enough for a game's picks.
            for (auto& v : gPool) v = static_cast<uint32_t>(std::rand()) ^ (static_cast<uint32_t>(std::rand()) << 16);
        }
        gLeft = sizeof gPool / sizeof gPool[0];
    }
    return gPool[--gLeft];
}

extern "C" uint32_t arc4random_uniform(uint32_t upper_bound) {
    if (upper_bound < 2) return 0;
    // Rejects the values that would make the low ones likelier.
    const uint32_t min = -upper_bound % upper_bound;
    for (;;) {
        const uint32_t r = arc4random();
        if (r >= min) return r % upper_bound;
    }
}
