#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/services.h"

namespace qx {
class Runtime;
}

namespace qx::web {

class WebView;

// Every timer is a setInterval of the page, known to it by a number. The page
// calls fire() with that number; while a message box is open it calls nothing,
// so a tick that falls due then is dropped, as the desktop's runtime refuses it.
class WebClock : public Clock {
public:
    void schedule(Timer& timer, int intervalMs) override;
    void cancel(Timer& timer) override;
    std::int64_t nowMs() const override;

    // The page's interval of the given number has elapsed.
    void fire(int id);

private:
    std::map<int, Timer*> timers_;
    std::map<const Timer*, int> ids_;
    int nextId_ = 1;
};

// The page's modal box: the handler that opens it waits (WebAssembly's stack
// is unwound and rewound around each wait) until the player has clicked OK,
// or pressed a key that the runtime lets close it.
class WebMessageBox : public MessageBox {
public:
    WebMessageBox(WebView& view, const Runtime& runtime) : view_(view), runtime_(runtime) {}
    void show(const std::string& text) override;

    // What the page hands back from a wait: 0 for OK clicked, else the key's
    // code, with kRepeated set when the browser repeats a key held down.
    static constexpr int kOkClicked = 0;
    static constexpr int kRepeated = 0x10000;

private:
    WebView& view_;
    const Runtime& runtime_;
};

// Plays a sound file served beside the page, under its resource name.
class WebSoundPlayer : public SoundPlayer {
public:
    void play(const std::string& sound) override;
};

}  // namespace qx::web
