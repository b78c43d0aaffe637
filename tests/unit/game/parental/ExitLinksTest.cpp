// Links that leave the app: only store pages and the privacy page reach the
// host's openURL; anything else is refused with a log line. A store web page
// is judged by its parsed and normalised parts, and the link opened is the
// one rebuilt from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/RecordingHost.h"
#include "engine/base/Log.h"
#include "parental/ExitLinks.h"
#include "parental/PrivacyPolicySettings.h"

namespace {

// One link and its expected fate. The name becomes the last part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct LinkCase {
    const char* name;
    std::string url;
    bool allowed;
    std::string opened = "";  // what the host is asked to open; empty: url itself
};

class ExitLinkTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ExitLinkTable, OnlyStoreAndPrivacyLinksLeave) {
    const LinkCase& c = GetParam();
    // No only() is called, so this host answers "found" to whatever it is asked and the verdict
    // rests on ExitLinks alone.
    RecordingHost host;
    std::vector<std::string> lines;
    // The sink writes to the local `lines` by reference. It is removed before the first ASSERT, so
    // an early return cannot leave it pointing at a dead vector.
    const int sink = loom::addLogSink([&](const std::string& line) { lines.push_back(line); });

    // Both calls run against the same host and log. The counts of one further down therefore also
    // show that isAllowed() neither opens nor logs anything by itself.
    EXPECT_EQ(ExitLinks::isAllowed(c.url), c.allowed);
    EXPECT_EQ(ExitLinks::open(c.url), c.allowed);
    loom::removeLogSink(sink);

    if (c.allowed) {
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].method, "openURL");
        ASSERT_EQ(host.calls[0].args.size(), 1u);
        // An empty `opened` means the link goes out unchanged. For StoreDefaultPort the host must
        // get the address without ":443", which shows that the rebuilt link is opened and not the
        // text passed in.
        EXPECT_EQ(host.calls[0].args[0].text, c.opened.empty() ? c.url : c.opened);
    } else {
        EXPECT_TRUE(host.calls.empty());
        ASSERT_EQ(lines.size(), 1u);
        // rfind() with position 0 can match at the start of the line alone, so this is a prefix
        // test.
        EXPECT_EQ(lines[0].rfind("Link refused: ", 0), 0u) << lines[0];
        // The refused link is logged without its control characters.
        for (unsigned char ch : lines[0]) EXPECT_GE(ch, 0x20) << lines[0];
    }
}

// Read from the settings class, so the table follows the constant. PrivacyPageWithSuffix appends
// to it to show that starting with the privacy address is not enough.
const std::string kPrivacy = PrivacyPolicySettings::kPolicyUrl;

INSTANTIATE_TEST_SUITE_P(
    Links, ExitLinkTable,
    ::testing::Values(
        LinkCase{"MarketDetails", "market://details?id=com.mimbly.nailspa", true},
        LinkCase{"MarketDetailsUnderscore", "market://details?id=com.vorlo_apps.pony2", true},
        LinkCase{"MarketPublisherSearch", "market://search?q=pub:Vorlo Apps", true},
        LinkCase{"PlayStorePage", "https://play.google.com/store/apps/details?id=com.mimbly.hairdo", true},
        LinkCase{"PrivacyPage", kPrivacy, true},
        LinkCase{"MarketDetailsWithExtraQuery", "market://details?id=com.x&referrer=evil", false},
        LinkCase{"MarketDetailsEmpty", "market://details?id=", false},
        LinkCase{"MarketDetailsDots", "market://details?id=..", false},
        LinkCase{"MarketOtherPath", "market://launch?id=com.x", false},
        LinkCase{"MarketUpperCase", "MARKET://details?id=com.x", false},
        LinkCase{"MarketSearchWithFragment", "market://search?q=pub:Vorlo#x", false},
        LinkCase{"Javascript", "javascript:alert(1)", false},
        LinkCase{"File", "file:///sdcard/secret.txt", false},
        LinkCase{"Intent", "intent://scan/#Intent;scheme=zxing;package=com.x;end", false},
        LinkCase{"PlainHttpStore", "http://play.google.com/store/apps/details?id=com.x", false},
        LinkCase{"AnyWebPage", "https://example.com/", false},
        LinkCase{"StoreHostAsUser", "https://play.google.com@evil.example/store/apps", false},
        LinkCase{"StoreHostAsPrefix", "https://play.google.com.evil.example/store/apps", false},
        LinkCase{"StoreHostWithPort", "https://play.google.com:8443/store/apps", false},
        LinkCase{"StoreHostOutsideStore", "https://play.google.com/apps/details", false},
        LinkCase{"StoreInQuery", "https://evil.example/?u=https://play.google.com/store/", false},
        LinkCase{"StoreWithBackslash", "https://play.google.com/store/\\@evil.example", false},
        LinkCase{"StoreWithNewline", "https://play.google.com/store/apps\nX-Evil: 1", false},
        LinkCase{"StoreWithSpace", "https://play.google.com/store/apps details", false},
        LinkCase{"PrivacyPageWithSuffix", kPrivacy + "/../login", false},
        LinkCase{"Data", "data:text/html,<script>x</script>", false},
        LinkCase{"StoreDotSegmentsOut", "https://play.google.com/store/../../url?q=https://evil.test", false},
        LinkCase{"StoreEncodedDotSegments", "https://play.google.com/store/%2e%2e/%2E%2E/url?q=https://evil.test",
                 false},
        LinkCase{"StoreEncodedDotSegmentMixed", "https://play.google.com/store/.%2e/url?q=x", false},
        LinkCase{"StoreSingleDotSegment", "https://play.google.com/store/./apps", false},
        LinkCase{"StoreEmptySegment", "https://play.google.com/store//x", false},
        LinkCase{"StoreEncodedSlash", "https://play.google.com/store/apps%2F..%2F..%2Furl", false},
        LinkCase{"StoreEncodedBackslash", "https://play.google.com/store/apps%5C..", false},
        LinkCase{"StoreEncodedControl", "https://play.google.com/store/apps%0AX", false},
        LinkCase{"StoreBrokenEscape", "https://play.google.com/store/apps%2", false},
        LinkCase{"StoreAlone", "https://play.google.com/store/", false},
        LinkCase{"StoreWithFragment", "https://play.google.com/store/apps#x", false},
        LinkCase{"StoreMixedCase", "HTTPS://Play.Google.COM/store/apps/details?id=com.x", true,
                 "https://play.google.com/store/apps/details?id=com.x"},
        LinkCase{"StoreEscapedLetters", "https://play.google.com/store/%61pps/details?id=com.x", true,
                 "https://play.google.com/store/apps/details?id=com.x"},
        LinkCase{"StoreDefaultPort", "https://play.google.com:443/store/apps/details?id=com.x", true,
                 "https://play.google.com/store/apps/details?id=com.x"},
        LinkCase{"StoreTrailingSlash", "https://play.google.com/store/apps/", true},
        LinkCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
