// The privacy policy panel: how it drops in and goes back up, the stored
// acceptance, the link to the host's browser, the notice and its sizes, and
// the touches it leaves to what lies beneath.
#include <gtest/gtest.h>

#include <string>

#include "../scenes/ScreenFixture.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "parental/PrivacyPolicySettings.h"
#include "parental/VorloPrivacyPolicyX.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

class PrivacyPolicyTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        SettingsStore& store = SettingsStore::shared();
        store.removeKey(VorloPrivacyPolicyX::kAcceptedKey);
        store.flush();
    }

    // The panel over a running scene, dropped into place; `under` (if any)
    // is added to the scene first, beneath the panel.
    VorloPrivacyPolicyX* openPanel(Node* under = nullptr) {
        scene = Scene::create();
        if (under) scene->addChild(under);
        auto* panel = VorloPrivacyPolicyX::create(scene, nullptr);
        scene->addChild(panel, 80);
        run(scene);
        step(3.1f);
        return panel;
    }

    // The panel background's box in window points.
    static Rect panelBox(VorloPrivacyPolicyX* panel) {
        const Rect box = panel->panelBackground->boundingBox();
        const Point low = panel->convertToWorldSpace(Point(box.minX(), box.minY()));
        return Rect(low, box.size);
    }

    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        for (const auto& call : host.named("openURL")) urls.push_back(call.args.empty() ? "" : call.args[0]);
        return urls;
    }

    Scene* scene = nullptr;
};

// ---------------------------------------------------------------------------
// Coming and going
// ---------------------------------------------------------------------------

TEST_F(PrivacyPolicyTest, DropsInFromAboveAndSettles) {
    scene = Scene::create();
    auto* panel = VorloPrivacyPolicyX::create(nullptr, nullptr);
    scene->addChild(panel, 80);
    run(scene);
    EXPECT_GE(panelBox(panel).minY(), kFrameHeight - 60) << "starts just above the screen";
    step(3.1f);
    EXPECT_NEAR(panel->getPositionY(), 0, 0.5f);
    const Rect box = panelBox(panel);
    EXPECT_NEAR(box.midX(), 0.5f * kFrameWidth, 0.5f);
    EXPECT_NEAR(box.midY(), 0.5f * kFrameHeight, 0.5f);
}

// A phone is narrower than the art's frame: the settled panel is scaled to
// lie inside the window.
TEST_F(PrivacyPolicyTest, OnAPhoneFrameTheSettledPanelFitsTheWindow) {
    const float W = 1080, H = 2400;
    GLView::sharedOpenGLView()->setFrameSize(W, H);
    Director::sharedDirector()->setContentScaleFactor(1024.0f / H);
    scene = Scene::create();
    auto* panel = VorloPrivacyPolicyX::create(nullptr, nullptr);
    scene->addChild(panel, 80);
    run(scene);
    step(3.1f);
    const Rect box = panel->panelBackground->boundingBox();
    const Point low = panel->convertToWorldSpace(Point(box.minX(), box.minY()));
    const Point high = panel->convertToWorldSpace(Point(box.maxX(), box.maxY()));
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, W);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.y, H);
    EXPECT_NEAR(0.5f * (low.x + high.x), 0.5f * W, 0.5f);
}

TEST_F(PrivacyPolicyTest, AcceptStoresTheKeyAndSendsThePanelUpWithoutRemovingIt) {
    VorloPrivacyPolicyX* panel = openPanel();
    EXPECT_FALSE(SettingsStore(SettingsStore::shared().path()).hasKey(VorloPrivacyPolicyX::kAcceptedKey));

    tap(worldPosition(panel->acceptButton));
    // On disk at once: a fresh reader of the file sees it.
    EXPECT_TRUE(SettingsStore(SettingsStore::shared().path()).getBoolForKey(VorloPrivacyPolicyX::kAcceptedKey, false));

    step(1.6f);
    EXPECT_NEAR(panel->getPositionY(), 1.5f * panel->panelBackground->getContentSize().height, 0.5f);
    EXPECT_GT(panelBox(panel).minY(), kFrameHeight) << "out of view";
    EXPECT_EQ(panel->getParent(), scene) << "the owner removes it";
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(PrivacyPolicyTest, EveryAcceptWritesTheKeyAgain) {
    VorloPrivacyPolicyX* panel = openPanel();
    panel->okayBtnCallback(nullptr);
    SettingsStore& store = SettingsStore::shared();
    store.setBoolForKey(VorloPrivacyPolicyX::kAcceptedKey, false);
    store.flush();
    panel->okayBtnCallback(nullptr);
    EXPECT_TRUE(SettingsStore(store.path()).getBoolForKey(VorloPrivacyPolicyX::kAcceptedKey, false));
}

// ---------------------------------------------------------------------------
// The link
// ---------------------------------------------------------------------------

TEST_F(PrivacyPolicyTest, TheLinkOpensThePolicyPageEveryTimeAndLeavesThePanel) {
    VorloPrivacyPolicyX* panel = openPanel();
    const Point settled = panel->getPosition();
    for (int i = 0; i < 3; ++i) {
        tap(worldPosition(panel->policyLink));
        step(0.5f);
    }
    EXPECT_EQ(openedUrls(), std::vector<std::string>(3, PrivacyPolicySettings::kPolicyUrl));
    for (const auto& call : host.named("openURL")) EXPECT_EQ(call.args.size(), 1u);
    EXPECT_EQ(panel->getPosition(), settled);
    EXPECT_FALSE(SettingsStore::shared().hasKey(VorloPrivacyPolicyX::kAcceptedKey));
}

TEST_F(PrivacyPolicyTest, TheLinkAndTheAcceptButtonSitOnThePanelApart) {
    VorloPrivacyPolicyX* panel = openPanel();
    const Rect box = panelBox(panel);
    for (MenuItem* item : {panel->policyLink, panel->acceptButton}) {
        EXPECT_TRUE(box.containsPoint(worldPosition(item)));
    }
    EXPECT_FALSE(panel->policyLink->boundingBox().intersectsRect(panel->acceptButton->boundingBox()));
    auto* text = dynamic_cast<Label*>(static_cast<MenuItemLabel*>(panel->policyLink)->getLabel());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Privacy Policy");
    EXPECT_EQ(text->getColor(), (Color3B{0, 0, 255}));
}

// ---------------------------------------------------------------------------
// The notice
// ---------------------------------------------------------------------------

TEST_F(PrivacyPolicyTest, TheNoticeCarriesTheDeploymentsAddressesAndOpensAtItsFirstLine) {
    VorloPrivacyPolicyX* panel = openPanel();
    const std::string notice = panel->noticeLabel->getString();
    EXPECT_EQ(notice.rfind("PRIVACY POLICY:\nAs a designer of kids games", 0), 0u);
    EXPECT_NE(notice.find(std::string("privacy policy here: ") + PrivacyPolicySettings::kPrintedAddress + ".\n\nADVERTISEMENT:\n"),
              std::string::npos);
    const std::string ending = std::string("comments: ") + PrivacyPolicySettings::kSupportEmail;
    EXPECT_EQ(notice.substr(notice.size() - ending.size()), ending);

    ScrollView* scroll = panel->textScroll;
    EXPECT_EQ(scroll->getDirection(), ScrollViewDirection::Vertical);
    EXPECT_LT(scroll->minContainerOffset().y, 0) << "the content is taller than the view: it scrolls";
    EXPECT_EQ(scroll->getContentOffset(), Point(0, scroll->minContainerOffset().y));
    // The label's top edge is the view's top edge: the first line shows.
    const Rect view = scroll->viewRectInWorld();
    Label* label = panel->noticeLabel;
    const Point top = label->convertToWorldSpace(Point(0, label->getContentSize().height));
    EXPECT_NEAR(top.y, view.maxY(), 0.5f);
    EXPECT_NEAR(top.x, view.minX(), 0.5f);
    ASSERT_FALSE(label->lines().empty());
    EXPECT_EQ(label->lines().front(), "PRIVACY POLICY:");
}

struct SizeCase {
    const char* name;
    float factor;
    float noticeSize;
    float linkSize;
};

class NoticeSizes : public PrivacyPolicyTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NoticeSizes, FollowTheContentScale) {
    Director::sharedDirector()->setContentScaleFactor(GetParam().factor);
    auto* panel = VorloPrivacyPolicyX::create(nullptr, nullptr);
    Director::sharedDirector()->setContentScaleFactor(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->noticeLabel->getFontSize(), GetParam().noticeSize);
    auto* link = dynamic_cast<Label*>(static_cast<MenuItemLabel*>(panel->policyLink)->getLabel());
    ASSERT_NE(link, nullptr);
    EXPECT_NEAR(link->getFontSize(), GetParam().linkSize, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Factors, NoticeSizes,
                         ::testing::Values(SizeCase{"one", 1.0f, 20, 20}, SizeCase{"two", 2.0f, 10, 10},
                                           SizeCase{"one_and_a_half", 1.5f, 13, 13.3333f},
                                           SizeCase{"small_frame", 1024.0f / 600, 11, 11.71875f}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

TEST_F(PrivacyPolicyTest, TouchesOffItsButtonsReachNothingBeneath) {
    int pressed = 0;
    // A button under the panel's header, where the panel has no control.
    MenuItem* beneath = MenuItem::create([&pressed](Ref*) { ++pressed; });
    beneath->setContentSize(Size(60, 60));
    beneath->setPosition(Point(0.5f * kFrameWidth, 0.5f * kFrameHeight + 400));
    VorloPrivacyPolicyX* panel = openPanel(Menu::create(beneath));
    ASSERT_TRUE(panelBox(panel).containsPoint(worldPosition(beneath)));
    EXPECT_TRUE(Director::sharedDirector()->touchDispatcher()->hasDelegate(panel));
    tap(worldPosition(beneath));
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(openedUrls().empty());
    // Once OK has sent it up, the screen beneath is the screen's again.
    panel->okayBtnCallback(nullptr);
    step(1.6f);
    tap(worldPosition(beneath));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
