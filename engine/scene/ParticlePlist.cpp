#include "engine/scene/ParticlePlist.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace loom {

bool ParticlePlist::loadFile(const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file(path.c_str());
    if (!r) {
        error_ = path + ": " + r.description();
        return false;
    }
    return parse(&doc);
}

bool ParticlePlist::loadString(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_string(xml.c_str());
    if (!r) {
        error_ = r.description();
        return false;
    }
    return parse(&doc);
}

bool ParticlePlist::parse(const void* d) {
    const auto& doc = *static_cast<const pugi::xml_document*>(d);
    values_.clear();
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        error_ = "no <dict> in the property list";
        return false;
    }
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (!v) break;
        const char* type = v.name();
        if (std::strcmp(type, "true") == 0)
            values_[k.text().get()] = "1";
        else if (std::strcmp(type, "false") == 0)
            values_[k.text().get()] = "0";
        else
            values_[k.text().get()] = v.text().get();
    }
    error_.clear();
    return true;
}

float ParticlePlist::number(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

int ParticlePlist::integer(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : static_cast<int>(v);
}

std::string ParticlePlist::text(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace loom
