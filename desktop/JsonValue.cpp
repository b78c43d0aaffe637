#include "desktop/JsonValue.h"

#include <cmath>
#include <cstdio>

namespace silkora::desktop {

JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
    for (auto& [k, v] : members_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(key, std::move(value));
    return *this;
}

JsonValue& JsonValue::merge(const JsonValue& other) {
    for (const auto& [k, v] : other.members_) set(k, v);
    return *this;
}

JsonValue& JsonValue::push(JsonValue value) {
    items_.push_back(std::move(value));
    return *this;
}

std::string JsonValue::toString() const {
    std::string out;
    write(out);
    return out;
}

namespace {

void appendNumber(std::string& out, double n, bool single) {
    if (!std::isfinite(n)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buf[40];
    if (n == std::floor(n) && std::fabs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", n);
        if (std::string(buf) == "-0") std::snprintf(buf, sizeof buf, "0");
    } else {
        std::snprintf(buf, sizeof buf, single ? "%.7g" : "%.15g", n);
    }
    out += buf;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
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

}  // namespace

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (size_t len = utf8Length(s, i)) {
            out.append(s, i, len);
            i += len - 1;
        } else {
            out += "\\ufffd";  // not UTF-8: keep the line parseable
        }
    }
    out += '"';
}

void JsonValue::write(std::string& out) const {
    switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    case Type::Number: appendNumber(out, number_, single_); break;
    case Type::String: appendJsonString(out, string_); break;
    case Type::Array:
        out += '[';
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            items_[i].write(out);
        }
        out += ']';
        break;
    case Type::Object:
        out += '{';
        for (size_t i = 0; i < members_.size(); ++i) {
            if (i) out += ',';
            appendJsonString(out, members_[i].first);
            out += ':';
            members_[i].second.write(out);
        }
        out += '}';
        break;
    }
}

}  // namespace silkora::desktop
