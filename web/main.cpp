// QX Nurvo - Die Kwelda Show, the browser edition: the same forms as the
// desktop program, drawn by the page (web/page.js). main() makes the services
// and registers the forms; the intro starts when the player presses "Spielen",
// which stands for launching the program, so that its sound may play.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "app/forms.h"
#include "catalog/source.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/web/web_services.h"
#include "platform/web/web_view.h"
#include "screens/start.h"

namespace {

using namespace qx;

// The program lives as long as the page: main() returns, the page stays.
struct Program {
    web::WebClock clock;
    TwisterRandom random{static_cast<std::uint64_t>(emscripten_date_now())};
    web::WebSoundPlayer sound;
    Runtime runtime;
    web::WebView view{runtime};
    web::WebMessageBox messageBox{view, runtime};

    Program() : runtime({clock, messageBoxRef(), random, sound}) { registerForms(runtime, catalog::Source::builtIn()); }

    // The box needs the view, the view the runtime, the runtime the box: the
    // runtime keeps only a reference, handed in before the box is built.
    MessageBox& messageBoxRef() { return messageBox; }
};

Program* program = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qx_start() {
    if (program->runtime.loaded<Start>() || program->runtime.ended()) return;
    program->runtime.form<Start>().show();
    program->view.render();
}

EMSCRIPTEN_KEEPALIVE void qx_fire(int timer) { program->clock.fire(timer); }
EMSCRIPTEN_KEEPALIVE void qx_click_at(std::uintptr_t form, int x, int y) { program->view.clickAt(form, x, y); }
EMSCRIPTEN_KEEPALIVE void qx_click(std::uintptr_t control) { program->view.click(control); }
EMSCRIPTEN_KEEPALIVE void qx_key(std::uintptr_t form, int code, int shift, int repeated) {
    program->view.pressKey(form, code, shift, repeated ? KeyRepeat::AutoRepeat : KeyRepeat::Fresh);
}
EMSCRIPTEN_KEEPALIVE void qx_accelerator(std::uintptr_t form, int letter, int shift) {
    program->view.pressAccelerator(form, static_cast<char>(letter), shift);
}
EMSCRIPTEN_KEEPALIVE void qx_edit(std::uintptr_t box, const char* text) { program->view.edit(box, text); }
EMSCRIPTEN_KEEPALIVE void qx_focus(std::uintptr_t control) { program->view.focus(control); }
EMSCRIPTEN_KEEPALIVE void qx_close(std::uintptr_t form) { program->view.close(form); }
}

int main() {
    program = new Program;
    return 0;
}
