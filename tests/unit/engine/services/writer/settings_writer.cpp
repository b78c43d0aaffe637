// A settings writer to be killed: continues from whatever the file holds and
// flushes a new, self-consistent state in a loop until a signal stops it.
// On its standard output it says "r" when the writing starts and "f" after
// each flush, so the test can let it save a state before killing it.
#include <unistd.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "tests/unit/engine/services/SettingsRound.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    loom::setLogToStderr(false);
    loom::SettingsStore store(argv[1]);
    // Tell the test the writing starts now, so its random delays measure
    // from here whatever the start-up cost of this machine.
    if (::write(STDOUT_FILENO, "r", 1) != 1) return 3;
    for (int k = store.getIntForKey("seq", 0) + 1;; ++k) {
        loomtest::writeRound(store, k);
        if (!store.flush()) return 1;
        if (::write(STDOUT_FILENO, "f", 1) != 1) return 3;
    }
}
