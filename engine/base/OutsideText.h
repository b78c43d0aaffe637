// OutsideText: text that came from outside the app (a server's document, a
// URL, a file name, an error message) on its way into a log line or a file
// name. A log line is read by people and tools one line at a time, so such
// text must not be able to start a new line, hide characters or reverse how
// the rest of the line reads.
//
//     loom::log("SDK::Icon %s refused", loom::OutsideText::forLog(name).c_str());
//     if (loom::OutsideText::hasHiddenCharacters(name)) ...refuse the name...
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loom {

class OutsideText {
public:
    // A copy fit for one log line: C0 and C1 controls, DEL, the bidi
    // controls (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) and
    // every byte that is not part of valid UTF-8 are written as \xNN or
    // \u{NNNN}, and a backslash as "\\", so the escaped form is unambiguous.
    // Longer texts are cut at maxBytes of input and end with "...".
    static std::string forLog(std::string_view text, std::size_t maxBytes = 4096);

    // Whether the text holds anything forLog would escape (a backslash
    // aside): a control character, a bidi control or invalid UTF-8.
    static bool hasHiddenCharacters(std::string_view text);
};

}  // namespace loom
