#include "engine/services/HttpUrl.h"

#include <cctype>

namespace loom {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Length of a leading "scheme:" (RFC 3986: a letter, then letters, digits,
// '+', '-', '.'), 0 when there is none.
std::size_t schemeLength(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ':') return i;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

int defaultPort(const std::string& scheme) {
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return 0;
}

std::string trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

}  // namespace

bool HttpUrl::parse(const std::string& input, HttpUrl& out) {
    const std::string text = trimmed(input);
    const std::size_t n = schemeLength(text);
    if (n == 0 || text.compare(n, 3, "://") != 0) return false;
    for (unsigned char c : text) {
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters anywhere
    }
    HttpUrl u;
    u.scheme_ = lower(text.substr(0, n));
    std::size_t pos = n + 3;
    const std::size_t end = text.find_first_of("/?#", pos);
    const std::string authority = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;

    std::string host = authority;
    std::string port;
    if (authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return false;
    u.host_ = lower(host);
    u.port_ = defaultPort(u.scheme_);
    if (!port.empty()) {
        if (port.size() > 5) return false;
        int value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return false;
        u.port_ = value;
        u.explicitPort_ = true;
    }
    std::string target = end == std::string::npos ? "" : text.substr(end);
    if (const std::size_t hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    if (target.empty() || target[0] != '/') target.insert(0, "/");
    u.target_ = target;
    out = u;
    return true;
}

bool HttpUrl::resolve(const std::string& input, HttpUrl& out) const {
    const std::string location = trimmed(input);
    if (location.empty()) return false;
    if (schemeLength(location) > 0) return parse(location, out);
    if (location.compare(0, 2, "//") == 0) return parse(scheme_ + ":" + location, out);
    const std::string base = scheme_ + "://" + host_ + (explicitPort_ ? ":" + std::to_string(port_) : "");
    if (location[0] == '/') return parse(base + location, out);
    const std::string path = target_.substr(0, target_.find('?'));
    if (location[0] == '?') return parse(base + path + location, out);
    return parse(base + path.substr(0, path.rfind('/') + 1) + location, out);
}

bool HttpUrl::isReservedInvalid() const {
    std::string h = host_;
    while (!h.empty() && h.back() == '.') h.pop_back();
    return h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
}

std::string HttpUrl::origin() const {
    std::string h = host_;
    while (!h.empty() && h.back() == '.') h.pop_back();
    return scheme_ + "://" + h + ":" + std::to_string(port_);
}

std::string HttpUrl::str() const {
    return scheme_ + "://" + host_ + (explicitPort_ ? ":" + std::to_string(port_) : "") + target_;
}

}  // namespace loom
