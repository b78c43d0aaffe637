// How the results of the two query calls are read, with and without a host.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "host/AdsHandlerJNI.h"
#include "host/VorloReachabilityX.h"

namespace {

// Builds an answer with both value fields set, so a query that reads the wrong field gives a
// visibly wrong result.
HostResult found(int intValue, bool boolValue) {
    HostResult r;
    r.found = true;
    r.intValue = intValue;
    r.boolValue = boolValue;
    return r;
}

TEST(HostResults, NetworkStatusIsTheIntAsReturned) {
    struct Case {
        const char* name;
        bool hostHasMethod;
        int answer;
        int expected;
    };
    // Row two would fail if the status were turned into a yes or no. In the last row the 2 is
    // never handed to the host, and the status falls back to 0.
    const Case cases[] = {
        {"reachable", true, 2, 2},
        {"one is passed on as one", true, 1, 1},
        {"zero", true, 0, 0},
        {"missing method reads 0", false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host installs itself as the backend here and takes itself out at the end of the
        // round.
        RecordingHost host;
        if (c.hostHasMethod)
            host.only("NetworkIsPresent", "()I", found(c.answer, false));
        else
            host.only("SomethingElse", "()V", found(0, false));
        EXPECT_EQ(VorloReachabilityX::ReturnNetworkStatus(), c.expected);
    }
}

TEST(HostResults, InstalledQueryIsTrueOnlyForAFoundTrue) {
    struct Case {
        bool hostHasMethod;
        bool answer;
        bool expected;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        RecordingHost host;
        // The else branch offers the same name with an int return and a true boolValue. Answers
        // are looked up by name and signature together, so the query must come back false in spite
        // of that true.
        if (c.hostHasMethod)
            host.only("isApplicationInstalled", "(Ljava/lang/String;)Z", found(0, c.answer));
        else
            host.only("isApplicationInstalled", "(Ljava/lang/String;)I", found(1, true));
        EXPECT_EQ(isApplicationInstalledJNI("com.example"), c.expected);
    }
}

TEST(HostResults, NoBackendIsASilentMiss) {
    HostSeam::setBackend(nullptr);
    EXPECT_EQ(VorloReachabilityX::ReturnNetworkStatus(), 0);
    EXPECT_FALSE(isApplicationInstalledJNI("com.example"));
    EXPECT_FALSE(HostSeam::callStatic("a/B", "m", "()V").found);
}

TEST(HostResults, NullTextsStayDistinguishable) {
    RecordingHost host;
    GA_sendEventJNI(nullptr, "", "x");
    ASSERT_EQ(host.calls.size(), 1u);
    // A null text is told from an empty one by the isNull flag, not by its text.
    EXPECT_TRUE(host.calls[0].args[0].isNull);
    EXPECT_FALSE(host.calls[0].args[1].isNull);
    EXPECT_EQ(host.calls[0].args[1].text, "");
}

}  // namespace
