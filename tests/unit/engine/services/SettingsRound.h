// One state of the killed-writer test: every key derives from the round
// number, so a reader can tell a whole state from a mix of two.
#pragma once

#include <string>

#include "engine/services/SettingsStore.h"

namespace loomtest {

inline std::string roundPayload(int k) {
    std::string s;
    const int length = 200 + (k * 7919) % 6000;  // a few KB, varying
    for (int i = 0; i < length; ++i) s += static_cast<char>('a' + (k + i) % 26);
    return s;
}

inline void writeRound(loom::SettingsStore& store, int k) {
    store.setIntForKey("seq", k);
    store.setStringForKey("payload", roundPayload(k));
    store.setBoolForKey("odd", k % 2 == 1);
    store.setIntForKey("check", k * 31 + 7);
}

// Empty text if the store holds round `k` whole; otherwise what is wrong.
inline std::string roundMismatch(const loom::SettingsStore& store, int k) {
    if (store.getStringForKey("payload") != roundPayload(k)) return "payload";
    if (store.getBoolForKey("odd", k % 2 == 0) != (k % 2 == 1)) return "odd";
    if (store.getIntForKey("check", -1) != k * 31 + 7) return "check";
    return "";
}

}  // namespace loomtest
