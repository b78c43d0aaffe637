/*
 * Checks who keeps objects alive in the reference-counted containers, and how strings convert to
 * numbers and booleans. Probe objects count themselves, so a test sees at once whether adding,
 * replacing, copying or removing left the right number alive. After each test the fixture drains
 * the autorelease pool and expects no probe to remain.
 */
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

using namespace loom;

namespace {

// Counts live instances so that leaks and early frees show.
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
int Probe::alive = 0;

class ContainersTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Containers from create() stay in the pool and still hold their probes, so the count is
        // meaningful only after the drain.
        AutoreleasePool::current().drain();
        EXPECT_EQ(Probe::alive, 0);
    }
};

}  // namespace

TEST_F(ContainersTest, ArrayHoldsItsObjectsUntilRemoved) {
    Array* a = Array::create();
    // Keeps the array beyond the pool's own reference; the release at the end matches it.
    a->retain();
    auto* p = new Probe();
    a->addObject(p);
    p->release();  // only the array holds it now
    // A null object is ignored, so the count stays at 1.
    a->addObject(nullptr);
    EXPECT_EQ(a->count(), 1u);
    EXPECT_EQ(a->objectAtIndex(0), p);
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    EXPECT_EQ(a->indexOfObject(p), 0u);
    // The new probe's first reference has no variable of its own. The next line fetches the probe
    // back from index 0 to drop it, which leaves the array as sole owner.
    a->insertObject(new Probe(), 0);
    a->objectAtIndex(0)->release();
    EXPECT_EQ(a->indexOfObject(p), 1u);
    a->removeObject(p);
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(a->indexOfObject(p), Array::npos);
    a->release();
}

TEST_F(ContainersTest, ArrayCopyRetainsTheSameObjects) {
    Array* a = Array::create();
    auto* p = new Probe();
    a->addObject(p);
    p->release();
    // The copy comes with a reference owned by the caller, so it survives the drain and needs its
    // own release.
    auto* copy = static_cast<Array*>(a->copyWithZone(nullptr));
    AutoreleasePool::current().drain();  // the original goes
    ASSERT_EQ(copy->count(), 1u);
    EXPECT_EQ(copy->objectAtIndex(0), p);
    copy->release();
}

TEST_F(ContainersTest, DictionaryReplacesAndReleasesByKey) {
    Dictionary* d = Dictionary::create();
    d->retain();
    auto* first = new Probe();
    auto* second = new Probe();
    d->setObject(first, "k");
    first->release();
    // Replacing "k" has to release the first probe, which nothing else holds by now, so one
    // remains alive.
    d->setObject(second, "k");
    second->release();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(d->objectForKey("k"), second);
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
    d->setObject(String::create("v"), "a");
    // "k" was set first yet comes second, so keys are not listed in insertion order.
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a", "k"}));
    d->removeObjectForKey("k");
    EXPECT_EQ(Probe::alive, 0);
    d->release();
}

TEST_F(ContainersTest, StringValues) {
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
    };
    // Numbers are read up to the first character that does not fit, so "3.5x" gives 3 and 3.5.
    // Empty text, "0" and "false" count as false.
    const Case cases[] = {{"42", 42, 42, true}, {"3.5x", 3, 3.5f, true}, {"", 0, 0, false},
                          {"0", 0, 0, false}, {"false", 0, 0, false}, {"-7", -7, -7, true}};
    for (const Case& c : cases) {
        String* s = String::create(c.text);
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), c.f) << c.text;
        EXPECT_EQ(s->boolValue(), c.b) << c.text;
    }
    EXPECT_EQ(String::createWithFormat("%s_%d", "strip", 3)->getString(), "strip_3");
}
