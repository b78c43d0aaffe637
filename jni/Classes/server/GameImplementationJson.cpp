#include "server/GameImplementationJson.h"

#include <climits>
#include <cstdio>

#include "server/ServerSettings.h"

namespace {

void report(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    } else {
        std::fputs(message.c_str(), stderr);
    }
}

}  // namespace

json_t* GameImplementationJson::readRoot(const std::string& text, std::string* error) {
    char line[256];
    if (text.size() > ServerSettings::kMaxDocumentBytes) {
        std::snprintf(line, sizeof line, "error: document of %zu bytes is too large\n", text.size());
        report(error, line);
        return nullptr;
    }
    json_error_t parseError;
    json_t* root = json_loads(text.c_str(), 0, &parseError);
    if (!root) {
        std::snprintf(line, sizeof line, "error: on line %d: %s\n", parseError.line, parseError.text);
        report(error, line);
        return nullptr;
    }
    if (!json_is_object(root)) {
        report(error, "error: root is not a valid JSON object\n");
        json_decref(root);
        return nullptr;
    }
    return root;
}

std::string GameImplementationJson::stringMember(const json_t* object, const char* key) {
    const char* value = json_string_value(json_object_get(object, key));
    return value ? value : "";
}

int GameImplementationJson::intMember(const json_t* object, const char* key) {
    const json_t* value = json_object_get(object, key);
    if (!json_is_integer(value)) return 0;
    const json_int_t n = json_integer_value(value);
    // A priority beyond int is clamped rather than wrapped into a different order.
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

std::string GameImplementationJson::maskedForLog(const std::string& text) {
    static const std::string kKey = "\"gameImplementationKey\"";
    std::string out = text;
    size_t at = 0;
    while ((at = out.find(kKey, at)) != std::string::npos) {
        size_t i = at + kKey.size();
        while (i < out.size() && (out[i] == ' ' || out[i] == '\t' || out[i] == '\r' || out[i] == '\n')) ++i;
        if (i >= out.size() || out[i] != ':') {
            at = i;
            continue;
        }
        ++i;
        while (i < out.size() && (out[i] == ' ' || out[i] == '\t' || out[i] == '\r' || out[i] == '\n')) ++i;
        if (i >= out.size() || out[i] != '"') {
            at = i;
            continue;
        }
        ++i;
        while (i < out.size() && out[i] != '"') {
            if (out[i] == '\\' && i + 1 < out.size()) out[i++] = '*';
            out[i++] = '*';
        }
        at = i;
    }
    return out;
}
