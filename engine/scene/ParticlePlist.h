// ParticlePlist: the top-level dictionary of an XML property list, as the
// particle designer tools write them (<plist><dict><key>..</key><real>..).
// Values keep their text; numbers and booleans are read on demand.
#pragma once

#include <map>
#include <string>

namespace loom {

class ParticlePlist {
public:
    bool loadFile(const std::string& path);
    bool loadString(const std::string& xml);
    const std::string& lastError() const { return error_; }

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    float number(const std::string& key, float fallback = 0) const;
    int integer(const std::string& key, int fallback = 0) const;
    std::string text(const std::string& key) const;
    size_t size() const { return values_.size(); }

private:
    bool parse(const void* doc);
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace loom
