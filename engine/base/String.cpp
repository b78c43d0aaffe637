#include "engine/base/String.h"

#include "engine/base/StringFormat.h"

#include <cstdarg>
#include <cstdlib>

namespace loom {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const { return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10)); }
float String::floatValue() const { return std::strtof(text_.c_str(), nullptr); }
double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

bool String::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

Ref* String::copyWithZone(void*) { return new String(text_); }

}  // namespace loom
