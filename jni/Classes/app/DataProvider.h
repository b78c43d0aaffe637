// DataProvider: the game's fixed data. Every call builds new objects, so
// fetching a point set again is how a step starts with no point flagged.
#pragma once

#include <vector>

#include "app/BackStrip.h"
#include "app/FaceStrip.h"
#include "app/PointSet.h"

class DataProvider {
public:
    // Strip catalogues, six items each, the first two unlocked. The items are
    // autoreleased: keep (retain) the ones you hold.
    static std::vector<BackStrip*> getBackStripData();
    static std::vector<FaceStrip*> getFrontStripData();

    // Target point sets, autoreleased, every flag false.
    static PointSet* getArmsSceneCollisionPoints();     // 25 points
    static PointSet* getLegsSceneCollisionPoints();     // 49 points
    static PointSet* getBackSceneCollisionPoints();     // 21 points
    static PointSet* getFaceMustacheCollisionPoints();  // 15 points
};
