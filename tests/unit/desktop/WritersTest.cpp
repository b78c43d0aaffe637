// What the runner writes must stay valid JSON whatever the game hands it.
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/EventLog.h"
#include "desktop/Folders.h"
#include "desktop/JsonValue.h"
#include "desktop/StderrCapture.h"

#include <unistd.h>

using namespace silkora::desktop;

// Each row fixes the exact output for one value. Whole numbers print without a fraction, negative
// zero loses its sign, and both infinity (1e300 * 1e300 overflows) and a null char pointer become
// null, since JSON has no infinity. The 0.1f row guards against simply widening the float to
// double, which would print 0.100000001490116.
TEST(JsonValue, WritesNumbersAndTextAsJson) {
    struct Case {
        JsonValue value;
        const char* text;
    } cases[] = {
        {JsonValue(), "null"},
        {JsonValue(true), "true"},
        {JsonValue(255), "255"},
        {JsonValue(-0.0), "0"},
        {JsonValue(300.0f), "300"},
        {JsonValue(0.1f), "0.1"},
        {JsonValue(1.0 / 60.0), "0.0166666666666667"},
        {JsonValue(1e300 * 1e300), "null"},
        {JsonValue(static_cast<const char*>(nullptr)), "null"},
        {JsonValue("a\"b\\c\nd\te"), "\"a\\\"b\\\\c\\nd\\te\""},
        {JsonValue(std::string("bell\x07") + "nul" + std::string(1, '\0')), "\"bell\\u0007nul\\u0000\""},
        {JsonValue("caf\xc3\xa9 \xe2\x9c\x82"), "\"caf\xc3\xa9 \xe2\x9c\x82\""},
        {JsonValue("bad \xff\xc3 end"), "\"bad \xef\xbf\xbd\xef\xbf\xbd end\""},  // U+FFFD for each bad byte
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text);
}

TEST(JsonValue, ObjectsKeepInsertionOrderAndReplaceInPlace) {
    JsonValue o = JsonValue::object();
    // Setting "b" a second time swaps its value from 1 to "again" but keeps its first place, so it
    // still prints before "a".
    o.set("b", 1).set("a", JsonValue::array().push("x").push(2)).set("b", "again");
    EXPECT_EQ(o.toString(), "{\"b\":\"again\",\"a\":[\"x\",2]}");
    JsonValue event = JsonValue::object();
    // merge adds the members of o behind those already present, in o's own order.
    event.set("t", 0.5).set("ev", "host").merge(o);
    EXPECT_EQ(event.toString(), "{\"t\":0.5,\"ev\":\"host\",\"b\":\"again\",\"a\":[\"x\",2]}");
}

TEST(EventLog, EachEventIsOneParseableLineStampedWithTheFrameClock) {
    // In a folder of its own: every build tree on the machine runs this test.
    const std::string folder = makeTempFolder("silkora-events-");
    // Stop here if no folder was made, as the path would otherwise become /events.jsonl in the
    // root.
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/events.jsonl";
    double now = 0;
    {
        // The inner block destroys the log before the file is read back, so the checks do not
        // depend on when lines reach the disk.
        EventLog log;
        std::string error;
        ASSERT_TRUE(log.open(path, error)) << error;
        // The clock captures now by reference, so assigning now later changes the stamp of the
        // next event. It is declared outside the block and so outlives the log.
        log.setClock([&] { return now; });
        log.write(log.event("log").set("text", "line one\nline two"));
        now = 61.0 / 60.0;
        log.write(log.event("scene").set("name", "MainMenuScene"));
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    // The line break inside the text has to come out as a backslash and an n. A raw one would make
    // getline count three lines, not two.
    EXPECT_EQ(lines[0], "{\"t\":0,\"ev\":\"log\",\"text\":\"line one\\nline two\"}");
    json_error_t err;
    json_t* second = json_loads(lines[1].c_str(), 0, &err);
    ASSERT_NE(second, nullptr) << err.text;
    // Compared with a tolerance because 61/60 has no finite decimal form and is rounded when
    // written.
    EXPECT_NEAR(json_number_value(json_object_get(second, "t")), 61.0 / 60.0, 1e-6);
    EXPECT_STREQ(json_string_value(json_object_get(second, "name")), "MainMenuScene");
    // json_loads hands back a new reference that the caller must drop. The name read from it
    // points into the object, so it is checked first.
    json_decref(second);
    removeTree(folder);
}

TEST(EventLog, UnwritablePathIsReported) {
    EventLog log;
    std::string error;
    EXPECT_FALSE(log.open("/nonexistent-folder/x/events.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/x/events.jsonl"), std::string::npos);
    log.write(log.event("log"));  // quietly nothing
}

TEST(StderrCapture, HandsOverCompleteLinesAndKeepsTheRestForLater) {
    StderrCapture capture;
    ASSERT_TRUE(capture.start());
    std::vector<std::string> lines;
    auto collect = [&](const std::string& l) { lines.push_back(l); };
    // "partial" has no newline yet, so the first drain delivers one line and holds this piece
    // until " end" completes it.
    std::fprintf(stderr, "json error: line 1\npartial");
    capture.drain(collect);
    EXPECT_EQ(lines, (std::vector<std::string>{"json error: line 1"}));
    std::fprintf(stderr, " end\n");
    ::write(2, "raw\n", 4);
    // The line before went straight to descriptor 2, past stdio, so the capture has to work on the
    // descriptor and not on the stderr stream.
    capture.drain(collect);
    std::fprintf(stderr, "unterminated");
    // Passing true also delivers a last line that has no newline.
    capture.drain(collect, true);
    capture.stop();
    EXPECT_EQ(lines, (std::vector<std::string>{"json error: line 1", "partial end", "raw", "unterminated"}));
}
