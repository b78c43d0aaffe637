#include "engine/base/Dictionary.h"

namespace loom {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = objects_.find(key);
    return it == objects_.end() ? nullptr : it->second;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    auto it = objects_.find(key);
    if (it == objects_.end()) {
        objects_.emplace(key, object);
        return;
    }
    Ref* old = it->second;
    it->second = object;
    old->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = objects_.find(key);
    if (it == objects_.end()) return;
    Ref* old = it->second;
    objects_.erase(it);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    old.swap(objects_);
    for (auto& kv : old) kv.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(objects_.size());
    for (auto& kv : objects_) keys.push_back(kv.first);
    return keys;
}

Ref* Dictionary::copyWithZone(void*) {
    auto* d = new Dictionary();
    for (auto& kv : objects_) d->setObject(kv.second, kv.first);
    return d;
}

}  // namespace loom
