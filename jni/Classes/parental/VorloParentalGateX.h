// VorloParentalGateX: a gate for adults. It drops in from the top, asks a
// small sum or difference ("%d + %d =", "%d - %d ="), takes the answer on a
// ten-digit keypad and, on Done, tells the owner whether it was right before
// it rises away. Cancel closes it without a verdict.
//
//     auto* gate = VorloParentalGateX::create(this,
//                                             loom_callfuncO_selector(Owner::gatePassed),
//                                             loom_callfuncO_selector(Owner::gateClosed));
//     addChild(gate, 100);
//
// passedSelector is called (with no object) only for a right answer;
// closedSelector whenever the gate starts to close. Either may be null.
// The questions draw from arc4random; tests can put another source in.
//
// Every wrong answer (and a Cancel after any key was pressed) keeps every
// gate shut: 30 s the first time, then each lock twice as long as the one
// before, 8 min at most, until a right answer. A gate opened meanwhile shows
// "Try again later" and only its Cancel key works, so blind guessing cannot
// be repeated until it passes. The lock is kept in the settings store: a
// restart keeps it, and a clock set back does not shorten it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace loom {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace loom

class VorloParentalGateX : public loom::Layer {
public:
    static VorloParentalGateX* create(loom::Ref* target, loom::SEL_CallFuncO passedSelector,
                                      loom::SEL_CallFuncO closedSelector);

    bool init() override;
    void onEnter() override;

    void setBackground();
    void setKeypad();
    void setCase();
    // The gate's scale on this screen (see fitToScreen); 1 and 1 on tablets.
    float drawnScale = 1;  // across, and of its texts
    float stretch = 1;     // how much taller than that it is drawn

    // A digit key: appends its digit (its tag) to the answer.
    void numericBtnCallback(loom::Ref* button);
    // The Done key: shows the verdict, then closes.
    void doneBtnCallback(loom::Ref* sender = nullptr);
    // The Cancel key and the end of Done: tells the owner the gate is
    // closing, rises away and removes itself from its parent.
    void removeFromParentWithAnimation(loom::Ref* sender = nullptr);

    // The source of the questions' random 32-bit values; an empty function
    // restores arc4random.
    using RandomSource = std::function<uint32_t()>;
    static void setRandomSource(RandomSource source);

    static constexpr const char* kFont = "fonts/Roboto-Bold.ttf";
    static constexpr const char* kPassedText = "Verification Successful!";
    static constexpr const char* kFailedText = "Verification Failed!";
    static constexpr const char* kLockedText = "Try again later";
    static constexpr int kFirstLockSeconds = 30;
    static constexpr int kLongestLockSeconds = 8 * 60;

    // Whether wrong answers keep the gates shut now (the engine's clock).
    static bool isLockedOut();
    // The length of the current (or last) lock; 0 after a right answer.
    static int lockSeconds();
    // Forgets wrong answers and any lock (tests).
    static void resetLockout();

    int32_t expectedAnswer = 0;
    int32_t operation = 0;  // 0 addition, 1 subtraction
    int32_t digitCount = 0;
    loom::Sprite* gateBackground = nullptr;
    loom::Label* questionLabel = nullptr;
    loom::Label* answerLabel = nullptr;
    loom::Label* verdictLabel = nullptr;
    std::vector<loom::MenuItem*> keypadButtons;  // digit keys 0 to 9, by digit
    loom::MenuItem* cancelButton = nullptr;
    loom::MenuItem* doneButton = nullptr;
    loom::Menu* digitMenu = nullptr;
    loom::Menu* actionMenu = nullptr;
    loom::Ref* gateTarget = nullptr;  // not retained
    loom::SEL_CallFuncO passedSelector = nullptr;
    loom::SEL_CallFuncO closedSelector = nullptr;
    bool answered = false;  // Done was pressed; the verdict stands
    bool closing = false;   // the gate is on its way out

protected:
    VorloParentalGateX() = default;
    static uint32_t nextRandom();
    // A key with the gate's key pictures and a centred label.
    loom::MenuItem* makeKey(const char* text, float fontSize, loom::SEL_MenuHandler action);
    void stopInput();
    // What the gate shows while it is locked: the verdict's place says so,
    // and only Cancel works.
    void showLocked();
    // Scales the gate to the window, taller where its keys need it.
    void fitToScreen();
    void undoStretch(loom::Node* node) const;
    static void recordAnswer(bool right);
};
