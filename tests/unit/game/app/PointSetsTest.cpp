// The target point sets: sizes, order, the float rounding of the stored
// fractions, and the rules derived from the point counts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/DataProvider.h"
#include "engine/base/AutoreleasePool.h"

namespace {

struct SetCase {
    const char* name;
    std::function<PointSet*()> fetch;
    int count;
    double firstPx, firstPy;
    double lastPx, lastPy;
    int required;      // flagged points needed to finish a step
    int wholeStep;     // whole-number progress per point (the back scene counts in reals)
};

const SetCase kSets[] = {
    {"arms", &DataProvider::getArmsSceneCollisionPoints, 25, 431.5, 574.5, 267.5, 335.5, 22, 4},
    {"legs", &DataProvider::getLegsSceneCollisionPoints, 24, 265.5, 204.5, 363.5, 572.5, 21, 4},
    {"back", &DataProvider::getBackSceneCollisionPoints, 21, 274.5, 611.5, 397.5, 550.5, 18, 4},
    {"moustache", &DataProvider::getFaceMustacheCollisionPoints, 15, 269, 494, 375, 502, 13, 6},
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// True when f is the float nearest to q (no neighbouring float is closer).
bool isNearestFloat(float f, long double q) {
    long double d = std::fabs(static_cast<long double>(f) - q);
    long double up = std::fabs(static_cast<long double>(std::nextafter(f, 2.0f)) - q);
    long double down = std::fabs(static_cast<long double>(std::nextafter(f, -1.0f)) - q);
    return d <= up && d <= down;
}

class PointSets : public ::testing::TestWithParam<SetCase> {
protected:
    void TearDown() override { loom::AutoreleasePool::current().drain(); }
};

TEST_P(PointSets, CountEndsAndRequiredPoints) {
    const SetCase& c = GetParam();
    PointSet* set = c.fetch();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), c.count);
    EXPECT_EQ(set->requiredCount(), c.required);
    EXPECT_EQ(100 / set->count(), c.wholeStep);

    PointFlag* first = set->at(0);
    PointFlag* last = set->at(c.count - 1);
    EXPECT_FLOAT_EQ(first->x * 768.0f, static_cast<float>(c.firstPx));
    EXPECT_FLOAT_EQ(first->y * 1024.0f, static_cast<float>(c.firstPy));
    EXPECT_FLOAT_EQ(last->x * 768.0f, static_cast<float>(c.lastPx));
    EXPECT_FLOAT_EQ(last->y * 1024.0f, static_cast<float>(c.lastPy));
    EXPECT_EQ(set->at(c.count), nullptr);
    EXPECT_EQ(set->at(-1), nullptr);
}

TEST_P(PointSets, EveryValueIsTheNearestFloatOfAGridCoordinate) {
    const SetCase& c = GetParam();
    PointSet* set = c.fetch();
    for (PointFlag* p : *set) {
        EXPECT_FALSE(p->flag);
        EXPECT_GT(p->x, 0.0f);
        EXPECT_LT(p->x, 1.0f);
        EXPECT_GT(p->y, 0.0f);
        EXPECT_LT(p->y, 1.0f);
        // Recover the reference coordinate (a multiple of 0.5) and check the
        // stored value is the float nearest to it divided by the grid size.
        long double px = std::round(static_cast<long double>(p->x) * 768.0L * 2.0L) / 2.0L;
        long double py = std::round(static_cast<long double>(p->y) * 1024.0L * 2.0L) / 2.0L;
        EXPECT_TRUE(isNearestFloat(p->x, px / 768.0L)) << c.name << " x " << static_cast<double>(px);
        EXPECT_TRUE(isNearestFloat(p->y, py / 1024.0L)) << c.name << " y " << static_cast<double>(py);
    }
}

TEST_P(PointSets, EachFetchIsANewSetOfNewPoints) {
    const SetCase& c = GetParam();
    PointSet* a = c.fetch();
    PointSet* b = c.fetch();
    ASSERT_NE(a, b);
    for (int i = 0; i < c.count; ++i) {
        ASSERT_NE(a->at(i), b->at(i));
        EXPECT_TRUE(a->at(i)->equals(*b->at(i)));
    }
    a->at(0)->flag = true;
    EXPECT_FALSE(b->at(0)->flag);
    EXPECT_EQ(a->flaggedCount(), 1);
    EXPECT_EQ(b->flaggedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(DataProvider, PointSets, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointSetsData, MoustacheShape) {
    PointSet* set = DataProvider::getFaceMustacheCollisionPoints();
    // The lower curve dips to its lowest at point 6; points 12-15 share one line.
    float lowest = 1.0f;
    int lowestIndex = -1;
    for (int i = 0; i < 11; ++i) {
        if (set->at(i)->y < lowest) {
            lowest = set->at(i)->y;
            lowestIndex = i;
        }
    }
    EXPECT_EQ(lowestIndex, 5);
    EXPECT_FLOAT_EQ(lowest * 1024.0f, 405.0f);
    for (int i = 11; i < 15; ++i) EXPECT_EQ(set->at(i)->y, set->at(10)->y);
    loom::AutoreleasePool::current().drain();
}

TEST(PointSetsData, PointsScaleWithTheBackground) {
    PointSet* set = DataProvider::getArmsSceneCollisionPoints();
    PointFlag* p = set->at(0);
    EXPECT_FLOAT_EQ(p->x * 768.0f, 431.5f);
    EXPECT_FLOAT_EQ(p->y * 1024.0f, 574.5f);
    EXPECT_FLOAT_EQ(p->x * 1536.0f, 863.0f);
    EXPECT_FLOAT_EQ(p->y * 2048.0f, 1149.0f);
    loom::AutoreleasePool::current().drain();
}

TEST(PointSetsData, SetHoldsItsPointsUntilReleased) {
    PointSet* set = DataProvider::getBackSceneCollisionPoints();
    set->retain();
    PointFlag* p = set->at(3);
    p->retain();
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(p->referenceCount(), 2u);  // the set's and ours
    set->release();
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
}

}  // namespace
