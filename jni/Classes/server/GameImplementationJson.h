// GameImplementationJson: reading the server's game implementation document
// with jansson, and keeping its keys out of the log.
//
//     json_t* root = GameImplementationJson::readRoot(text);   // null: unusable
//     std::string name = GameImplementationJson::stringMember(obj, "name");
//     json_decref(root);
//
// Scalar members are read leniently: a missing or mistyped string reads as
// "", a missing or mistyped integer as 0.
#pragma once

#include <jansson.h>

#include <string>

class GameImplementationJson {
public:
    // The root object, owned by the caller; null when the text is too large,
    // is not JSON, or its root is not an object. The reason goes to stderr,
    // or into *error (newline-terminated) for a caller that writes it later.
    static json_t* readRoot(const std::string& text, std::string* error = nullptr);

    static std::string stringMember(const json_t* object, const char* key);
    static int intMember(const json_t* object, const char* key);

    // The text with every "gameImplementationKey" string value replaced by
    // asterisks, for the log.
    static std::string maskedForLog(const std::string& text);
};
