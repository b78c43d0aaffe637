#include "desktop/JsonValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace silkora::desktop {
namespace {

json_t* number(double n) {
    if (!std::isfinite(n)) return json_null();  // JSON has no NaN or infinity
    if (n == std::floor(n) && std::fabs(n) < 1e15) return json_integer(static_cast<json_int_t>(n));
    return json_real(n);
}

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF4) len = 4;
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return len;
}

json_t* text(const std::string& s) {
    if (json_t* valid = json_stringn(s.data(), s.size())) return valid;
    // jansson takes only UTF-8: what the game hands over may not be.
    std::string clean;
    for (size_t i = 0; i < s.size();) {
        const size_t len = utf8Length(s, i);
        if (len) {
            clean.append(s, i, len);
            i += len;
        } else {
            clean += "\xef\xbf\xbd";
            ++i;
        }
    }
    json_t* cleaned = json_stringn(clean.data(), clean.size());
    return cleaned ? cleaned : json_string("\xef\xbf\xbd");
}

}  // namespace

JsonValue::JsonValue() : json_(json_null()) {}
JsonValue::JsonValue(std::nullptr_t) : json_(json_null()) {}
JsonValue::JsonValue(bool b) : json_(json_boolean(b)) {}
JsonValue::JsonValue(int n) : json_(json_integer(n)) {}
JsonValue::JsonValue(long n) : json_(json_integer(n)) {}
JsonValue::JsonValue(long long n) : json_(json_integer(n)) {}
JsonValue::JsonValue(double n) : json_(number(n)) {}
// A float prints at its own precision (0.1f as 0.1, not 0.100000001490116).
JsonValue::JsonValue(float n) : json_(nullptr) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(n));
    json_ = number(std::isfinite(n) ? std::strtod(buf, nullptr) : static_cast<double>(n));
}
JsonValue::JsonValue(const char* s) : json_(s ? text(s) : json_null()) {}
JsonValue::JsonValue(const std::string& s) : json_(text(s)) {}

JsonValue::~JsonValue() { json_decref(json_); }
// A copy is deep: members set on it later must not show in the original.
JsonValue::JsonValue(const JsonValue& other) : json_(json_deep_copy(other.json_)) {}
JsonValue::JsonValue(JsonValue&& other) noexcept : json_(std::exchange(other.json_, json_null())) {}
JsonValue& JsonValue::operator=(JsonValue other) noexcept {
    std::swap(json_, other.json_);
    return *this;
}

JsonValue JsonValue::array() { return JsonValue(json_array()); }
JsonValue JsonValue::object() { return JsonValue(json_object()); }

JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
    json_object_setn(json_, key.data(), key.size(), value.json_);
    return *this;
}

JsonValue& JsonValue::merge(const JsonValue& other) {
    json_object_update(json_, other.json_);
    return *this;
}

JsonValue& JsonValue::push(JsonValue value) {
    json_array_append(json_, value.json_);
    return *this;
}

std::string JsonValue::toString() const {
    // 15 digits print 1/60 as 0.0166666666666667 and keep whole seconds short.
    char* out = json_dumps(json_, JSON_COMPACT | JSON_ENCODE_ANY | JSON_REAL_PRECISION(15));
    if (!out) return "null";
    std::string s(out);
    std::free(out);
    return s;
}

}  // namespace silkora::desktop
