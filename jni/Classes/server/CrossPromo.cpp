#include "server/CrossPromo.h"

CrossPromo* CrossPromo::create(int priority, const char* name, const char* imageUrl,
                               const char* localImagePath, const char* marketUrl,
                               const char* gameImplementationKey, const char* packageName) {
    CrossPromo* promo = new CrossPromo();
    return loom::finishCreate(promo, promo->init(priority, name, imageUrl, localImagePath, marketUrl, gameImplementationKey,
                     packageName));
}

bool CrossPromo::init(int priority, const char* name, const char* imageUrl,
                      const char* localImagePath, const char* marketUrl,
                      const char* gameImplementationKey, const char* packageName) {
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    this->priority = priority;
    this->name = text(name);
    this->imageUrl = text(imageUrl);
    this->localImagePath = text(localImagePath);
    this->marketUrl = text(marketUrl);
    this->gameImplementationKey = text(gameImplementationKey);
    this->packageName = text(packageName);
    return true;
}
