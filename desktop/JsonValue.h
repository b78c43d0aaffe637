// JsonValue: a small JSON document for what the runner writes (events, dumps).
//
// Objects keep their keys in insertion order so files read the way they were
// built; numbers that hold whole values print without a fraction.
//
//     JsonValue ev = JsonValue::object();
//     ev.set("ev", "scene").set("name", "MainMenuScene");
//     out << ev.toString();   // {"ev":"scene","name":"MainMenuScene"}
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace silkora::desktop {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : type_(Type::Bool), bool_(b) {}
    JsonValue(int n) : type_(Type::Number), number_(n) {}
    JsonValue(long n) : type_(Type::Number), number_(static_cast<double>(n)) {}
    JsonValue(long long n) : type_(Type::Number), number_(static_cast<double>(n)) {}
    JsonValue(double n) : type_(Type::Number), number_(n) {}
    JsonValue(float n) : type_(Type::Number), number_(n), single_(true) {}
    JsonValue(const char* s) : type_(s ? Type::String : Type::Null), string_(s ? s : "") {}
    JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}

    static JsonValue array() { JsonValue v; v.type_ = Type::Array; return v; }
    static JsonValue object() { JsonValue v; v.type_ = Type::Object; return v; }

    Type type() const { return type_; }

    // Object: adds or replaces a member (keeps its first position).
    JsonValue& set(const std::string& key, JsonValue value);
    // Object: sets every member of another object, in its order.
    JsonValue& merge(const JsonValue& other);
    // Array: appends an element.
    JsonValue& push(JsonValue value);

    std::string toString() const;

private:
    void write(std::string& out) const;

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    bool single_ = false;  // came from a float: print at float precision
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

// Appends s to out as a quoted JSON string (UTF-8 passes through; control
// characters and invalid bytes are escaped so every line stays valid JSON).
void appendJsonString(std::string& out, const std::string& s);

}  // namespace silkora::desktop
