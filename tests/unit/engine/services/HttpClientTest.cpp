#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/jni/JavaHttpBackend.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/curl/CurlHttpBackend.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "../../../support/PythonServer.h"

namespace {

using loom::HttpClient;
using loom::HttpRequest;
using loom::HttpResponse;

// The Python server of http_test_server.py, on 127.0.0.1, for one test suite.
class LocalServer {
public:
    // With a certificate and key the server speaks HTTPS.
    explicit LocalServer(const std::string& cert = "", const std::string& key = "")
        : server_(std::string(SILKORA_SOURCE_DIR) + "/tests/unit/engine/services/http_test_server.py",
                  cert.empty() ? std::vector<std::string>{} : std::vector<std::string>{cert, key}) {}
    int port() const { return server_.port(); }
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port()) + path;
    }

private:
    test_support::PythonServer server_;
};

struct Seen {
    bool called = false;
    bool onMainThread = false;
    bool succeeded = false;
    int code = -1;
    std::string body;
    std::string error;
    std::string tag;
    int arrival = 0;  // 1 for the first handler to run in a test, 2 for the next...
};

// The Java VM of the Java backend: one per process, made on first use, with
// the engine's Java helper on its class path.
JavaVM* javaVM() {
#ifndef SILKORA_JAVA_HTTP_CLASSES
    return nullptr;  // built without a Java VM to load
#else
    static JavaVM* vm = [] {
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        std::string classPath = std::string("-Djava.class.path=") + SILKORA_JAVA_HTTP_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        loom::JniHelper::setJavaVM(made);
        return made;
    }();
    return vm;
#endif
}

// Each case runs on both backends: libcurl, and the Java helper in a real
// Java VM (the one Android uses); the client's rules must hold for both.
class HttpClientTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { server = new LocalServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_GT(server->port(), 0) << "the local server did not start";
        if (GetParam() == "java") {
            ASSERT_NE(javaVM(), nullptr) << "no Java VM";
            auto java = loom::JavaHttpBackend::create();
            ASSERT_NE(java, nullptr) << "the Java helper is missing";
            client()->setBackend(std::move(java));
        } else {
            client()->setBackend(std::make_unique<loom::CurlHttpBackend>());
        }
        client()->setTimeoutForConnect(5);
        client()->setTimeoutForRead(10);
        client()->setMaxResponseBytes(4u << 20);
    }
    static HttpClient* client() { return HttpClient::shared(); }

    HttpRequest* request(const std::string& url, Seen& seen, const std::string& tag = "t") {
        HttpRequest* r = HttpRequest::create();
        r->setRequestType(HttpRequest::Type::GET);
        r->setUrl(url);
        r->setTag(tag);
        const auto mainThread = std::this_thread::get_id();
        r->setResponseCallback([this, &seen, mainThread](HttpClient*, HttpResponse* response) {
            seen.called = true;
            seen.arrival = ++arrivals_;
            seen.onMainThread = std::this_thread::get_id() == mainThread;
            seen.succeeded = response->isSucceed();
            seen.code = response->getResponseCode();
            seen.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            seen.error = response->getErrorBuffer();
            seen.tag = response->getHttpRequest()->getTag();
        });
        return r;
    }

    // Drives the frame loop until every sent request has had its answer.
    static void runFramesUntilIdle(double limitSeconds = 30) {
        auto* director = loom::Director::sharedDirector();
        director->setDrawingEnabled(false);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (client()->pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            director->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static LocalServer* server;
    int arrivals_ = 0;
};

LocalServer* HttpClientTest::server = nullptr;

#ifdef SILKORA_JAVA_HTTP_CLASSES
INSTANTIATE_TEST_SUITE_P(Backends, HttpClientTest, ::testing::Values("curl", "java"),
#else
INSTANTIATE_TEST_SUITE_P(Backends, HttpClientTest, ::testing::Values("curl"),
#endif
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(HttpClientTest, EachOutcomeReachesItsHandlerOnTheMainThreadFromTheFrameLoop) {
    client()->setMaxResponseBytes(64 * 1024);
    // Only the slow case has a short read time-out: a busy machine may take
    // more than a second over a quick answer, and that answer is not late.
    struct Case {
        std::string name;
        std::string url;
        bool succeeded;
        int code;  // -1: any
        std::string body;
        std::string errorPart;
        int readTimeoutSeconds = 10;
    } cases[] = {
        {"200", server->url("/ok"), true, 200, "hello from 127.0.0.1", ""},
        {"500 with a body", server->url("/error"), true, 500, "{\"crossPromoMode\":0}", ""},
        {"404", server->url("/missing"), true, 404, "not here", ""},
        {"slower than the time-out", server->url("/slow"), false, -1, "", "imed out", 1},
        {"headers a byte at a time", server->url("/slow-headers"), false, -1, "", "imed out", 1},
        {"redirects that together pass the deadline", server->url("/pause-redirect?n=4"), false, -1, "", "imed out",
         1},
        {"dropped connection", server->url("/drop"), false, 0, "", "mpty reply"},
        {"connection dropped mid-body", server->url("/half"), false, 200, "", "transfer closed"},
        {"unknown host", "http://silkora-test-host.invalid/rest/game/impl", false, 0, "", "resolve"},
        {"unknown host with a trailing dot", "http://icons.INVALID./a.png", false, 0, "", "resolve"},
        {"body over the cap", server->url("/big/70000"), false, -1, "", "larger than 65536"},
        {"chunked body over the cap", server->url("/chunked/70000"), false, -1, "", "larger than 65536"},
        {"body at the cap", server->url("/big/65536"), true, 200, std::string(65536, 'x'), ""},
        {"not http", "file:///etc/hostname", false, 0, "", "not supported"},
        {"redirect to a file", server->url("/redirect-file"), false, -1, "", ""},
        {"nothing listening", "http://127.0.0.1:9/", false, 0, "", "onnect"},
    };
    std::vector<Seen> seen(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        client()->setTimeoutForRead(cases[i].readTimeoutSeconds);
        client()->send(request(cases[i].url, seen[i], cases[i].name));
    }
    loom::AutoreleasePool::current().drain();  // the client holds what it needs
    runFramesUntilIdle();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s.called);
        EXPECT_TRUE(s.onMainThread);
        EXPECT_EQ(s.tag, c.name);
        EXPECT_EQ(s.succeeded, c.succeeded) << s.error;
        if (c.code >= 0) {
            EXPECT_EQ(s.code, c.code);
        }
        if (c.succeeded) {
            EXPECT_EQ(s.body, c.body);
            EXPECT_TRUE(s.error.empty()) << s.error;
        } else {
            EXPECT_TRUE(s.body.empty()) << "a failed request carries no partial body";
            EXPECT_FALSE(s.error.empty());
            EXPECT_NE(s.error.find(c.errorPart), std::string::npos) << s.error;
        }
    }
}

TEST_P(HttpClientTest, HeadersGoOutInOrderAndNeverIntoTheLog) {
    std::vector<std::string> log;
    const int sink = loom::addLogSink([&](const std::string& l) { log.push_back(l); });
    Seen ok, failed;
    HttpRequest* r = request(server->url("/headers"), ok);
    r->setHeaders({"Authorization:secret-token-123", "GIK:6f1c2a7e-0000-4000-8000-000000000000"});
    client()->send(r);
    HttpRequest* f = request("http://secret-path-456.invalid/rest/game/impl/6f1c2a7e", failed);
    f->setHeaders({"Authorization:secret-token-123"});
    client()->send(f);
    runFramesUntilIdle();
    loom::removeLogSink(sink);

    ASSERT_TRUE(ok.called);
    const std::size_t auth = ok.body.find("Authorization:secret-token-123");
    const std::size_t gik = ok.body.find("GIK:6f1c2a7e-0000-4000-8000-000000000000");
    ASSERT_NE(auth, std::string::npos) << ok.body;
    ASSERT_NE(gik, std::string::npos) << ok.body;
    EXPECT_LT(auth, gik);
    ASSERT_TRUE(failed.called);
    for (const auto& line : log) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("6f1c2a7e"), std::string::npos) << line;
    }
}

TEST_P(HttpClientTest, ASlowTransferNeverHoldsBackTheOthers) {
    // Two servers that trickle their headers, then a quick answer: the quick
    // one arrives while the slow ones still run, and they end at their
    // deadline as failures.
    client()->setTimeoutForRead(3);
    Seen slow1, slow2, quick;
    client()->send(request(server->url("/slow-headers"), slow1));
    client()->send(request(server->url("/slow-headers"), slow2));
    client()->send(request(server->url("/ok"), quick));
    runFramesUntilIdle();

    ASSERT_TRUE(quick.called && slow1.called && slow2.called);
    EXPECT_EQ(quick.arrival, 1) << "the quick answer waited for the slow ones";
    EXPECT_TRUE(quick.succeeded) << quick.error;
    for (const Seen* s : {&slow1, &slow2}) {
        EXPECT_FALSE(s->succeeded);
        EXPECT_NE(s->error.find("imed out"), std::string::npos) << s->error;
    }
}

// A handler object that counts its answers and its references.
class Receiver : public loom::Ref {
public:
    void onResponse(HttpClient* client, HttpResponse* response) {
        ++answers;
        sawClient = client == HttpClient::shared();
        code = response->getResponseCode();
        refsDuringHandler = referenceCount();
    }
    int answers = 0;
    bool sawClient = false;
    int code = 0;
    unsigned refsDuringHandler = 0;
};

TEST_P(HttpClientTest, TheRequestHoldsItsTargetUntilTheHandlerHasRun) {
    auto* receiver = new Receiver();  // one reference: ours
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server->url("/ok"));
    r->setResponseCallback(receiver, loom_httpresponse_selector(Receiver::onResponse));
    client()->send(r);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(receiver->referenceCount(), 2u);
    runFramesUntilIdle();
    EXPECT_EQ(receiver->answers, 1);
    EXPECT_TRUE(receiver->sawClient);
    EXPECT_EQ(receiver->code, 200);
    EXPECT_EQ(receiver->refsDuringHandler, 2u);
    EXPECT_EQ(receiver->referenceCount(), 1u) << "let go after the handler";
    loom::AutoreleasePool::current().drain();
    receiver->release();
}

TEST_P(HttpClientTest, ResponsesWaitForTheMainThreadToAskForThem) {
    Seen seen;
    client()->send(request(server->url("/ok"), seen));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(seen.called) << "handlers never run on the worker";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!seen.called && std::chrono::steady_clock::now() < end) {
        client()->dispatchResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(seen.called);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_EQ(client()->pendingCount(), 0u);
}

// A self-signed certificate for the given subject names, made by openssl.
bool makeCertificate(const std::string& dir, const std::string& name, const std::string& altNames) {
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=silkora-test"
                            " -addext subjectAltName=" + altNames + " -keyout '" + dir + "/" + name +
                            ".key' -out '" + dir + "/" + name + ".pem' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

TEST_P(HttpClientTest, TlsPeersAndHostNamesAreVerified) {
    char pattern[] = "/tmp/loom-tls-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    ASSERT_TRUE(makeCertificate(dir, "right", "IP:127.0.0.1"));
    ASSERT_TRUE(makeCertificate(dir, "wrong", "DNS:elsewhere.test"));
    LocalServer right(dir + "/right.pem", dir + "/right.key");
    LocalServer wrong(dir + "/wrong.pem", dir + "/wrong.key");
    ASSERT_GT(right.port(), 0);
    ASSERT_GT(wrong.port(), 0);

    struct Case {
        std::string name;
        std::string url;
        std::string ca;
        bool succeeded;
    } cases[] = {
        {"trusted peer, matching name", right.url("/ok", "https"), dir + "/right.pem", true},
        {"peer nobody vouches for", right.url("/ok", "https"), "", false},
        {"trusted peer, another name", wrong.url("/ok", "https"), dir + "/wrong.pem", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client()->setCaInfo(c.ca);
        Seen seen;
        client()->send(request(c.url, seen));
        runFramesUntilIdle();
        ASSERT_TRUE(seen.called);
        EXPECT_EQ(seen.succeeded, c.succeeded) << seen.error;
        if (c.succeeded) {
            EXPECT_EQ(seen.body, "hello from 127.0.0.1");
        } else {
            EXPECT_TRUE(seen.body.empty());
        }
    }
    client()->setCaInfo("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

namespace {

std::string redirectTo(const LocalServer& from, const std::string& scheme, const std::string& to,
                       int code = 302) {
    std::string escaped;
    for (unsigned char c : to) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-') {
            escaped += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            escaped += buf;
        }
    }
    return from.url("/redirect?code=" + std::to_string(code) + "&to=" + escaped, scheme);
}

// A redirect stays within the request's origin: the key in a header must
// never reach another host, port or scheme, and https never falls to http.
TEST_P(HttpClientTest, RedirectsAreFollowedOnlyWithinTheOrigin) {
    char pattern[] = "/tmp/loom-redirect-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    ASSERT_TRUE(makeCertificate(dir, "tls", "IP:127.0.0.1"));
    LocalServer tls(dir + "/tls.pem", dir + "/tls.key");
    LocalServer other;
    ASSERT_GT(tls.port(), 0);
    ASSERT_GT(other.port(), 0);
    client()->setCaInfo(dir + "/tls.pem");
    const std::string a = std::to_string(server->port());

    struct Case {
        std::string name;
        std::string url;
        bool followed;
        std::string errorPart;
    } cases[] = {
        {"same origin, relative", redirectTo(*server, "http", "/headers"), true, ""},
        {"same origin, absolute, 307", redirectTo(*server, "http", server->url("/headers"), 307), true, ""},
        {"same origin, 301 over https", redirectTo(tls, "https", "/headers", 301), true, ""},
        {"another port", redirectTo(*server, "http", other.url("/headers")), false, "another origin"},
        {"another host name, same port", redirectTo(*server, "http", "http://localhost:" + a + "/headers"),
         false, "another origin"},
        {"https to http", redirectTo(tls, "https", other.url("/headers")), false, "from https to http"},
        {"https to http, same host and port", redirectTo(tls, "https", tls.url("/headers")), false,
         "from https to http"},
        {"scheme-relative to another port", redirectTo(*server, "http", "//127.0.0.1:" +
                                                       std::to_string(other.port()) + "/headers"),
         false, "another origin"},
        {"endless", server->url("/loop"), false, "too many redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        HttpRequest* r = request(c.url, seen);
        r->setHeaders({"GIK:6f1c2a7e-0000-4000-8000-000000000000"});
        client()->send(r);
        runFramesUntilIdle();
        ASSERT_TRUE(seen.called);
        EXPECT_EQ(seen.succeeded, c.followed) << seen.error;
        if (c.followed) {
            EXPECT_EQ(seen.code, 200);
            EXPECT_NE(seen.body.find("GIK:6f1c2a7e"), std::string::npos) << "headers stay on a same-origin hop";
        } else {
            EXPECT_TRUE(seen.body.empty());
            EXPECT_NE(seen.error.find(c.errorPart), std::string::npos) << seen.error;
        }
    }

    Seen keys;
    client()->send(request(other.url("/keys-seen"), keys));
    runFramesUntilIdle();
    EXPECT_EQ(keys.body, "0") << "no key reached the other origin";
    client()->setCaInfo("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
