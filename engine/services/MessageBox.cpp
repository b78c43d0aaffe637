#include "engine/services/MessageBox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/services/MessageBoxLayer.h"

namespace loom {

namespace {

struct ObserverEntry {
    int id;
    MessageBox::Observer fn;
};

struct State {
    std::vector<MessageBoxRecord> shown;
    std::vector<ObserverEntry> observers;
    int nextObserverId = 1;
    MessageBox::Presenter presenter;
    std::string fontName = "Fonts/GROBOLD.ttf";
    float fontSize = 28.0f;
    // The node the director draws after the scene; holds the open boxes.
    Node* overlay = nullptr;
    std::vector<MessageBoxLayer*> open;  // not owned: children of the overlay
};

State& state() {
    static State* s = new State();  // lives for the whole process
    return *s;
}

// The director drops its notification node on reset; put ours back.
Node* overlayNode() {
    State& s = state();
    Director* d = Director::sharedDirector();
    if (!s.overlay) {
        s.overlay = Node::create();
        s.overlay->retain();
    }
    if (d->notificationNode() != s.overlay) {
        s.open.clear();
        s.overlay->removeAllChildrenWithCleanup(true);
        d->setNotificationNode(s.overlay);
    }
    return s.overlay;
}

void presentDrawn(const MessageBoxRecord& box) {
    State& s = state();
    const float factor = Director::sharedDirector()->contentScaleFactor();
    MessageBoxLayer* layer =
        MessageBoxLayer::create(box.title, box.message, s.fontName, s.fontSize / (factor > 0 ? factor : 1));
    if (!layer) {
        log("message box could not be drawn: %s", box.title.c_str());
        return;
    }
    layer->setOnClosed([](MessageBoxLayer* l) {
        auto& open = state().open;
        open.erase(std::remove(open.begin(), open.end(), l), open.end());
    });
    overlayNode()->addChild(layer, static_cast<int>(s.open.size()) + 1);
    s.open.push_back(layer);
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& message) {
    State& s = state();
    const MessageBoxRecord box{title, message};
    log("message box: %s | %s", title.c_str(), message.c_str());
    s.shown.push_back(box);
    const std::vector<ObserverEntry> observers = s.observers;  // one may remove itself
    for (const ObserverEntry& e : observers) {
        if (e.fn) e.fn(box);
    }
    if (s.presenter) {
        s.presenter(box);
    } else {
        presentDrawn(box);
    }
}

int MessageBox::addObserver(Observer observer) {
    State& s = state();
    const int id = s.nextObserverId++;
    s.observers.push_back({id, std::move(observer)});
    return id;
}

void MessageBox::removeObserver(int id) {
    auto& v = state().observers;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const ObserverEntry& e) { return e.id == id; }), v.end());
}

const std::vector<MessageBoxRecord>& MessageBox::shown() { return state().shown; }

void MessageBox::clearShown() { state().shown.clear(); }

void MessageBox::setPresenter(Presenter presenter) { state().presenter = std::move(presenter); }

int MessageBox::openCount() {
    State& s = state();
    if (s.overlay && Director::sharedDirector()->notificationNode() != s.overlay) s.open.clear();
    return static_cast<int>(s.open.size());
}

void MessageBox::closeTop() {
    if (openCount() == 0) return;
    state().open.back()->close();
}

void MessageBox::setFont(const std::string& fontName, float fontSize) {
    state().fontName = fontName;
    state().fontSize = fontSize;
}

}  // namespace loom
