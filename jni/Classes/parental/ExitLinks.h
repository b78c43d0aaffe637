// ExitLinks: the one door through which a link leaves the app. Only store
// pages and the privacy page pass; everything else (other schemes, other
// hosts, web pages, links with control characters) is refused with a log
// line and the host is never asked.
//
//     ExitLinks::open(game->marketUrl);   // false, and logged, when refused
//
// Allowed: "market://details?id=<package>", "market://search?q=<words>",
// "https://play.google.com/store/..." and the configured privacy page. A
// store web link is parsed and normalised (scheme and host without case,
// percent-escapes of unreserved characters decoded) and judged by its
// parts: no dot-segments, empty segments, backslashes or escaped
// separators; the link opened is the one rebuilt from the checked parts.
#pragma once

#include <string>

class ExitLinks {
public:
    static bool isAllowed(const std::string& url);
    // isAllowed, with the log line for a refused link.
    static bool check(const std::string& url);
    // The link as it would be opened (rebuilt from its checked parts), or
    // "" with the log line when it is refused.
    static std::string checkedForm(const std::string& url);
    // Has the host open the link when it is allowed; returns whether it did.
    static bool open(const std::string& url);
};
