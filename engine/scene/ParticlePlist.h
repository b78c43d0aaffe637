// ParticlePlist: the top-level dictionary of an XML property list, as the
// particle designer tools write them (<plist><dict><key>..</key><real>..).
// Values keep their text; numbers and booleans are read on demand, with a
// range: text that is no number or not finite gives the fallback, a number
// outside the range is clamped to it, and either is logged with the key.
#pragma once

#include <map>
#include <string>

namespace loom {

class ParticlePlist {
public:
    // Without a range of its own a number is still kept well inside float
    // and int, so sums and products of a few of them stay finite.
    static constexpr float kLargest = 1e9f;
    static constexpr int kLargestInteger = 1000000000;

    bool loadFile(const std::string& path);
    bool loadString(const std::string& xml);
    const std::string& lastError() const { return error_; }

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    float number(const std::string& key, float fallback = 0, float lo = -kLargest, float hi = kLargest) const;
    int integer(const std::string& key, int fallback = 0, int lo = -kLargestInteger, int hi = kLargestInteger) const;
    std::string text(const std::string& key) const;
    size_t size() const { return values_.size(); }

private:
    bool parse(const void* doc);
    // The value as a finite double, or false (logged) when there is none.
    bool finite(const std::string& key, double& out) const;
    double clamped(const std::string& key, double v, double lo, double hi) const;
    std::map<std::string, std::string> values_;
    std::string error_;
    std::string source_;
};

}  // namespace loom
