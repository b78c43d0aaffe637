// The strip picker on its own, over a plain scene: the grid it lays out,
// the drop-in and the rise, which taps count as picks, and the two
// callbacks (a locked pick is reported like any other; the close button
// works without a close callback).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../scenes/ScreenFixture.h"
#include "../support/AudioLog.h"
#include "app/BackStrip.h"
#include "app/BaseItem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "treatments/PopupLayer.h"

using loom::Point;
using loom::Size;

namespace {

// The picker's owner: records what it is told.
class PickOwner : public loom::Ref {
public:
    void picked(BaseItem* item) { picks.push_back(item); }
    void closed(loom::Ref* sender) {
        ++closes;
        closeSender = sender;
    }
    std::vector<BaseItem*> picks;
    int closes = 0;
    // Starts at a non-null marker that is only compared, never followed, so a callback that passes
    // null can be told from one that never ran.
    loom::Ref* closeSender = reinterpret_cast<loom::Ref*>(1);
};

// Shared ground for the picker tests: a running scene, the owner that records callbacks, and the
// strips the picker shows. A test calls makeItems() before open(), because open() hands over the
// list as it stands at that moment.
class PopupLayerTest : public screens_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        host_scene = loom::Scene::create();
        run(host_scene);
    }

    void TearDown() override {
        // Pairs with the retain in makeItems(), one release for each strip.
        for (BaseItem* item : items) item->release();
        ScreenFixture::TearDown();
    }

    // n back strips, the first `unlocked` of them free.
    void makeItems(int n, int unlocked) {
        // Ids run 1 to 6 and then wrap, so a seventh strip would get id 1 again. The last argument
        // is the locked flag: makeItems(6, 2) leaves strips 0 and 1 free and locks 2 to 5.
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(i % 6 + 1);
            BackStrip* item = BackStrip::create(("BackStrip_" + id).c_str(), "BackStrip", id.c_str(), i >= unlocked);
            // The fixture keeps its own reference, so strips can still be compared after a picker
            // has gone, and a second picker can be opened on the same list.
            item->retain();
            items.push_back(item);
        }
    }

    // Adds the picker to the scene without retaining it for the test. A test that reads the picker
    // after it has left the scene must retain it first and release it at the end.
    PopupLayer* open(bool withClose = true) {
        PopupLayer* picker =
            PopupLayer::create(&owner, static_cast<PopupLayer::SEL_ItemPicked>(&PickOwner::picked),
                               withClose ? loom_callfuncO_selector(PickOwner::closed) : nullptr, items);
        host_scene->addChild(picker, 25);
        return picker;
    }

    // Expected sizes are measured from the pictures themselves, so the layout checks follow the
    // art when it is resized.
    static Size pictureSize(const char* path) { return loom::Sprite::create(path)->getContentSize(); }

    // The sprite's picture, relative to the picture folder.
    static std::string relativePath(const loom::Sprite* sprite) {
        if (!sprite->getTexture()) return "";
        const std::string& full = sprite->getTexture()->path();
        // "Images/" is 7 characters long, so a path ending in "Images/Grid/base.png" comes back as
        // "Grid/base.png". A path without that folder is returned whole, and a sprite without a
        // texture gives an empty string.
        const size_t at = full.find("Images/");
        return at == std::string::npos ? full : full.substr(at + 7);
    }

    // Takes the first item of the first menu found directly on the background, or null when there
    // is no menu there. A second menu placed before it would change what the tests tap.
    static loom::Node* closeButton(PopupLayer* picker) {
        for (loom::Node* child : picker->popupBackground->getChildren()) {
            if (auto* menu = dynamic_cast<loom::Menu*>(child)) return menu->getChildren().front();
        }
        return nullptr;
    }

    loom::Scene* host_scene = nullptr;
    PickOwner owner;
    std::vector<BaseItem*> items;
};

TEST_F(PopupLayerTest, SixStripsMakeThreeRowsOfTwoFromTheBottom) {
    makeItems(6, 2);
    PopupLayer* picker = open();
    const Size frame = pictureSize("Grid/background.png");
    const Size tile = pictureSize("Grid/base.png");
    ASSERT_EQ(picker->stripButtons.size(), 6u);

    // Row centres at about 0.6, 1.725 and 2.85 tile heights; columns 1.15
    // tiles apart from 0.28 of the frame. Each constant is cut to whole
    // points before the grid is laid out from it.
    const auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
    const float x0 = whole(0.28f * frame.width), dx = whole(1.15f * tile.width);
    const float y0 = whole(0.6f * tile.height), dy = whole(1.125f * tile.height);
    for (int i = 0; i < 6; ++i) {
        // Buttons fill left to right, then upwards: button 5 is in column 5 % 2 = 1 and row 5 / 2
        // = 2.
        const Point at = picker->stripButtons[static_cast<size_t>(i)]->getPosition();
        EXPECT_EQ(at.x, x0 + (i % 2) * dx) << "button " << i;
        EXPECT_EQ(at.y, y0 + (i / 2) * dy) << "button " << i;
    }
    // Three rows at 1.15 tile heights each, a little more than the 1.125 step between row centres.
    EXPECT_FLOAT_EQ(picker->stripScroller->getContentSize().height, 3.45f * tile.height);
    EXPECT_FLOAT_EQ(picker->stripScroller->getContentSize().width, frame.width);
    EXPECT_FLOAT_EQ(picker->stripScroller->getViewSize().height, 0.9f * frame.height);
    EXPECT_EQ(picker->getContentSize(), frame);
}

TEST_F(PopupLayerTest, EachButtonShowsItsGridPictureOnATileAndLockedOnesAPadlock) {
    makeItems(6, 2);
    PopupLayer* picker = open();
    for (size_t i = 0; i < 6; ++i) {
        std::vector<std::string> pictures;
        for (loom::Node* child : picker->stripButtons[i]->getChildren()) {
            if (auto* sprite = dynamic_cast<loom::Sprite*>(child)) pictures.push_back(relativePath(sprite));
        }
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), items[i]->getGridImageName()), pictures.end()) << i;
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), "Grid/base.png"), pictures.end()) << i;
        // Compared with the flag in both directions, so a padlock on a free strip fails as surely
        // as a missing one on a locked strip.
        const bool padlock =
            std::find(pictures.begin(), pictures.end(), "2_CharacterSelection/lock.png") != pictures.end();
        EXPECT_EQ(padlock, items[i]->locked) << i;
    }
}

TEST_F(PopupLayerTest, AnOddCountLeavesTheLastRowAboveTheContentHeight) {
    makeItems(5, 2);
    PopupLayer* picker = open();
    const Size tile = pictureSize("Grid/base.png");
    const float height = picker->stripScroller->getContentSize().height;
    // Five strips count as 5 / 2 = 2 rows, and 2 * 1.15 = 2.3 tile heights. Button 4 still goes on
    // the third row, centred at about 2.85, which is above that height.
    EXPECT_FLOAT_EQ(height, 2.3f * tile.height);
    EXPECT_GT(picker->stripButtons[4]->getPositionY(), height);
}

TEST_F(PopupLayerTest, DropsInFromAboveWhileTheGridGlidesUp) {
    makeItems(6, 2);
    PopupLayer* picker = open();
    const Size frame = pictureSize("Grid/background.png");
    // Read before any step, so this is the starting place: half a frame above the screen's top
    // edge, with some slack.
    EXPECT_NEAR(picker->getPositionY(), kFrameHeight + 0.5f * frame.height, 20.0f);
    EXPECT_LT(picker->stripScroller->getContentOffset().y, -0.5f * kFrameHeight);

    // Long enough for both movements to end; the checks below want the exact resting place.
    step(1.05f);
    EXPECT_FLOAT_EQ(picker->getPositionX(), 0.5f * kFrameWidth);
    EXPECT_FLOAT_EQ(picker->getPositionY(), 0.5f * kFrameHeight);
    EXPECT_FLOAT_EQ(picker->stripScroller->getContentOffset().y, 0.0f);
}

struct TapCase {
    const char* name;
    // At 0 the first button's bottom edge lies on the view's. At 0.9 a tenth of the button still
    // shows, and at 2 its top is a whole button height below the view.
    float offset;  // content offset, in button heights below the rest place
    bool picked;
};

class PopupTapTest : public PopupLayerTest, public ::testing::WithParamInterface<TapCase> {};

const TapCase kTapCases[] = {
    {"InView", 0.0f, true},
    {"PartlyBelowTheView", 0.9f, true},
    {"WhollyBelowTheView", 2.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Offsets, PopupTapTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PopupTapTest, OnlyButtonsThatShowTakeTaps) {
    // All six are free, so only the scroll position can decide whether the tap counts.
    makeItems(6, 6);
    PopupLayer* picker = open();
    // The glide moves the content offset too, so it has to finish before the test sets its own.
    step(1.05f);
    loom::MenuItem* first = picker->stripButtons[0];
    const Size button = first->getContentSize();
    // The first button's bottom edge sits this far above the view's.
    const float bottomGap = first->getPositionY() - 0.5f * button.height;
    picker->stripScroller->setContentOffset(Point(0, -(bottomGap + GetParam().offset * button.height)), false);

    // A tap on the button's top edge region, inside the view when any of it is.
    const Point top(first->getPositionX(), first->getPositionY() + 0.45f * button.height);
    tap(first->getParent()->convertToWorldSpace(top));
    if (GetParam().picked) {
        ASSERT_EQ(owner.picks.size(), 1u);
        EXPECT_EQ(owner.picks[0], items[0]);
    } else {
        EXPECT_TRUE(owner.picks.empty());
        // As long as the wait after a real pick, by which time a closing picker would have left
        // the scene.
        step(1.1f);
        EXPECT_NE(picker->getParent(), nullptr) << "an ignored tap closed the picker";
    }
}

TEST_F(PopupLayerTest, ALockedPickIsReportedAndThePickerRisesAway) {
    makeItems(6, 2);
    PopupLayer* picker = open();
    // Keeps the picker alive once the scene lets go of it, so its parent and final position can
    // still be read.
    picker->retain();
    step(1.05f);
    loom::MenuItem* locked = picker->stripButtons[3];
    tap(locked->getParent()->convertToWorldSpace(locked->getPosition()));
    ASSERT_EQ(owner.picks.size(), 1u);
    EXPECT_EQ(owner.picks[0], items[3]);
    EXPECT_TRUE(owner.picks[0]->locked);
    EXPECT_EQ(owner.closes, 0);

    step(1.1f);
    EXPECT_EQ(picker->getParent(), nullptr);
    // The rise ends at least a full picker height above the screen's top, give or take half a
    // point.
    EXPECT_GE(picker->getPositionY(), kFrameHeight + picker->getContentSize().height - 0.5f);
    picker->release();
}

TEST_F(PopupLayerTest, ATapOnATilesRimBesideItsStripPicks) {
    // A child aims at the tile, not only at the strip drawn on it: a tap
    // between the strip's picture and the tile's edge answers too, for a
    // locked strip as for a free one.
    makeItems(6, 2);
    PopupLayer* picker = open();
    step(1.05f);
    const Size tile = pictureSize("Grid/base.png");
    // One free strip and one locked one.
    for (size_t i : {size_t{0}, size_t{3}}) {
        loom::MenuItem* button = picker->stripButtons[i];
        EXPECT_GE(button->getContentSize().width, tile.width);
        EXPECT_GE(button->getContentSize().height, tile.height);
        // Towards the lower left corner: 0.46 of the tile from the centre is still inside its edge
        // at 0.5.
        const Point rim(button->getPositionX() - 0.46f * tile.width, button->getPositionY() - 0.46f * tile.height);
        const Size strip = pictureSize(items[i]->getGridImageName().c_str());
        // Being clear of the picture in height alone is enough. For a tile 100 high the tap is 46
        // below the centre, so the strip must be less than 92 high.
        ASSERT_GT(0.46f * tile.height, 0.5f * strip.height) << "the rim lies beside the strip's picture";
        // The owner keeps its picks across both rounds, so each round counts from where the last
        // one ended.
        const size_t before = owner.picks.size();
        tap(button->getParent()->convertToWorldSpace(rim));
        ASSERT_EQ(owner.picks.size(), before + 1) << i;
        EXPECT_EQ(owner.picks.back(), items[i]);
        // A pick sends the picker away; another comes for the next tap.
        step(1.1f);
        picker = open();
        step(1.05f);
    }
}

TEST_F(PopupLayerTest, TapsWhileRisingReportNoSecondPick) {
    makeItems(6, 2);
    PopupLayer* picker = open();
    step(1.05f);
    loom::MenuItem* first = picker->stripButtons[0];
    game_test::AudioLog audio;
    tap(first->getParent()->convertToWorldSpace(first->getPosition()));
    // The world position is worked out again for each tap, so the tap aims at the button wherever
    // the picker is by then.
    tap(first->getParent()->convertToWorldSpace(first->getPosition()));
    loom::Node* cross = closeButton(picker);
    tap(cross->getParent()->convertToWorldSpace(cross->getPosition()));
    EXPECT_EQ(owner.picks.size(), 1u);
    EXPECT_EQ(owner.closes, 0);
    // The pick is heard once; the ignored taps make no sound.
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sounds/Sfx/Strip_Pick.wav"});
}

struct CloseCase {
    const char* name;
    bool withSelector;
};

class PopupCloseTest : public PopupLayerTest, public ::testing::WithParamInterface<CloseCase> {};

const CloseCase kCloseCases[] = {{"WithCloseSelector", true}, {"WithoutCloseSelector", false}};

INSTANTIATE_TEST_SUITE_P(Selectors, PopupCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PopupCloseTest, TheCrossClosesThePicker) {
    makeItems(6, 2);
    PopupLayer* picker = open(GetParam().withSelector);
    picker->retain();
    step(1.05f);
    loom::Node* cross = closeButton(picker);
    ASSERT_NE(cross, nullptr);
    const Size frame = picker->popupBackground->getContentSize();
    // The cross is centred on the background's top right corner.
    EXPECT_EQ(cross->getPosition(), Point(frame.width, frame.height));

    game_test::AudioLog audio;
    tap(cross->getParent()->convertToWorldSpace(cross->getPosition()));
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sounds/Sfx/Panel_Close.wav"}) << "the panel clicks shut";
    EXPECT_EQ(owner.closes, GetParam().withSelector ? 1 : 0);
    // Without a selector nothing writes closeSender, so it is checked only when the callback ran.
    // The callback gets null as its sender, not the button or the picker.
    if (GetParam().withSelector) {
        EXPECT_EQ(owner.closeSender, nullptr);
    }
    EXPECT_TRUE(owner.picks.empty());
    // The picker must leave the scene in both cases, whether or not anyone was told.
    step(1.1f);
    EXPECT_EQ(picker->getParent(), nullptr);
    picker->release();
}

}  // namespace
