// BackStrip: a wax strip of the back treatment.
#pragma once

#include "app/BaseItem.h"

class BackStrip : public BaseItem {
public:
    static BackStrip* create();
    static BackStrip* create(const char* name, const char* category, const char* imageId, bool locked);

    // "Grid/IngameItems/<category>/<imageId>.png"
    std::string getInGameImageName() const override;
    // "Grid/GridItems/<imageId>.png", shared with the face strip of the same id
    std::string getGridImageName() const override;
};
