#include "rewards/DailyBonus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/BaseItem.h"
#include "engine/services/Clock.h"
#include "engine/services/SettingsStore.h"
#include "host/GoogleAnalyticsX.h"

namespace {

// ---------------------------------------------------------------------------
// The settings store holds every value as decimal text.
// ---------------------------------------------------------------------------

// Whole text as a decimal integer; anything else (empty, letters, trailing
// junk, out of range) reads as 0.
int64_t parseDecimal(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    return value;
}

int64_t readNumber(const loom::SettingsStore& store, const char* key, const char* fallback) {
    return parseDecimal(store.getStringForKey(key, fallback));
}

void writeNumber(loom::SettingsStore& store, const char* key, int64_t value) {
    store.setStringForKey(key, std::to_string(value));
}

int32_t toInt32(int64_t value) {
    if (value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<int32_t>(value);
}

const char* const kBonusFormat =
    "Congratulations !! You have unlocked \n a %s. Keep returning each day to unlock \n new cool items";

}  // namespace

DailyBonus* DailyBonus::m_mySingleton = nullptr;

DailyBonus* DailyBonus::dailyLoginBouns() {
    if (!m_mySingleton) {
        m_mySingleton = new DailyBonus();
        m_mySingleton->initializeDailyLoginBonus();
    }
    return m_mySingleton;
}

DailyBonus::DailyBonus() : store_(&loom::SettingsStore::shared()) {}

DailyBonus::DailyBonus(loom::SettingsStore& store) : store_(&store) {}

DailyBonus::~DailyBonus() {
    for (BaseItem* item : bonusItems) item->release();
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

void DailyBonus::initializeDailyLoginBonus() {
    // The bonus clock starts at the first launch.
    if (readNumber(*store_, kLastOpenedKey, "0") == 0) saveCurrentTime();
    loadDailyBonusState();
    for (BaseItem* item : bonusItems) item->release();
    bonusItems.clear();
}

void DailyBonus::loadDailyBonusState() {
    unlockIndex = toInt32(readNumber(*store_, kUnlockIndexKey, "0"));
    unlockDelay = toInt32(readNumber(*store_, kUnlockDelayKey, "1"));
    rewardType = toInt32(readNumber(*store_, kRewardTypeKey, "1"));
}

void DailyBonus::saveDailyBonusState() {
    writeNumber(*store_, kUnlockIndexKey, unlockIndex);
    writeNumber(*store_, kUnlockDelayKey, unlockDelay);
    writeNumber(*store_, kRewardTypeKey, rewardType);
    store_->flush();
}

void DailyBonus::saveCurrentTime() {
    writeNumber(*store_, kLastOpenedKey, currentTimeMillis());
    store_->flush();
}

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------

int64_t DailyBonus::milliToDays(int64_t ms) { return ms / kMillisPerDay; }

int64_t DailyBonus::currentTimeMillis() {
    const loom::TimeOfDay now = loom::Clock::timeOfDay();
    return static_cast<int64_t>(now.seconds) * 1000 + static_cast<int64_t>(now.microseconds) / 1000;
}

bool DailyBonus::isBonusReady() {
    const int64_t stamp = readNumber(*store_, kLastOpenedKey, "0");
    return milliToDays(currentTimeMillis() - stamp) >= unlockDelay;
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

void DailyBonus::addBonusItem(BaseItem* item) {
    if (!item) return;
    item->retain();
    bonusItems.push_back(item);
    unlockOldItems();
}

void DailyBonus::addBonusItemArray(const ItemList& items) {
    for (BaseItem* item : items) {
        if (!item) continue;
        item->retain();
        bonusItems.push_back(item);
    }
    unlockOldItems();
}

void DailyBonus::unlockOldItems() {
    if (unlockIndex < 1 || bonusItems.size() < static_cast<size_t>(unlockIndex)) return;
    for (int32_t i = 0; i < unlockIndex; ++i) bonusItems[i]->locked = false;
}

std::string DailyBonus::checkDailyBonus() {
    if (rewardType == 0 || !isBonusReady()) {
        saveDailyBonusState();
        return "";
    }
    BaseItem* granted = nullptr;
    const size_t start = unlockIndex < 0 ? 0 : static_cast<size_t>(unlockIndex);
    for (size_t i = start; i < bonusItems.size(); ++i) {
        if (bonusItems[i]->locked) {
            granted = bonusItems[i];
            unlockIndex = static_cast<int32_t>(i + 1);
            break;
        }
    }
    if (!granted) return "";
    granted->locked = false;

    char text[256];
    std::snprintf(text, sizeof text, kBonusFormat, granted->category.c_str());
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Daily_Bonus");
    saveCurrentTime();
    saveDailyBonusState();
    return text;
}
