#include "parental/ExitLinks.h"

#include <cctype>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/OutsideText.h"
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

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Printable ASCII with no space, no backslash (which a browser reads as a
// separator) and no fragment mark.
bool isPlainUrlText(const std::string& text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '#') return false;
    }
    return true;
}

// The path with percent-escapes of unreserved characters decoded and the
// others in upper case; false for a broken escape, an escaped separator
// ("%2F", "%5C") or an escaped control character.
bool normalisePath(const std::string& path, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    out.clear();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c != '%') {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= path.size()) return false;
        const int hi = hexValue(static_cast<unsigned char>(path[i + 1]));
        const int lo = hexValue(static_cast<unsigned char>(path[i + 2]));
        if (hi < 0 || lo < 0) return false;
        const unsigned char decoded = static_cast<unsigned char>(hi * 16 + lo);
        if (decoded == '/' || decoded == '\\' || decoded < 0x20 || decoded == 0x7f) return false;
        if (isUnreserved(decoded)) {
            out += static_cast<char>(decoded);
        } else {
            out += '%';
            out += kHex[decoded >> 4];
            out += kHex[decoded & 15];
        }
        i += 2;
    }
    return true;
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A store web page, taken apart, checked part by part and put together
// again from the checked parts: "https://play.google.com/store/<segments>"
// with an optional query. Scheme and host are compared without case; a
// ":443" port is the scheme's own; dot-segments, empty segments, user
// information, other ports and fragments are refused.
bool storePage(const std::string& url, std::string& rebuilt) {
    if (!isPlainUrlText(url)) return false;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || lowered(url.substr(0, schemeEnd)) != "https") return false;

    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t pathStart = url.find_first_of("/?", authorityStart);
    if (pathStart == std::string::npos || url[pathStart] != '/') return false;
    std::string host = lowered(url.substr(authorityStart, pathStart - authorityStart));
    if (host.size() > 4 && host.compare(host.size() - 4, 4, ":443") == 0) host.resize(host.size() - 4);
    if (host != "play.google.com") return false;  // no user, no other port, no look-alike

    const std::size_t queryStart = url.find('?', pathStart);
    const std::string rawPath =
        url.substr(pathStart, queryStart == std::string::npos ? std::string::npos : queryStart - pathStart);
    std::string path;
    if (!normalisePath(rawPath, path)) return false;
    // The segments after the leading '/': "store", then at least one more;
    // a trailing '/' is the only empty segment allowed.
    std::vector<std::string> segments;
    for (std::size_t at = 1;;) {
        const std::size_t slash = path.find('/', at);
        segments.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    if (segments.size() < 2 || segments[0] != "store" || segments[1].empty()) return false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i] == "." || segments[i] == "..") return false;
        if (segments[i].empty() && i + 1 != segments.size()) return false;
    }

    rebuilt = "https://play.google.com" + path;
    if (queryStart != std::string::npos) rebuilt += url.substr(queryStart);
    return true;
}

// The link to open for an allowed one: a store page rebuilt from its
// checked parts, the other forms exactly as they are. Empty when refused.
std::string allowedForm(const std::string& url) {
    if (url == PrivacyPolicySettings::kPolicyUrl) return url;
    std::string rest;
    if (startsWith(url, "market://details?id=", &rest)) return isPackageName(rest) ? url : "";
    if (startsWith(url, "market://search?q=", &rest)) return isSearchText(rest) ? url : "";
    std::string rebuilt;
    return storePage(url, rebuilt) ? rebuilt : "";
}

}  // namespace

bool ExitLinks::isAllowed(const std::string& url) { return !allowedForm(url).empty(); }

std::string ExitLinks::checkedForm(const std::string& url) {
    std::string form = allowedForm(url);
    if (form.empty()) loom::log("Link refused: %s", loom::OutsideText::forLog(url, 200).c_str());
    return form;
}

bool ExitLinks::check(const std::string& url) { return !checkedForm(url).empty(); }

bool ExitLinks::open(const std::string& url) {
    const std::string form = checkedForm(url);
    if (form.empty()) return false;
    openURLJNI(form.c_str());
    return true;
}
