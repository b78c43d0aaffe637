// CrossPromo: one promoted game of the maker, as the configuration server
// lists it (or as the built-in list describes it).
//
//     CrossPromo* game = CrossPromo::create(1, "Pony Salon", "https://.../icon.png",
//                                           writable + "Pony Salon.png",
//                                           "market://details?id=com.example.pony",
//                                           "", "com.example.pony");
//
// The record owns copies of its strings; a null argument reads as empty.
// localImagePath is where the downloaded icon is (or will be) stored.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class CrossPromo : public loom::Ref {
public:
    static CrossPromo* create(int priority, const char* name, const char* imageUrl,
                              const char* localImagePath, const char* marketUrl,
                              const char* gameImplementationKey, const char* packageName);

    int priority = 0;  // lower is shown first
    std::string name;
    std::string imageUrl;
    std::string localImagePath;
    std::string marketUrl;
    std::string gameImplementationKey;
    std::string packageName;

protected:
    CrossPromo() = default;
    bool init(int priority, const char* name, const char* imageUrl, const char* localImagePath,
              const char* marketUrl, const char* gameImplementationKey, const char* packageName);
};
