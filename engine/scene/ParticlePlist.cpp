#include "engine/scene/ParticlePlist.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace loom {

bool ParticlePlist::loadFile(const std::string& path) {
    source_ = path;
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file(path.c_str());
    if (!r) {
        error_ = path + ": " + r.description();
        return false;
    }
    return parse(&doc);
}

bool ParticlePlist::loadString(const std::string& xml) {
    source_ = "property list";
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

bool ParticlePlist::finite(const std::string& key, double& out) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return false;
    const char* text = it->second.c_str();
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v)) {
        log("%s: %s is not a usable number (%.40s), using the default", source_.c_str(), key.c_str(), text);
        return false;
    }
    out = v;
    return true;
}

double ParticlePlist::clamped(const std::string& key, double v, double lo, double hi) const {
    if (v >= lo && v <= hi) return v;
    const double to = v < lo ? lo : hi;
    log("%s: %s %g is out of range, using %g", source_.c_str(), key.c_str(), v, to);
    return to;
}

float ParticlePlist::number(const std::string& key, float fallback, float lo, float hi) const {
    double v = 0;
    if (!finite(key, v)) return fallback;
    return static_cast<float>(clamped(key, v, lo, hi));
}

int ParticlePlist::integer(const std::string& key, int fallback, int lo, int hi) const {
    double v = 0;
    if (!finite(key, v)) return fallback;
    // Clamped first, so the conversion always has an int to land on.
    return static_cast<int>(clamped(key, v, lo, hi));
}

std::string ParticlePlist::text(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace loom
