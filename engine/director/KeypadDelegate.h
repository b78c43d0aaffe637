// Keypad handlers: the Android back and menu keys.
#pragma once

namespace loom {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace loom
