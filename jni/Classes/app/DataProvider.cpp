#include "app/DataProvider.h"

#include <cstddef>

// ============================================================================
// Level data: target points in reference pixels of the 768 x 1024 portrait
// picture, origin bottom left. They become fractions of the background when
// a set is built.
// ============================================================================

namespace {

struct ReferencePoint {
    float px;
    float py;
};

constexpr float kReferenceWidth = 768.0f;
constexpr float kReferenceHeight = 1024.0f;

const ReferencePoint kArmsPoints[] = {
    {431.5f, 574.5f}, {477.5f, 334.5f}, {416.5f, 148.5f}, {311.5f, 246.5f}, {249.5f, 416.5f},
    {349.5f, 67.5f},  {486.5f, 131.5f}, {244.5f, 83.5f},  {305.5f, 326.5f}, {342.5f, 167.5f},
    {468.5f, 389.5f}, {421.5f, 249.5f}, {469.5f, 220.5f}, {457.5f, 459.5f}, {474.5f, 501.5f},
    {414.5f, 528.5f}, {505.5f, 421.5f}, {457.5f, 274.5f}, {442.5f, 200.5f}, {363.5f, 224.5f},
    {288.5f, 51.5f},  {442.5f, 96.5f},  {397.5f, 87.5f},  {452.5f, 155.5f}, {267.5f, 335.5f},
};

const ReferencePoint kLegsPoints[] = {
    {265.5f, 204.5f}, {263.5f, 250.5f}, {262.5f, 296.5f}, {262.5f, 342.5f}, {262.5f, 388.5f},
    {262.5f, 434.5f}, {240.5f, 480.5f}, {287.5f, 480.5f}, {292.5f, 526.5f}, {235.5f, 526.5f},
    {229.5f, 572.5f}, {297.5f, 572.5f}, {395.5f, 204.5f}, {397.5f, 250.5f}, {397.5f, 296.5f},
    {398.5f, 342.5f}, {398.5f, 388.5f}, {397.5f, 434.5f}, {421.5f, 480.5f}, {374.5f, 480.5f},
    {369.5f, 526.5f}, {426.5f, 526.5f}, {432.5f, 572.5f}, {363.5f, 572.5f},
};

const ReferencePoint kBackPoints[] = {
    {274.5f, 611.5f}, {257.5f, 535.5f}, {280.5f, 264.5f}, {378.5f, 258.5f}, {461.5f, 290.5f},
    {463.5f, 362.5f}, {482.5f, 454.5f}, {498.5f, 551.5f}, {360.5f, 600.5f}, {453.5f, 593.5f},
    {274.5f, 328.5f}, {271.5f, 396.5f}, {268.5f, 471.5f}, {317.5f, 544.5f}, {416.5f, 311.5f},
    {325.5f, 327.5f}, {361.5f, 391.5f}, {424.5f, 412.5f}, {346.5f, 467.5f}, {448.5f, 516.5f},
    {397.5f, 550.5f},
};

// Points 1-11 trace the moustache's lower curve left to right; 12-15 lie on
// its upper edge.
const ReferencePoint kMustachePoints[] = {
    {269, 494}, {286, 464}, {313, 456}, {330, 430}, {366, 413},
    {397, 405}, {425, 430}, {451, 438}, {468, 464}, {496, 477},
    {513, 502}, {442, 502}, {414, 502}, {339, 502}, {375, 502},
};

template <std::size_t N>
PointSet* buildSet(const ReferencePoint (&table)[N]) {
    PointSet* set = PointSet::create();
    for (const ReferencePoint& p : table) {
        // Single-precision division of exact values: the nearest float to the quotient.
        set->addPoint(PointFlag::create(p.px / kReferenceWidth, p.py / kReferenceHeight, false));
    }
    return set;
}

struct StripRow {
    const char* imageId;
    bool locked;
};

const StripRow kStripRows[] = {
    {"1", false}, {"2", false}, {"3", true}, {"4", true}, {"5", true}, {"6", true},
};

template <typename Strip>
std::vector<Strip*> buildStrips(const char* category) {
    std::vector<Strip*> strips;
    for (const StripRow& row : kStripRows) {
        std::string name = std::string(category) + "_" + row.imageId;
        strips.push_back(Strip::create(name.c_str(), category, row.imageId, row.locked));
    }
    return strips;
}

}  // namespace

// ============================================================================
// Catalogues
// ============================================================================

std::vector<BackStrip*> DataProvider::getBackStripData() { return buildStrips<BackStrip>("BackStrip"); }

std::vector<FaceStrip*> DataProvider::getFrontStripData() { return buildStrips<FaceStrip>("FaceStrip"); }

// ============================================================================
// Point sets
// ============================================================================

PointSet* DataProvider::getArmsSceneCollisionPoints() { return buildSet(kArmsPoints); }

PointSet* DataProvider::getLegsSceneCollisionPoints() { return buildSet(kLegsPoints); }

PointSet* DataProvider::getBackSceneCollisionPoints() { return buildSet(kBackPoints); }

PointSet* DataProvider::getFaceMustacheCollisionPoints() { return buildSet(kMustachePoints); }
