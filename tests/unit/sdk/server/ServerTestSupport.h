// What the server configuration client's tests share: a temporary writable
// directory, the real asset tree (for the sample document), a host that
// answers the network state, a delegate that records what it is told, a log
// and stderr capture, and a real HTTP server on 127.0.0.1.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../support/PythonServer.h"
#include "PumpUntilIdle.h"

#include "ads/NetworkAdObj.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "host/HostBackend.h"
#include "host/HostSeam.h"
#include "server/CrossPromo.h"
#include "server/VorloHTTPServiceX.h"
#include "server/VorloServiceDelegate.h"

namespace servertest {

inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// A fresh folder below /tmp, removed with everything in it.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/silkora-server-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// document_server.py serving the files of a temporary folder.
class DocumentServer {
public:
    DocumentServer()
        : server_(std::string(SILKORA_SOURCE_DIR) + "/tests/unit/sdk/server/document_server.py", {root_.path()}) {}
    DocumentServer(const DocumentServer&) = delete;
    DocumentServer& operator=(const DocumentServer&) = delete;

    int port() const { return server_.port(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }
    std::string url(const std::string& path) const { return base() + path; }
    // Serves `bytes` at `path`, answered with `status`.
    void serve(const std::string& path, const std::string& bytes, int status = 200) {
        writeFile(root_.file(path), bytes);
        if (status != 200) writeFile(root_.file(path + ".status"), std::to_string(status));
    }
    // One line per request: path, Authorization, GIK, order of those headers.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream f(root_.file("requests.log"));
        for (std::string line; std::getline(f, line);) lines.push_back(line);
        return lines;
    }

private:
    TempDir root_;  // before the server, which serves it
    test_support::PythonServer server_;
};

// Answers the host's network state; every other call is found and empty.
class NetworkHost : public HostBackend {
public:
    HostResult callStatic(const char*, const char* method, const char*, const HostArgs&) override {
        HostResult result;
        result.found = true;
        if (std::string(method) == "NetworkIsPresent") result.intValue = networkStatus;
        return result;
    }
    int networkStatus = 2;
};

// Each call as one line of text, in order:
//   "ads null" or "ads at_end[CHARTBOOST/0/1/Interstitial] at_launch[...]"
//   "games on|off [Name:priority:localImagePath ...]" (localImagePath "-" when empty)
class RecordingDelegate : public VorloServiceDelegate {
public:
    void onAdMediationResponse(loom::Dictionary* placements) override {
        if (!placements) {
            calls.push_back("ads null");
            return;
        }
        std::string text = "ads";
        for (const std::string& tag : placements->allKeys()) {
            text += " " + tag + "[";
            auto* records = static_cast<loom::Array*>(placements->objectForKey(tag));
            bool first = true;
            for (loom::Ref* r : *records) {
                auto* n = static_cast<NetworkAdObj*>(r);
                text += (first ? "" : " ") + n->name + "/" + std::to_string(n->id) + "/" +
                        std::to_string(n->priority) + "/" + n->type;
                first = false;
            }
            text += "]";
        }
        calls.push_back(text);
    }
    void onCrossPromoResponse(loom::Array* games, bool superMode) override {
        std::string text = std::string("games ") + (superMode ? "on" : "off") + " [";
        bool first = true;
        for (loom::Ref* r : *games) {
            auto* g = static_cast<CrossPromo*>(r);
            text += (first ? "" : " ") + g->name + ":" + std::to_string(g->priority);
            first = false;
        }
        calls.push_back(text + "]");
        lastGames.clear();
        for (loom::Ref* r : *games) lastGames.push_back(static_cast<CrossPromo*>(r)->localImagePath);
    }
    std::vector<std::string> calls;
    std::vector<std::string> lastGames;  // local image paths of the last list
};

// The writable directory, the asset tree and the host for one test; the log
// is kept in `lines`. Pending HTTP requests are run before the test ends.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::FileUtils& files = loom::FileUtils::shared();
        savedWritable_ = files.getWritablePath();
        savedRoot_ = files.resourceRoot();
        savedDir_ = files.resourceDirectory();
        files.setWritablePath(writable.path() + "/");
        files.setResourceRoot(SILKORA_SOURCE_DIR);
        files.setResourceDirectory("Images");
        HostSeam::setBackend(&host);
        loom::setLogToStderr(false);
        sink_ = loom::addLogSink([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        pump();
        loom::removeLogSink(sink_);
        loom::setLogToStderr(true);
        HostSeam::setBackend(nullptr);
        loom::FileUtils& files = loom::FileUtils::shared();
        files.setWritablePath(savedWritable_);
        files.setResourceRoot(savedRoot_);
        files.setResourceDirectory(savedDir_);
        loom::AutoreleasePool::current().drain();
    }

    // Runs response handlers, and collects the icons the picture workers
    // finish, until no request and no icon is left.
    void pump() { pumpUntilIdle(); }

    std::string cachePath() const { return writable.file("ads.data"); }

    bool logged(const std::string& line) const {
        for (const std::string& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    bool loggedContaining(const std::string& part) const {
        for (const std::string& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempDir writable;
    NetworkHost host;
    std::vector<std::string> lines;

private:
    int sink_ = 0;
    std::string savedWritable_, savedRoot_, savedDir_;
};

}  // namespace servertest
