#include "app/BaseItem.h"

bool BaseItem::init() { return true; }

std::string BaseItem::getInGameImageName() const { return std::string(); }

std::string BaseItem::getGridImageName() const { return std::string(); }

void BaseItem::setFields(const char* name, const char* categoryName, const char* image, bool isLocked) {
    itemName = name ? name : "";
    category = categoryName ? categoryName : "";
    imageId = image ? image : "";
    locked = isLocked;
}
