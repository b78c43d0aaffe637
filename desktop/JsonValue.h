// JsonValue: one JSON value held by jansson, with a small builder for what
// the runner writes (events, dumps). jansson keeps an object's keys in
// insertion order, so files read the way they were built.
//
//     JsonValue ev = JsonValue::object();
//     ev.set("ev", "scene").set("name", "MainMenuScene");
//     out << ev.toString();   // {"ev":"scene","name":"MainMenuScene"}
//
// Numbers that hold whole values print without a fraction, a float at float
// precision; a number that is not finite is null; text that is not UTF-8
// has its bad bytes replaced by U+FFFD, so every line stays valid JSON.
#pragma once

#include <jansson.h>

#include <cstddef>
#include <string>

namespace silkora::desktop {

class JsonValue {
public:
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool b);
    JsonValue(int n);
    JsonValue(long n);
    JsonValue(long long n);
    JsonValue(double n);
    JsonValue(float n);
    JsonValue(const char* s);
    JsonValue(const std::string& s);
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;

    static JsonValue array();
    static JsonValue object();

    // Object: adds or replaces a member (keeps its first position).
    JsonValue& set(const std::string& key, JsonValue value);
    // Object: sets every member of another object, in its order.
    JsonValue& merge(const JsonValue& other);
    // Array: appends an element.
    JsonValue& push(JsonValue value);

    // Compact, one line.
    std::string toString() const;
    const json_t* get() const { return json_; }

private:
    explicit JsonValue(json_t* adopted) : json_(adopted) {}

    json_t* json_;  // never null: a null value is json_null()
};

}  // namespace silkora::desktop
