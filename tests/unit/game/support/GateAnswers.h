// GateAnswers: answers the parental gate that a way out of the app opened
// (ParentalExit), as a parent would on its keypad: the right sum, a wrong
// one, or Cancel. Each returns false when no gate is open.
//
//     tap(heart);
//     ASSERT_TRUE(game_test::passGate());
//     EXPECT_EQ(host.named("rateApp").size(), 1u);
#pragma once

#include <string>

#include "parental/ParentalExit.h"
#include "parental/VorloParentalGateX.h"

namespace game_test {

// Types `value` on the gate's keys and presses Done.
inline bool answerGate(int value) {
    VorloParentalGateX* gate = ParentalExit::openGate();
    if (!gate) return false;
    for (char digit : std::to_string(value)) {
        gate->numericBtnCallback(gate->keypadButtons.at(static_cast<size_t>(digit - '0')));
    }
    gate->doneBtnCallback(nullptr);
    return true;
}

// The right answer; earlier wrong answers of other cases do not lock it.
inline bool passGate() {
    VorloParentalGateX::resetLockout();
    VorloParentalGateX* gate = ParentalExit::openGate();
    return gate && answerGate(gate->expectedAnswer);
}

inline bool failGate() {
    VorloParentalGateX::resetLockout();
    VorloParentalGateX* gate = ParentalExit::openGate();
    return gate && answerGate(gate->expectedAnswer + 1);
}

inline bool cancelGate() {
    VorloParentalGateX* gate = ParentalExit::openGate();
    if (!gate) return false;
    gate->removeFromParentWithAnimation(nullptr);
    return true;
}

}  // namespace game_test
