#include "app/BackStrip.h"

BackStrip* BackStrip::create() {
    BackStrip* item = new BackStrip();
    return loom::finishCreate(item, item->init());
}

BackStrip* BackStrip::create(const char* name, const char* category, const char* imageId, bool locked) {
    BackStrip* item = create();
    if (item) item->setFields(name, category, imageId, locked);
    return item;
}

std::string BackStrip::getInGameImageName() const {
    return "Grid/IngameItems/" + category + "/" + imageId + ".png";
}

std::string BackStrip::getGridImageName() const { return "Grid/GridItems/" + imageId + ".png"; }
