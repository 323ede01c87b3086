#include "platform/web/web_services.h"

#include <emscripten.h>

#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform/web/web_view.h"

// The page's side of the services lives in web/page.js, on its Module object.
EM_JS(void, qx_page_schedule, (int id, int ms), { Module.qxSchedule(id, ms); });
EM_JS(void, qx_page_cancel, (int id), { Module.qxCancel(id); });
EM_JS(double, qx_page_now, (), { return Date.now(); });
EM_JS(void, qx_page_play, (const char* name), { Module.qxPlay(UTF8ToString(name)); });
EM_JS(void, qx_page_message_open, (const char* text), { Module.qxMessageOpen(UTF8ToString(text)); });
EM_ASYNC_JS(int, qx_page_message_wait, (), { return await Module.qxMessageWait(); });
EM_JS(void, qx_page_message_close, (), { Module.qxMessageClose(); });

namespace qx::web {

void WebClock::schedule(Timer& timer, int intervalMs) {
    int& id = ids_[&timer];
    if (id == 0) {
        id = nextId_++;
        timers_[id] = &timer;
    }
    // The page replaces a running interval of the same number: a fresh period.
    qx_page_schedule(id, intervalMs);
}

void WebClock::cancel(Timer& timer) {
    auto it = ids_.find(&timer);
    if (it == ids_.end()) return;
    qx_page_cancel(it->second);
    timers_.erase(it->second);
    ids_.erase(it);
}

std::int64_t WebClock::nowMs() const { return static_cast<std::int64_t>(qx_page_now()); }

void WebClock::fire(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->elapse();
}

void WebMessageBox::show(const std::string& text) {
    // What the handler wrote before the box is on the screen behind it.
    view_.render();
    qx_page_message_open(text.c_str());
    // A click on OK closes the box; a key closes it only as the runtime's rule
    // for the box's keys allows, as on the desktop.
    for (;;) {
        const int pressed = qx_page_message_wait();
        if (pressed == kOkClicked) break;
        const KeyRepeat repeat = pressed & kRepeated ? KeyRepeat::AutoRepeat : KeyRepeat::Fresh;
        if (runtime_.keyClosesMessage(pressed & ~kRepeated, repeat)) break;
    }
    qx_page_message_close();
}

void WebSoundPlayer::play(const std::string& sound) { qx_page_play(sound.c_str()); }

}  // namespace qx::web
