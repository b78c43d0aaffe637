// A title and a message shown to the player without stopping the frame loop.
//
//     MessageBox::show("Network not Reacheable!", "Try More Apps Later");
//
// Every box is recorded (shown(), for tests) and handed to the observers
// (the headless runner writes {"ev":"messagebox"} from them). It is then
// presented: by default the engine draws it above the running scene
// (MessageBoxLayer, through the director's notification node) until its
// button is pressed; a host with its own dialogs (Android) sets a presenter
// instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace loom {

struct MessageBoxRecord {
    std::string title;
    std::string message;
};

class MessageBox {
public:
    using Observer = std::function<void(const MessageBoxRecord& box)>;
    using Presenter = std::function<void(const MessageBoxRecord& box)>;

    static void show(const std::string& title, const std::string& message);

    // Returns an id for removeObserver.
    static int addObserver(Observer observer);
    static void removeObserver(int id);

    // Every box shown since start (or the last clearShown).
    static const std::vector<MessageBoxRecord>& shown();
    static void clearShown();

    // Replaces the engine's drawn box; an empty presenter restores it.
    static void setPresenter(Presenter presenter);

    // The drawn boxes still open, oldest first; closes the newest one.
    static int openCount();
    static void closeTop();

    // Font and size (in points at content scale 1) of the drawn box.
    static void setFont(const std::string& fontName, float fontSize);
};

}  // namespace loom
