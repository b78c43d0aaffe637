// String: a text held as a Ref, for containers and callbacks that pass objects.
#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace loom {

class String : public Ref {
public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    // Leading numeric part; 0 when there is none.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;  // false for "", "0", "false"
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

    Ref* copyWithZone(void* zone) override;

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace loom
