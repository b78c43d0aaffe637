// FaceStrip: a wax strip of the face treatment.
#pragma once

#include "app/BaseItem.h"

class FaceStrip : public BaseItem {
public:
    static FaceStrip* create();
    static FaceStrip* create(const char* name, const char* category, const char* imageId, bool locked);

    // "Grid/IngameItems/<category>/<imageId>.png"
    std::string getInGameImageName() const override;
    // "Grid/GridItems/<imageId>.png", shared with the back strip of the same id
    std::string getGridImageName() const override;
};
