// DailyBonus: the daily login bonus. An ordered list of strip items and the
// rule that unlocks the next locked one once `unlockDelay` whole days have
// passed since the last bonus (or since the first launch). The progress
// lives in the settings store, so unlocks survive restarts: every addition
// to the list re-applies the saved unlock count.
//
//     DailyBonus* bonus = DailyBonus::dailyLoginBouns();
//     bonus->addBonusItem(strip);                    // at launch
//     std::string text = bonus->checkDailyBonus();   // "" when nothing is due
//
// A plain singleton (not reference-counted), created on first use and never
// destroyed. Its items are retained while they are in the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loom {
class SettingsStore;
}

class BaseItem;

class DailyBonus {
public:
    using ItemList = std::vector<BaseItem*>;

    static constexpr const char* kLastOpenedKey = "DLB_CCDefaults_Key_LastOpened";
    static constexpr const char* kUnlockIndexKey = "DLB_CCDefaults_Key_UnlockIndex";
    static constexpr const char* kUnlockDelayKey = "DLB_CCDefaults_Key_UnlockDelay";
    static constexpr const char* kRewardTypeKey = "DLB_CCDefaults_Key_RewardType";
    static constexpr int64_t kMillisPerDay = 86400000;

    static DailyBonus* dailyLoginBouns();

    void initializeDailyLoginBonus();
    void loadDailyBonusState();
    void saveDailyBonusState();
    void saveCurrentTime();

    static int64_t milliToDays(int64_t ms);
    // The wall clock in milliseconds since 1970.
    static int64_t currentTimeMillis();
    bool isBonusReady();

    void addBonusItem(BaseItem* item);
    void addBonusItemArray(const ItemList& items);
    void unlockOldItems();

    // The congratulation text when a bonus is granted now, else "".
    std::string checkDailyBonus();

    // The list itself, in bonus order; the board reads it.
    ItemList& getBonusItemsList() { return bonusItems; }

    ItemList bonusItems;
    int32_t unlockIndex = 0;
    int32_t unlockDelay = 1;
    int32_t rewardType = 1;

    // A fresh instance over the shared settings store, or over another
    // store; the app uses the singleton, tests make their own.
    DailyBonus();
    explicit DailyBonus(loom::SettingsStore& store);
    virtual ~DailyBonus();
    DailyBonus(const DailyBonus&) = delete;
    DailyBonus& operator=(const DailyBonus&) = delete;

private:
    static DailyBonus* m_mySingleton;
    loom::SettingsStore* store_;
};
