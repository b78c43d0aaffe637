// KeypadDispatcher: hands back and menu key presses to every registered
// delegate, in registration order. Changes during a dispatch apply after it;
// a removed delegate is not called again.
#pragma once

#include <vector>

namespace loom {

class KeypadDelegate;
class Ref;

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    enum class Key { Back, Menu };
    // Returns whether any delegate received the key.
    bool dispatchKey(Key key);

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int dispatching_ = 0;
    bool dirty_ = false;
};

}  // namespace loom
