// Dictionary: Ref objects by string key, each retained while it is held.
#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace loom {

class Dictionary : public Ref {
public:
    static Dictionary* create();
    ~Dictionary() override;

    std::size_t count() const { return objects_.size(); }
    // nullptr when the key is absent.
    Ref* objectForKey(const std::string& key) const;
    // Replaces (and releases) any object stored under the key; null removes it.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;  // sorted

    Ref* copyWithZone(void* zone) override;

private:
    Dictionary() = default;
    std::map<std::string, Ref*> objects_;
};

}  // namespace loom
