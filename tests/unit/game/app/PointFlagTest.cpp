/*
 * Checks that copying, comparing and assigning a reference-counted point act on its two
 * coordinates and its flag, while the reference count stays with each object. Points from create()
 * are left to the autorelease pool, a copy from copyWithZone() belongs to the caller, and points
 * on the stack start with a count of one.
 */
#include <gtest/gtest.h>

#include "app/PointFlag.h"
#include "engine/base/AutoreleasePool.h"

namespace {

TEST(PointFlag, CreateCopyAndCompare) {
    PointFlag* zero = PointFlag::create();
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x, 0.0f);
    EXPECT_EQ(zero->y, 0.0f);
    EXPECT_FALSE(zero->flag);

    PointFlag* p = PointFlag::create(0.25f, 0.75f, false);
    auto* copy = static_cast<PointFlag*>(p->copyWithZone(nullptr));
    EXPECT_NE(copy, p);
    EXPECT_TRUE(copy->equals(*p));
    EXPECT_EQ(copy->referenceCount(), 1u);  // the caller's, not the pool's
    loom::AutoreleasePool::current().drain();
    EXPECT_FALSE(loom::AutoreleasePool::current().contains(copy));
    copy->release();
}

TEST(PointFlag, EqualityLooksAtEveryField) {
    struct Case {
        PointFlag a, b;
        bool equal;
    };
    // 0.50001f and 0.49999f are many float steps away from 0.5f, so a comparison with a coarse
    // tolerance would fail these rows.
    const Case cases[] = {
        {{0.5f, 0.5f, false}, {0.5f, 0.5f, false}, true},
        {{0.5f, 0.5f, false}, {0.5f, 0.5f, true}, false},
        {{0.5f, 0.5f, true}, {0.5f, 0.50001f, true}, false},
        {{0.5f, 0.5f, true}, {0.49999f, 0.5f, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a.equals(c.b), c.equal);
}

TEST(PointFlag, AssignmentCopiesFieldsNotReferences) {
    PointFlag a(0.1f, 0.2f, true);
    PointFlag b;
    b.retain();
    b = a;
    EXPECT_TRUE(b.equals(a));
    // b counts 1 when built and 2 after retain(); taking over a's count of 1 would lose that
    // reference.
    EXPECT_EQ(b.referenceCount(), 2u);
    b.release();
    PointFlag c(a);
    EXPECT_EQ(c.referenceCount(), 1u);
    c.setPoint(0.3f, 0.4f, false);
    EXPECT_FALSE(c.equals(a));
}

}  // namespace
