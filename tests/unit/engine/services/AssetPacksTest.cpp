#include "tests/unit/engine/director/EngineFixture.h"

#include "engine/scene/Layer.h"
#include "engine/services/AssetPacks.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

// Packs that arrive when the test says so; it records the waits it is told.
class FakeSource : public AssetPacks::Source {
public:
    FakeSource(std::set<std::string>* arrived, std::vector<std::string>* waits) : arrived_(arrived), waits_(waits) {}
    bool arrived(const std::string& folder) override { return arrived_->count(folder) > 0; }
    void waitFor(const std::string& folder, bool waiting) override {
        waits_->push_back((waiting ? "wait " : "done ") + folder);
    }

private:
    std::set<std::string>* arrived_;
    std::vector<std::string>* waits_;
};

class AssetPacksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director->runWithScene(Layer::create());
    }
    void TearDown() override {
        packs.setSource(nullptr);
        EngineTest::TearDown();
    }
    void useSource() { packs.setSource(std::make_unique<FakeSource>(&arrived, &waits)); }
    std::function<void()> note(const std::string& what) {
        return [this, what] { ran.push_back(what); };
    }

    AssetPacks& packs = AssetPacks::shared();
    std::set<std::string> arrived;
    std::vector<std::string> waits;
    std::vector<std::string> ran;
};

TEST_F(AssetPacksTest, WhatIsThereRunsAtOnce) {
    struct Case {
        const char* what;
        bool withSource;
        const char* folder;
    };
    for (const Case c : {Case{"no source: every file is there", false, "3_ArmsScene"},
                         Case{"no folder asked for", true, ""}, Case{"the pack has arrived", true, "0_HUD"}}) {
        ran.clear();
        if (c.withSource) {
            useSource();
            arrived = {"0_HUD"};
        } else {
            packs.setSource(nullptr);
        }
        EXPECT_TRUE(packs.whenReady(c.folder, note("built"))) << c.what;
        EXPECT_EQ(ran, std::vector<std::string>{"built"}) << c.what;
        EXPECT_FALSE(packs.waiting()) << c.what;
    }
    EXPECT_TRUE(waits.empty());
}

TEST_F(AssetPacksTest, AMissingFolderIsWaitedForAndTheRequestRunsWhenItArrives) {
    useSource();
    EXPECT_TRUE(packs.whenReady("3_ArmsScene", note("arms")));
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(packs.waiting());
    EXPECT_EQ(packs.waitingFor(), "3_ArmsScene");
    // While it waits, another tap asks for nothing more.
    EXPECT_FALSE(packs.whenReady("4_LegsScene", note("legs")));
    EXPECT_FALSE(packs.whenReady("", note("home")));
    packs.update();
    frames(3);
    packs.update();
    EXPECT_TRUE(ran.empty());
    arrived.insert("3_ArmsScene");
    packs.update();
    EXPECT_EQ(ran, std::vector<std::string>{"arms"});
    EXPECT_FALSE(packs.waiting());
    packs.update();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(waits, (std::vector<std::string>{"wait 3_ArmsScene", "done 3_ArmsScene"}));
    // The next request is taken again.
    arrived.insert("4_LegsScene");
    EXPECT_TRUE(packs.whenReady("4_LegsScene", note("legs")));
    EXPECT_EQ(ran, (std::vector<std::string>{"arms", "legs"}));
}

TEST_F(AssetPacksTest, ARequestWhoseSceneHasGoneIsDropped) {
    struct Case {
        const char* what;
        bool replaceScene;
        bool replaceSource;
    };
    for (const Case c : {Case{"another scene runs (the home button)", true, false},
                         Case{"the source is replaced", false, true}}) {
        useSource();
        ran.clear();
        waits.clear();
        arrived.clear();
        ASSERT_TRUE(packs.whenReady("7_BathroomScene", note("bath"))) << c.what;
        if (c.replaceScene) {
            director->replaceScene(Layer::create());
            frames(1);
        }
        if (c.replaceSource) useSource();
        arrived.insert("7_BathroomScene");
        packs.update();
        EXPECT_TRUE(ran.empty()) << c.what;
        EXPECT_FALSE(packs.waiting()) << c.what;
        EXPECT_EQ(waits, (std::vector<std::string>{"wait 7_BathroomScene", "done 7_BathroomScene"})) << c.what;
    }
}

}  // namespace
