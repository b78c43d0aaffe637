#include "parental/ExitLinks.h"

#include <cctype>

#include "engine/base/Log.h"
#include "host/AdsHandlerJNI.h"
#include "parental/PrivacyPolicySettings.h"

namespace {

bool startsWith(const std::string& text, const char* prefix, std::string* rest) {
    const std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0) return false;
    *rest = text.substr(p.size());
    return true;
}

bool isPackageName(const std::string& text) {
    // Java package names: dotted words of letters, digits and underscores.
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (unsigned char c : text) {
        if (!(std::isalnum(c) || c == '_' || c == '.')) return false;
    }
    return text.find("..") == std::string::npos;
}

bool isSearchText(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!(std::isalnum(c) || c == ' ' || c == '.' || c == '_' || c == ':' || c == '-' || c == '+')) return false;
    }
    return true;
}

// The path (and query) of a store web page: printable, no spaces, no
// backslashes that a browser might read as a separator.
bool isStorePath(const std::string& text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
    }
    return true;
}

// A printable copy for the log: a refused link may carry anything.
std::string printable(const std::string& url) {
    std::string shown;
    for (unsigned char c : url.substr(0, 200)) shown += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    return shown;
}

}  // namespace

bool ExitLinks::isAllowed(const std::string& url) {
    if (url == PrivacyPolicySettings::kPolicyUrl) return true;
    std::string rest;
    if (startsWith(url, "market://details?id=", &rest)) return isPackageName(rest);
    if (startsWith(url, "market://search?q=", &rest)) return isSearchText(rest);
    // The host part ends at the first '/': "play.google.com@evil.example/",
    // "play.google.com.evil.example/" and a port all fail the exact prefix.
    if (startsWith(url, "https://play.google.com/store/", &rest)) return isStorePath(rest);
    return false;
}

bool ExitLinks::check(const std::string& url) {
    if (isAllowed(url)) return true;
    loom::log("Link refused: %s", printable(url).c_str());
    return false;
}

bool ExitLinks::open(const std::string& url) {
    if (!check(url)) return false;
    openURLJNI(url.c_str());
    return true;
}
