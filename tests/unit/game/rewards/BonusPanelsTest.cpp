// The daily bonus board and the two bonus messages: what they show, and how
// they close and tell their owner.
#include <gtest/gtest.h>

#include <algorithm>

#include "../scenes/ScreenFixture.h"
#include "../support/AudioLog.h"
#include "app/BackStrip.h"
#include "app/FaceStrip.h"
#include "app/ScreenFit.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "rewards/DailyBonus.h"
#include "rewards/DailyBonusBoard.h"
#include "rewards/DailyBonusMessage.h"
#include "rewards/PlayBonusMessage.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// The owner of a panel: counts the close notifications.
class Owner : public Node {
public:
    static Owner* create() {
        auto* owner = new Owner();
        owner->init();
        owner->autorelease();
        return owner;
    }
    void closed(Ref* sender) {
        ++calls;
        lastSender = sender;
    }
    int calls = 0;
    Ref* lastSender = reinterpret_cast<Ref*>(1);
};

struct Box {
    std::string day;
    std::string kind;
    bool ticked = false;
    bool last = false;
};

class BonusPanelsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        saved_ = list();
        list().clear();
    }
    void TearDown() override {
        for (BaseItem* item : list()) item->release();
        list() = saved_;
        ScreenFixture::TearDown();
    }
    static DailyBonus::ItemList& list() { return DailyBonus::dailyLoginBouns()->getBonusItemsList(); }

    // Appends strips to the bonus list; `unlocked` of them (from the front) open.
    static void fill(int count, int unlocked) {
        for (int i = 0; i < count; ++i) {
            const bool back = i % 2 == 0;
            const std::string id = std::to_string(3 + i / 2);
            BaseItem* item = back ? static_cast<BaseItem*>(BackStrip::create(("BackStrip_" + id).c_str(), "BackStrip", id.c_str(), i >= unlocked))
                                  : static_cast<BaseItem*>(FaceStrip::create(("FaceStrip_" + id).c_str(), "FaceStrip", id.c_str(), i >= unlocked));
            item->retain();
            list().push_back(item);
        }
    }

    static Sprite* backgroundOf(Node* panel) { return static_cast<Sprite*>(panel->getChildren().at(0)); }

    // The board's day boxes: the strip's in list order, then the last one.
    static std::vector<Node*> dayBoxesOf(Node* board) {
        std::vector<Node*> boxes;
        Node* last = nullptr;
        for (Node* child : backgroundOf(board)->getChildren()) {
            if (auto* strip = dynamic_cast<ScrollView*>(child)) {
                for (Node* box : strip->getContainer()->getChildren()) boxes.push_back(box);
            } else if (shows(child, "DailyBonus/StatusBoard/box_last.png")) {
                last = child;
            }
        }
        if (last) boxes.push_back(last);
        return boxes;
    }

    static Box readBox(Node* box, bool last) {
        Box b;
        b.last = last;
        for (Node* child : box->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) {
                (label->getString().rfind("Day", 0) == 0 ? b.day : b.kind) = label->getString();
            }
            if (shows(child, "DailyBonus/StatusBoard/tick.png")) b.ticked = true;
        }
        return b;
    }

    // The boxes of a board, strip first, then the last box.
    static std::vector<Box> boxes(DailyBonusBoard* board) {
        std::vector<Box> found;
        Sprite* bg = backgroundOf(board);
        for (Node* child : bg->getChildren()) {
            if (auto* strip = dynamic_cast<ScrollView*>(child)) {
                for (Node* box : strip->getContainer()->getChildren()) found.push_back(readBox(box, false));
            }
        }
        for (Node* child : bg->getChildren()) {
            if (shows(child, "DailyBonus/StatusBoard/box_last.png")) found.push_back(readBox(child, true));
        }
        return found;
    }

    DailyBonus::ItemList saved_;
};

}  // namespace

TEST_F(BonusPanelsTest, BoardShowsOneBoxPerItemWithTicksOnUnlockedOnes) {
    struct Case {
        int count;
        int unlocked;
        std::vector<std::string> stripDays;
        std::string lastDay;
        std::vector<bool> ticks;  // strip boxes, then the last box
    };
    const Case cases[] = {
        {0, 0, {}, "", {}},
        {1, 0, {}, "Day1", {false}},
        {8, 0, {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"}, "Day8",
         {false, false, false, false, false, false, false, false}},
        {8, 1, {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"}, "Day8",
         {true, false, false, false, false, false, false, false}},
        {8, 8, {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"}, "Day8",
         {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " items, " + std::to_string(c.unlocked) + " unlocked");
        for (BaseItem* item : list()) item->release();
        list().clear();
        fill(c.count, c.unlocked);
        DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getContentSize(), Size(kFrameWidth, kFrameHeight));
        EXPECT_EQ(board->getOpacity(), 0);

        const std::vector<Box> found = boxes(board);
        std::vector<std::string> strip;
        std::string last;
        std::vector<bool> ticks;
        for (const Box& b : found) {
            (b.last ? last : (strip.push_back(b.day), strip.back())) = b.day;
            ticks.push_back(b.ticked);
        }
        EXPECT_EQ(strip, c.stripDays);
        EXPECT_EQ(last, c.lastDay);
        EXPECT_EQ(ticks, c.ticks);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, i % 2 == 0 ? "BackStrip" : "FaceStrip") << "box " << i;
        }

        // Always the background with the close button.
        Sprite* bg = backgroundOf(board);
        EXPECT_TRUE(shows(bg, "DailyBonus/StatusBoard/background.png"));
        const bool hasStrip = c.count > 1;
        EXPECT_EQ(bg->getChildrenCount(), 1u + (hasStrip ? 1u : 0u) + (c.count > 0 ? 1u : 0u));
    }
}

TEST_F(BonusPanelsTest, BoardStripScrollsSidewaysInsideTheBoard) {
    fill(8, 0);
    DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
    Sprite* bg = backgroundOf(board);
    const Size b = bg->getContentSize();
    ScrollView* strip = nullptr;
    for (Node* child : bg->getChildren()) {
        if (auto* s = dynamic_cast<ScrollView*>(child)) strip = s;
    }
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getDirection(), ScrollViewDirection::Horizontal);
    EXPECT_TRUE(strip->isBounceable());
    EXPECT_EQ(strip->getZOrder(), 1);
    EXPECT_NEAR(strip->getViewSize().width, 0.694f * b.width, 0.01f);
    EXPECT_NEAR(strip->getViewSize().height, 0.65f * b.height, 0.01f);
    EXPECT_EQ(strip->getPosition(), Point(0.155f * b.width, 0.045f * b.height));
    const float dayWidth = strip->getContainer()->getChildren().at(0)->getContentSize().width;
    EXPECT_NEAR(strip->getContentSize().width, 8 * 1.1f * dayWidth, 0.01f);
    EXPECT_NEAR(strip->getContentOffset().y, -0.2f * b.height, 0.01f);
}

TEST_F(BonusPanelsTest, PanelsTellTheirOwnerOnlyAfterTheShrink) {
    fill(8, 0);
    struct Case {
        const char* name;
        std::function<BonusPanel*(Owner*)> make;
        std::function<void(BonusPanel*)> close;
    };
    const Case cases[] = {
        {"board", [](Owner* o) { return DailyBonusBoard::create(o, loom_callfuncO_selector(Owner::closed)); },
         [](BonusPanel* p) { static_cast<DailyBonusBoard*>(p)->destroySelf(nullptr); }},
        {"message",
         [](Owner* o) {
             return DailyBonusMessage::create(o, "text", loom_callfuncO_selector(Owner::closed));
         },
         [](BonusPanel* p) { static_cast<DailyBonusMessage*>(p)->destroySelf(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner* owner = Owner::create();
        run(owner);
        BonusPanel* panel = c.make(owner);
        owner->addChild(panel);
        c.close(panel);
        step(0.2f);
        EXPECT_EQ(owner->calls, 0);
        EXPECT_EQ(panel->getParent(), owner);
        step(0.1f);
        EXPECT_EQ(owner->calls, 1);
        EXPECT_EQ(owner->lastSender, nullptr);
        EXPECT_EQ(owner->getChildrenCount(), 0u);
        Director::sharedDirector()->reset();
    }
}

TEST_F(BonusPanelsTest, PanelsWithoutCallbackStillShrinkAndLeave) {
    Node* holder = Node::create();
    run(holder);
    DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
    DailyBonusMessage* message = DailyBonusMessage::create(holder, "text", nullptr);
    holder->addChild(board);
    holder->addChild(message);
    board->destroySelf(nullptr);
    message->destroySelf(nullptr);
    step(0.3f);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(BonusPanelsTest, MessageShowsItsTextAndTheOkayButton) {
    const std::string text = "Congratulations !! You have unlocked \n a BackStrip. Keep returning each day to unlock \n new cool items";
    DailyBonusMessage* message = DailyBonusMessage::create(nullptr, text, nullptr);
    Sprite* bg = backgroundOf(message);
    const Size b = bg->getContentSize();
    EXPECT_TRUE(shows(bg, "DailyBonus/Popup/background.png"));
    Label* label = nullptr;
    Menu* menu = nullptr;
    for (Node* child : bg->getChildren()) {
        if (auto* l = dynamic_cast<Label*>(child)) label = l;
        if (auto* m = dynamic_cast<Menu*>(child)) menu = m;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(label->getPosition(), Point(0.51f * b.width, 0.542f * b.height));
    EXPECT_EQ(label->lines().size(), 3u);
    // The text stays inside the message's picture.
    EXPECT_LE(label->getContentSize().width, b.width);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(menu->getChildren()[0], "DailyBonus/Popup/okay.png"));
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Point(0.5f * b.width, 0.385f * b.height));
}

TEST_F(BonusPanelsTest, BannerSitsInTheMiddleOfItsOverlay) {
    PlayBonusMessage* banner = PlayBonusMessage::create(nullptr);
    ASSERT_NE(banner->bannerImage, nullptr);
    EXPECT_TRUE(shows(banner->bannerImage, "DailyBonus/background.png"));
    EXPECT_EQ(banner->bannerImage->getPosition(), Point(0.5f * kFrameWidth, 0.5f * kFrameHeight));
    EXPECT_EQ(banner->getOpacity(), 0);
}

TEST_F(BonusPanelsTest, BoardTextsFitTheirBoxes) {
    fill(8, 0);
    DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
    const std::vector<Node*> boxNodes = dayBoxesOf(board);
    ASSERT_EQ(boxNodes.size(), 8u);
    for (Node* box : boxNodes) {
        const Rect inside(0, 0, box->getContentSize().width, box->getContentSize().height);
        for (Node* child : box->getChildren()) {
            auto* label = dynamic_cast<Label*>(child);
            if (!label) continue;
            const Rect r = label->boundingBox();
            EXPECT_GE(r.minX(), inside.minX()) << label->getString();
            EXPECT_LE(r.maxX(), inside.maxX()) << label->getString();
            EXPECT_GE(r.minY(), inside.minY()) << label->getString();
            EXPECT_LE(r.maxY(), inside.maxY()) << label->getString();
        }
    }
}

namespace {

// The panels on phones at their densities: what the child reads is at
// least 16 sp once drawn, and still fits where it stands.
struct PhoneCase {
    const char* name;
    float width, height, dpi;
};

class BonusPanelsOnPhones : public BonusPanelsTest, public ::testing::WithParamInterface<PhoneCase> {
protected:
    void SetUp() override {
        BonusPanelsTest::SetUp();
        GLView* view = GLView::sharedOpenGLView();
        view->setFrameSize(GetParam().width, GetParam().height);
        view->setScreenDensity(GetParam().dpi);
        Director::sharedDirector()->setContentScaleFactor(1024.0f / GetParam().height);
    }
    void TearDown() override {
        GLView::sharedOpenGLView()->setScreenDensity(0);
        BonusPanelsTest::TearDown();
    }
    // A node's scale as drawn on a panel at `panelScale` (its own and its
    // parents' up to the panel).
    static float drawnScaleY(Node* node, Node* panel, float panelScale) {
        float s = panelScale;
        for (Node* n = node; n && n != panel; n = n->getParent()) s *= n->getScaleY();
        return s;
    }
    static float sp(float pixels) { return pixels * 160 / GetParam().dpi; }
};

}  // namespace

TEST_P(BonusPanelsOnPhones, BoardLabelsReadAtAChildsSizeInsideTheirBoxes) {
    fill(8, 3);
    DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
    const float fit = ScreenFit::panelScale(board);
    EXPECT_GT(board->dayBoxScale, 1.0f);
    const std::vector<Node*> boxNodes = dayBoxesOf(board);
    ASSERT_EQ(boxNodes.size(), 8u);
    for (Node* box : boxNodes) {
        const Size s = box->getContentSize();
        for (Node* child : box->getChildren()) {
            auto* label = dynamic_cast<Label*>(child);
            if (!label) continue;
            EXPECT_GE(sp(label->getFontSize() * drawnScaleY(label, board, fit)), ScreenFit::kChildTextSp - 0.01f)
                << label->getString();
            // Across, in the box's own units (a widened box holds its labels
            // at their shape).
            const float across = label->getContentSize().width * label->getScaleX();
            EXPECT_LE(across, s.width + 0.01f) << label->getString();
        }
    }
}

TEST_P(BonusPanelsOnPhones, TheMessageWrapsAtAChildsSizeAboveItsButton) {
    const std::string text = "Congratulations !! You have unlocked \n a BackStrip. Keep returning each day to unlock \n new cool items";
    DailyBonusMessage* message = DailyBonusMessage::create(nullptr, text, nullptr);
    const float fit = ScreenFit::panelScale(message);
    Sprite* bg = backgroundOf(message);
    const Size b = bg->getContentSize();
    Label* label = nullptr;
    Node* okay = nullptr;
    for (Node* child : bg->getChildren()) {
        if (auto* l = dynamic_cast<Label*>(child)) label = l;
        if (auto* m = dynamic_cast<Menu*>(child)) okay = m->getChildren().at(0);
    }
    ASSERT_TRUE(label && okay);
    EXPECT_GE(sp(label->getFontSize() * fit), ScreenFit::kChildTextSp - 0.01f);
    EXPECT_EQ(label->getString().find('\n'), std::string::npos);
    EXPECT_EQ(label->getString().find("  "), std::string::npos);
    EXPECT_GE(label->lines().size(), 3u);
    const Rect words = label->boundingBox();
    EXPECT_LE(words.size.width, b.width);
    EXPECT_LE(words.maxY(), 0.72f * b.height) << "below the gift";
    EXPECT_LE(okay->boundingBox().maxY(), words.minY()) << "OK below the words";
    EXPECT_GE(okay->boundingBox().minY(), 0.1f * b.height);
    EXPECT_GE(ScreenFit::millimetres(okay->getContentSize().height * okay->getScaleY() * fit), ScreenFit::kTargetMm - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Phones, BonusPanelsOnPhones,
                         ::testing::Values(PhoneCase{"Phone720x1280", 720, 1280, 320},
                                           PhoneCase{"Phone1080x2400", 1080, 2400, 405},
                                           PhoneCase{"Phone1440x3200", 1440, 3200, 515}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusPanelsTest, ALockedStripOnTheBoardAnswersATap) {
    game_test::AudioLog audio;
    auto picks = [&audio] {
        const std::vector<std::string> all = audio.effects();
        return static_cast<size_t>(std::count(all.begin(), all.end(), "Sounds/Sfx/Strip_Pick.wav"));
    };
    constexpr int kNone = -1;
    constexpr size_t kLast = 7;
    struct Case {
        const char* what;
        int count, unlocked;
        size_t box;     // strip boxes in list order, then the last box
        Point at;       // where on the box, as fractions of its size
        int answers;    // the item the tap answers for, or kNone
    };
    // Near a small box's lower corner, away from its picture; the last box
    // shows above and below the strip's row, which crosses it.
    const Case cases[] = {
        {"won strip", 8, 3, 0, Point(0.2f, 0.2f), kNone},
        {"locked strip in view", 8, 3, 3, Point(0.2f, 0.2f), 3},
        {"another won strip", 8, 3, 1, Point(0.2f, 0.2f), kNone},
        {"another locked strip", 8, 3, 4, Point(0.2f, 0.2f), 4},
        {"locked strip over the last box", 8, 3, 3, Point(0.5f, 0.5f), 3},
        {"last box, its gift", 8, 3, kLast, Point(0.5f, 0.2f), static_cast<int>(kLast)},
        {"last box, its crown", 8, 3, kLast, Point(0.5f, 0.93f), static_cast<int>(kLast)},
        {"last box won", 8, 8, kLast, Point(0.5f, 0.2f), kNone},
        {"last box of a one-day list", 1, 0, 0, Point(0.5f, 0.5f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (BaseItem* item : list()) item->release();
        list().clear();
        fill(c.count, c.unlocked);
        DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
        std::vector<BaseItem*> answered;
        board->onLockedTap = [&answered](BaseItem* item) { answered.push_back(item); };
        Scene* scene = Scene::create();
        scene->addChild(board);
        Director::sharedDirector()->runWithScene(scene);
        step(0.1f);
        const std::vector<Node*> boxNodes = dayBoxesOf(board);
        ASSERT_EQ(boxNodes.size(), list().size());
        Node* box = boxNodes[c.box];
        const Size s = box->getContentSize();
        const Point at = box->convertToWorldSpace(Point(c.at.x * s.width, c.at.y * s.height));
        if (c.box == 3 && c.count == 8) {
            // This strip box stands over the last box's middle.
            const Rect last = boxNodes[kLast]->boundingBox();
            const Point inBoard = backgroundOf(board)->convertToNodeSpace(at);
            ASSERT_TRUE(last.containsPoint(inBoard));
        }
        const size_t sounds = picks();
        tap(at);
        const size_t expected = c.answers == kNone ? 0 : 1;
        ASSERT_EQ(answered.size(), expected);
        EXPECT_EQ(picks(), sounds + expected);
        if (c.answers != kNone) {
            EXPECT_EQ(answered.back(), list()[static_cast<size_t>(c.answers)]);
        }
        Director::sharedDirector()->reset();
    }
}

TEST_F(BonusPanelsTest, TheLastBoxsTargetsLieOutsideTheStripsBoxes) {
    fill(8, 3);
    DailyBonusBoard* board = DailyBonusBoard::create(nullptr, nullptr);
    const std::vector<Node*> boxNodes = dayBoxesOf(board);
    ASSERT_EQ(boxNodes.size(), 8u);
    Sprite* bg = backgroundOf(board);
    auto targetsOf = [bg](Node* box) {
        std::vector<Rect> found;
        for (Node* child : box->getChildren()) {
            if (!dynamic_cast<Menu*>(child)) continue;
            for (Node* item : child->getChildren()) {
                const Rect r = item->boundingBox();
                const Point a = bg->convertToNodeSpace(child->convertToWorldSpace(r.origin));
                const Point b = bg->convertToNodeSpace(child->convertToWorldSpace(Point(r.maxX(), r.maxY())));
                found.emplace_back(a, Size(b.x - a.x, b.y - a.y));
            }
        }
        return found;
    };
    const std::vector<Rect> last = targetsOf(boxNodes.back());
    ASSERT_EQ(last.size(), 2u) << "above and below the row";
    for (size_t i = 3; i + 1 < boxNodes.size(); ++i) {
        for (const Rect& small : targetsOf(boxNodes[i])) {
            for (const Rect& part : last) {
                const float overlap = std::min(small.maxY(), part.maxY()) - std::max(small.minY(), part.minY());
                EXPECT_LE(overlap, 0.01f) << "box " << i;
            }
        }
    }
    // Both parts are inside the box.
    const Rect whole = boxNodes.back()->boundingBox();
    for (const Rect& part : last) {
        EXPECT_GE(part.minY(), whole.minY() - 0.01f);
        EXPECT_LE(part.maxY(), whole.maxY() + 0.01f);
        EXPECT_GT(part.size.height, 0);
    }
}
