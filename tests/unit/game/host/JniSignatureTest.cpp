// Signatures are read exactly, so that a call whose arguments do not match
// never reaches the VM.
#include <gtest/gtest.h>

#include "host/JniSignature.h"

namespace {

TEST(JniSignature, ParsesParametersAndReturnType) {
    struct Case {
        const char* signature;
        bool ok;
        const char* params;
        char returnType;
        bool returnsString;
    };
    // `params` holds one letter for each parameter: an object counts as L and an array as [,
    // whatever its depth or element type. So "([I[Ljava/lang/String;[[F)V" gives "[[[" for three
    // arrays. `returnsString` is true for String itself, but not for Object or an array of String.
    const Case cases[] = {
        {"()V", true, "", 'V', false},
        {"()I", true, "", 'I', false},
        {"(Ljava/lang/String;)Z", true, "L", 'Z', false},
        {"(Ljava/lang/String;J)V", true, "LJ", 'V', false},
        {"(Ljava/lang/String;Ljava/lang/String;I)V", true, "LLI", 'V', false},
        {"([I[Ljava/lang/String;[[F)V", true, "[[[", 'V', false},
        {"(ZBCSIJFD)D", true, "ZBCSIJFD", 'D', false},
        {"()Ljava/lang/String;", true, "", 'L', true},
        {"()Ljava/lang/Object;", true, "", 'L', false},
        {"()[Ljava/lang/String;", true, "", '[', false},
        // malformed
        {"", false, "", 0, false},
        {"V", false, "", 0, false},
        {"(", false, "", 0, false},
        {"()", false, "", 0, false},
        {"(I", false, "", 0, false},
        {"(Q)V", false, "", 0, false},
        {"(Ljava/lang/String)V", false, "", 0, false},
        {"(L;)V", false, "", 0, false},
        {"([)V", false, "", 0, false},
        {"()VV", false, "", 0, false},
        {"(V)V", false, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        JniSignature sig;
        // Stops the test on a mismatch, since the fields checked below mean nothing if parsing
        // went the wrong way.
        ASSERT_EQ(JniSignature::parse(c.signature, sig), c.ok);
        // The other columns of a malformed row are fillers and are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(sig.params, c.params);
        EXPECT_EQ(sig.returnType, c.returnType);
        EXPECT_EQ(sig.returnsString, c.returnsString);
    }
    JniSignature sig;
    // A null signature is refused like a malformed one instead of being read.
    EXPECT_FALSE(JniSignature::parse(nullptr, sig));
}

TEST(JniSignature, AcceptsOnlyArgumentsThatFit) {
    struct Case {
        const char* signature;
        HostArgs args;
        bool accepted;
    };
    const Case cases[] = {
        {"()V", {}, true},
        {"()V", {HostArg::ofInt(1)}, false},
        {"(Ljava/lang/String;I)V", {HostArg::ofString("tag"), HostArg::ofInt(5)}, true},
        {"(Ljava/lang/String;I)V", {HostArg::ofInt(5), HostArg::ofString("tag")}, false},
        {"(Ljava/lang/String;I)V", {HostArg::ofString("tag")}, false},
        {"(Ljava/lang/String;J)V", {HostArg::ofString("id"), HostArg::ofInt(5)}, false},
        {"(Ljava/lang/String;J)V", {HostArg::ofString("id"), HostArg::ofLong(5)}, true},
        {"(Ljava/lang/String;)V", {HostArg::ofString(nullptr)}, true},
        {"(Z)V", {HostArg::ofBool(true)}, true},
        {"(I)V", {HostArg::ofBool(true)}, false},
        {"(F)V", {HostArg::ofDouble(1.0)}, false},
        {"(D)V", {HostArg::ofDouble(1.0)}, true},
        {"([I)V", {HostArg::ofInt(1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        JniSignature sig;
        // These rows are about arguments, so each signature has to parse before its answer can
        // count.
        ASSERT_TRUE(JniSignature::parse(c.signature, sig));
        EXPECT_EQ(sig.accepts(c.args), c.accepted);
    }
}

}  // namespace
