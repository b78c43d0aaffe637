// An absolute URL taken apart as far as the HTTP client's rules need:
// scheme, host, port (the scheme's default when none is given) and the rest.
//
//     loom::HttpUrl u;
//     if (loom::HttpUrl::parse("https://Example.test/a?b", u)) u.origin();  // "https://example.test:443"
#pragma once

#include <string>

namespace loom {

class HttpUrl {
public:
    // False for anything without "scheme://host", with user information
    // or with a bad port. Scheme and host are lower-cased.
    static bool parse(const std::string& text, HttpUrl& out);

    // The absolute URL a Location header leads to from this one (absolute,
    // scheme-relative, absolute-path and relative forms); the fragment is
    // dropped. False when it cannot be parsed.
    bool resolve(const std::string& location, HttpUrl& out) const;

    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // Path and query, at least "/".
    const std::string& target() const { return target_; }

    bool isHttp() const { return scheme_ == "http" || scheme_ == "https"; }
    // Under the reserved ".invalid" domain, which never resolves.
    bool isReservedInvalid() const;
    // Scheme, host and port: what two URLs share when they are one origin.
    std::string origin() const;
    bool sameOrigin(const HttpUrl& other) const { return origin() == other.origin(); }
    std::string str() const;

private:
    std::string scheme_;
    std::string host_;
    int port_ = 0;
    bool explicitPort_ = false;
    std::string target_ = "/";
};

}  // namespace loom
