// QX Nurvo - Die Kwelda Show, the browser edition: the same forms as the
// desktop program, drawn by the page (web/page.js). main() makes the services
// and registers the forms; the intro starts when the player presses "Spielen",
// which stands for launching the program, so that its sound may play.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/forms.h"
#include "catalog/question_file.h"
#include "catalog/source.h"
#include "catalog/web_inflate.h"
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

// A teacher's question file, chosen on the page before "Spielen": it lives as
// long as the forms that ask it.
std::unique_ptr<catalog::Source> ownQuestions;

}  // namespace

// The page keeps the bytes of the chosen file until they are taken.
EM_JS(void, qx_page_take_file, (char* to), {
    HEAPU8.set(Module.qxFileBytes, to);
    Module.qxFileBytes = null;
});
// What the check of the file says, a line each; `fine` when it is played.
EM_JS(void, qx_page_questions_checked, (int fine, const char* report), {
    Module.qxQuestionsChecked(fine !== 0, UTF8ToString(report));
});

extern "C" {

EMSCRIPTEN_KEEPALIVE void qx_start() {
    if (program->runtime.loaded<Start>() || program->runtime.ended()) return;
    program->runtime.form<Start>().show();
    program->view.render();
}

// Reads and checks the file the page holds (`size` bytes, its name for the
// report) and, when it has no fault, plays its questions from now on instead
// of the built-in ones. A workbook is inflated by the page, so the page calls
// this asynchronously.
EMSCRIPTEN_KEEPALIVE void qx_questions(int size, const char* name) {
    if (program->runtime.loaded<Start>()) return;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) qx_page_take_file(bytes.data());
    const catalog::QuestionFile file = catalog::readQuestionFile(std::move(bytes), catalog::webInflate);
    std::string report;
    for (const std::string& line : catalog::howRead(file)) report += line + '\n';
    if (!file.faults.empty()) {
        for (const catalog::Fault& f : file.faults) report += catalog::describe(name, f) + '\n';
        report += std::string(name) + ": " + std::to_string(file.faults.size()) +
                  " Fehler, die Datei wird so nicht gespielt";
        qx_page_questions_checked(0, report.c_str());
        return;
    }
    ownQuestions = std::make_unique<catalog::Source>(file.source());
    registerForms(program->runtime, *ownQuestions);
    report += std::string(name) + ": " + std::to_string(file.rows.size()) + " Fragen in " +
              std::to_string(catalog::kLevels) + " Stufen, alles in Ordnung";
    qx_page_questions_checked(1, report.c_str());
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
