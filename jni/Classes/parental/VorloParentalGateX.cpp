#include "parental/VorloParentalGateX.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/StringFormat.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/SettingsStore.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

const char* const kBackground = "VorloParentalControls/pgx_background.png";
const char* const kEditBox = "VorloParentalControls/pgx_edit_box.png";
const char* const kKeypadBase = "VorloParentalControls/pgx_keypad_base.png";
const char* const kKeyNormal = "VorloParentalControls/pgx_btn_default.png";
const char* const kKeyPressed = "VorloParentalControls/pgx_btn_pressed.png";
const char* const kAppIcon = "Icon@2x.png";

VorloParentalGateX::RandomSource& randomSource() {
    static VorloParentalGateX::RandomSource source;
    return source;
}

// The lock lives in the settings store, so a restart keeps it: until when
// (wall clock, ms) the gates stay shut, and how long the last lock was (0
// once a right answer has been given).
const char* const kLockUntilKey = "VorloParentalGateLockUntil";
const char* const kLockSecondsKey = "VorloParentalGateLockSeconds";

int64_t storedLockUntil() {
    const std::string text = SettingsStore::shared().getStringForKey(kLockUntilKey, "0");
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return (end && *end == '\0') ? static_cast<int64_t>(value) : 0;
}

void storeLock(int64_t until, int seconds) {
    SettingsStore& store = SettingsStore::shared();
    store.setStringForKey(kLockUntilKey, std::to_string(static_cast<long long>(until)));
    store.setIntForKey(kLockSecondsKey, seconds);
    store.flush();
}

float scaled(float size) { return size / Director::sharedDirector()->contentScaleFactor(); }

// A font size of the art, and at least the floor for a parent's text once
// drawn at `drawn`.
float parentFont(float size, float drawn) {
    return ScreenFit::fontSize(scaled(size), ScreenFit::kParentTextSp, drawn);
}

}  // namespace

// ------------------------------------------------------------------ Creation

VorloParentalGateX* VorloParentalGateX::create(Ref* target, SEL_CallFuncO passed, SEL_CallFuncO closed) {
    auto* gate = new VorloParentalGateX();
    gate->gateTarget = target;
    gate->passedSelector = passed;
    gate->closedSelector = closed;
    if (!gate->init()) {
        gate->release();
        return nullptr;
    }
    gate->autorelease();
    return gate;
}

bool VorloParentalGateX::init() {
    if (!Layer::init()) return false;
    digitCount = 0;
    setContentSize(Director::sharedDirector()->winSize());
    // The gate owns the screen: only its own keys take touches.
    setModal(true);
    fitToScreen();
    setBackground();
    setKeypad();
    setCase();
    if (isLockedOut()) showLocked();
    return true;
}

void VorloParentalGateX::fitToScreen() {
    // Scaled about the window's centre: across, to fit a narrow frame; up,
    // as far as the keys need to be a finger's size (the panel grows
    // taller rather than its keys smaller), within the window's height.
    const Size win = getContentSize();
    const Size panel = Sprite::create(kBackground)->getContentSize();
    const Size key = Sprite::create(kKeyNormal)->getContentSize();
    drawnScale = ScreenFit::panelScale(panel.width);
    const float tall = ScreenFit::targetScale(drawnScale, Size(key.height, key.height));
    const float tallest = panel.height > 0 ? 0.92f * win.height / panel.height : tall;
    stretch = std::max(1.0f, std::min(tall, tallest) / drawnScale);
    setScaleX(drawnScale);
    setScaleY(drawnScale * stretch);
}

void VorloParentalGateX::undoStretch(Node* node) const {
    // Texts and the icon keep their shape in a panel grown taller.
    node->setScaleY(node->getScaleY() / stretch);
}

void VorloParentalGateX::onEnter() {
    Layer::onEnter();
    const Size win = Director::sharedDirector()->winSize();
    setPosition(Point(0, win.height));
    runAction(EaseElasticOut::create(MoveBy::create(1.5f, Point(0, -0.95f * getContentSize().height)), 0.5f));
}

void VorloParentalGateX::setRandomSource(RandomSource source) { randomSource() = std::move(source); }

bool VorloParentalGateX::isLockedOut() {
    const int64_t until = storedLockUntil();
    const int seconds = lockSeconds();
    if (until <= 0 || seconds <= 0) return false;
    const int64_t now = Clock::nowMillis();
    // A clock set back must neither end the lock nor stretch it for hours:
    // the lock starts again from now with its own length.
    const int64_t length = static_cast<int64_t>(seconds) * 1000;
    if (now < until - length) {
        storeLock(now + length, seconds);
        return true;
    }
    return now < until;
}

int VorloParentalGateX::lockSeconds() {
    const int seconds = SettingsStore::shared().getIntForKey(kLockSecondsKey, 0);
    return std::clamp(seconds, 0, kLongestLockSeconds);
}

void VorloParentalGateX::resetLockout() { storeLock(0, 0); }

void VorloParentalGateX::recordAnswer(bool right) {
    if (right) {
        storeLock(0, 0);
        return;
    }
    // Every wrong answer shuts the gates; each lock after the first is twice
    // as long as the one before, up to the longest, until a right answer.
    const int previous = lockSeconds();
    const int seconds = previous == 0 ? kFirstLockSeconds : std::min(previous * 2, kLongestLockSeconds);
    storeLock(Clock::nowMillis() + static_cast<int64_t>(seconds) * 1000, seconds);
}

uint32_t VorloParentalGateX::nextRandom() {
    const RandomSource& source = randomSource();
    return source ? source() : arc4random();
}

// ------------------------------------------------------------------ Contents

void VorloParentalGateX::setBackground() {
    const Size win = getContentSize();
    gateBackground = Sprite::create(kBackground);
    gateBackground->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    addChild(gateBackground);
    // The panel hides the menu under it: that is not drawn there.
    OpaqueCover::shared().keep(gateBackground);
    const Size b = gateBackground->getContentSize();

    Sprite* icon = Sprite::create(kAppIcon);
    icon->setPosition(Point(0.6f * icon->getContentSize().width, 0.9f * b.height));
    icon->setScale(0.65f);
    undoStretch(icon);
    gateBackground->addChild(icon);
}

void VorloParentalGateX::setCase() {
    expectedAnswer = 0;
    operation = static_cast<int32_t>(nextRandom() & 1);
    int32_t a = static_cast<int32_t>(nextRandom() % 99 + 1);
    int32_t b = static_cast<int32_t>(nextRandom() % 50 + 1);
    std::string question;
    if (operation == 0) {
        question = formatString("%d + %d =", a, b);
        expectedAnswer = a + b;
    } else {
        if (a < b) std::swap(a, b);
        question = formatString("%d - %d =", a, b);
        expectedAnswer = a - b;
    }

    const Size bg = gateBackground->getContentSize();
    questionLabel = Label::create(question, kFont, parentFont(50, drawnScale));
    undoStretch(questionLabel);
    questionLabel->setColor(Color3B{255, 0, 0});
    questionLabel->setPosition(Point(0.3f * bg.width, 0.62f * bg.height));
    gateBackground->addChild(questionLabel);

    Sprite* box = Sprite::create(kEditBox);
    box->setPosition(Point(0.7f * bg.width, 0.62f * bg.height));
    gateBackground->addChild(box);
    answerLabel = Label::create("0", kFont, parentFont(35, drawnScale));
    undoStretch(answerLabel);
    answerLabel->setColor(Color3B{0, 0, 0});
    const Size boxSize = box->getContentSize();
    answerLabel->setPosition(Point(0.5f * boxSize.width, 0.5f * boxSize.height));
    box->addChild(answerLabel);
}

MenuItem* VorloParentalGateX::makeKey(const char* text, float fontSize, SEL_MenuHandler action) {
    MenuItemImage* key = MenuItemImage::create(kKeyNormal, kKeyPressed, this, action);
    const Size size = key->getContentSize();
    // Wide enough for a finger where the panel is narrowed to the window
    // (the gaps between keys give the room).
    const float wide = ScreenFit::targetScale(1, Size(size.width, size.width), drawnScale);
    key->setScaleX(wide);
    Label* label = Label::create(text, kFont, parentFont(fontSize, drawnScale));
    label->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    label->setScaleX(1 / wide);
    undoStretch(label);
    key->addChild(label, 1);
    return key;
}

void VorloParentalGateX::setKeypad() {
    const Size bg = gateBackground->getContentSize();
    Sprite* keypad = Sprite::create(kKeypadBase);
    const Size k = keypad->getContentSize();
    keypad->setPosition(Point(0.5f * bg.width, 0.5f * k.height));
    gateBackground->addChild(keypad);
    OpaqueCover::shared().keep(keypad);

    keypadButtons.clear();
    for (int digit = 0; digit <= 9; ++digit) {
        MenuItem* key = makeKey(std::to_string(digit).c_str(), 35,
                                loom_menu_selector(VorloParentalGateX::numericBtnCallback));
        key->setTag(digit);
        const Size s = key->getContentSize();
        if (digit == 0) {
            key->setPosition(Point(0.5f * k.width, 0.8f * s.height));
        } else {
            // 1 2 3 on the top row (row 3), 7 8 9 on the lowest (row 1).
            const int column = (digit - 1) % 3;
            const int row = 3 - (digit - 1) / 3;
            key->setPosition(Point(0.9f * s.width + 1.225f * s.width * column, 0.75f * s.height + 1.3f * s.height * row));
        }
        keypadButtons.push_back(key);
    }
    digitMenu = Menu::createWithArray(keypadButtons);
    digitMenu->setPosition(Point(0, 0));
    keypad->addChild(digitMenu, 1);

    cancelButton = makeKey("Cancel", 18, loom_menu_selector(VorloParentalGateX::removeFromParentWithAnimation));
    const Size s = cancelButton->getContentSize();
    cancelButton->setPosition(Point(0.9f * s.width, 0.8f * s.height));
    doneButton = makeKey("Done", 25, loom_menu_selector(VorloParentalGateX::doneBtnCallback));
    doneButton->setPosition(Point(k.width - 0.91f * s.width, 0.8f * s.height));
    actionMenu = Menu::create(cancelButton, doneButton);
    actionMenu->setPosition(Point(0, 0));
    keypad->addChild(actionMenu, 1);
}

// ------------------------------------------------------------------ Keys

void VorloParentalGateX::numericBtnCallback(Ref* button) {
    auto* key = dynamic_cast<Node*>(button);
    if (!key || answered || closing) return;
    if (digitCount > 2) return;  // three digits at most
    const int digit = key->getTag();
    if (digit < 0 || digit > 9) return;
    const std::string shown = answerLabel->getString();
    if (shown == "0") {
        if (digit == 0) return;  // no leading zeros
        answerLabel->setString(std::to_string(digit));
    } else {
        answerLabel->setString(shown + std::to_string(digit));
    }
    ++digitCount;
}

void VorloParentalGateX::doneBtnCallback(Ref*) {
    // One verdict per gate: a second press would report it again.
    if (answered || closing) return;
    answered = true;
    stopInput();
    // A gate opened before the lock began cannot pass while it holds (nor
    // does its answer lengthen the lock).
    const bool locked = isLockedOut();
    const bool passed = !locked && std::to_string(expectedAnswer) == answerLabel->getString();
    if (!locked) recordAnswer(passed);
    verdictLabel = Label::create(passed ? kPassedText : kFailedText, kFont, parentFont(35, drawnScale));
    undoStretch(verdictLabel);
    verdictLabel->setColor(passed ? Color3B{0, 255, 0} : Color3B{255, 0, 0});
    const Size bg = gateBackground->getContentSize();
    verdictLabel->setPosition(Point(0.5f * bg.width, 0.74f * bg.height));
    gateBackground->addChild(verdictLabel, 2);
    if (passed && gateTarget && passedSelector) (gateTarget->*passedSelector)(nullptr);
    verdictLabel->runAction(Sequence::create(
        Blink::create(1.0f, 3),
        CallFuncO::create(this, loom_callfuncO_selector(VorloParentalGateX::removeFromParentWithAnimation),
                          nullptr)));
}

void VorloParentalGateX::removeFromParentWithAnimation(Ref*) {
    // Cancel during the verdict's blink must not close the gate twice.
    if (closing) return;
    closing = true;
    // Cancel once a key was pressed is a wrong answer: otherwise a child
    // could guess, cancel before Done and guess again without a lock.
    if (!answered && digitCount > 0 && !isLockedOut()) recordAnswer(false);
    stopInput();
    // On its way out it leaves the screen to what is beneath.
    setModal(false);
    const float rise = 1.5f * gateBackground->getContentSize().height;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Point(0, rise)), 1.5f),
                               RemoveSelf::create()));
    if (gateTarget && closedSelector) (gateTarget->*closedSelector)(nullptr);
}

void VorloParentalGateX::showLocked() {
    if (digitMenu) digitMenu->setEnabled(false);
    if (doneButton) doneButton->setEnabled(false);
    verdictLabel = Label::create(kLockedText, kFont, parentFont(35, drawnScale));
    undoStretch(verdictLabel);
    verdictLabel->setColor(Color3B{255, 0, 0});
    const Size bg = gateBackground->getContentSize();
    verdictLabel->setPosition(Point(0.5f * bg.width, 0.74f * bg.height));
    gateBackground->addChild(verdictLabel, 2);
}

void VorloParentalGateX::stopInput() {
    if (digitMenu) digitMenu->setEnabled(false);
    if (actionMenu) actionMenu->setEnabled(false);
}
