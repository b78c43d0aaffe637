/*
 * Checks the two strip catalogues against one naming scheme, in which a strip's position gives its
 * id, and the id and category give its name and picture paths. It also covers strips created with
 * no arguments or with null texts. The strips are used while the autorelease pool still holds
 * them, and each test drains the pool last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataProvider.h"
#include "engine/base/AutoreleasePool.h"

namespace {

template <typename Strip>
void expectCatalogue(const std::vector<Strip*>& strips, const std::string& category) {
    // A failed ASSERT leaves only this helper, so the caller goes on to the next catalogue.
    ASSERT_EQ(strips.size(), 6u);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        SCOPED_TRACE(category + " " + id);
        EXPECT_EQ(strips[i]->itemName, category + "_" + id);
        EXPECT_EQ(strips[i]->category, category);
        EXPECT_EQ(strips[i]->imageId, id);
        // Index 2 is id 3: strips 1 and 2 are open, 3 to 6 are locked.
        EXPECT_EQ(strips[i]->locked, i >= 2);
        EXPECT_EQ(strips[i]->getGridImageName(), "Grid/GridItems/" + id + ".png");
        EXPECT_EQ(strips[i]->getInGameImageName(), "Grid/IngameItems/" + category + "/" + id + ".png");
    }
}

TEST(StripCatalogue, BackAndFaceStrips) {
    expectCatalogue(DataProvider::getBackStripData(), "BackStrip");
    expectCatalogue(DataProvider::getFrontStripData(), "FaceStrip");
    loom::AutoreleasePool::current().drain();
}

TEST(StripCatalogue, SameIdSharesThePickerPictureButNotTheInGameOne) {
    // The returned vector is a temporary, but the strip it pointed to stays valid until the drain
    // at the end.
    BaseItem* back = DataProvider::getBackStripData()[2];
    BaseItem* face = DataProvider::getFrontStripData()[2];
    EXPECT_EQ(back->getGridImageName(), face->getGridImageName());
    EXPECT_NE(back->getInGameImageName(), face->getInGameImageName());
    EXPECT_EQ(face->getInGameImageName(), "Grid/IngameItems/FaceStrip/3.png");
    loom::AutoreleasePool::current().drain();
}

TEST(StripCatalogue, EmptyItemsAndNullTexts) {
    BackStrip* empty = BackStrip::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->itemName, "");
    EXPECT_FALSE(empty->locked);
    FaceStrip* strip = FaceStrip::create(nullptr, "FaceStrip", nullptr, true);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->itemName, "");
    EXPECT_TRUE(strip->locked);
    loom::AutoreleasePool::current().drain();
}

}  // namespace
