// Plays a scripted game without a display and writes a PNG of every screen.
//
//   screenshot_tour OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/forms.h"
#include "assets/names.h"
#include "catalog/source.h"
#include "game/qxnurvo.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/scripted_services.h"
#include "platform/qt/form_window.h"
#include "platform/qt/liberation_sans.h"
#include "platform/qt/qt_view.h"
#include "platform/runtime.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"

namespace {

using namespace qx;

class Tour {
public:
    explicit Tour(QString dir) : dir_(std::move(dir)) {
        registerForms(runtime_, catalog::Source::builtIn());
        view_ = std::make_unique<qt::QtView>(runtime_, assets::kPointer);
    }

    void shoot(const QString& name, const Form& f) {
        qt::FormWindow* w = view_->window(f);
        if (!w) return;
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/%2.png").arg(dir_, name);
        w->grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    void advance(int ms) {
        clock_.advance(ms);
        QApplication::processEvents();
    }
    template <class T>
    T& form() {
        return runtime_.form<T>();
    }

    ManualClock clock_;
    ScriptedMessageBox messages_;
    ScriptedRandom random_{7};
    RecordingSound sound_;
    Runtime runtime_{{clock_, messages_, random_, sound_}};
    std::unique_ptr<qt::QtView> view_;
    QString dir_;
};

void answer(Tour& t, QXNurvo& g, bool right) {
    const char key = g.questions().question(g.Text4.number()).right;
    const char letter = right ? key : (key == 'A' ? 'B' : 'A');
    CommandButton* b[] = {&g.Commanda, &g.Commandb, &g.Commandc, &g.Commandd};
    t.runtime_.click(*b[letter - 'A']);
}

// Opens the cheat box with C and types the code into it.
void cheat(Tour& t, QXNurvo& g, const char* code) {
    t.runtime_.pressKey(g, keys::kC);
    t.runtime_.type(g.Text11, code);
}

void next(Tour& t, QXNurvo& g) {
    t.runtime_.click(g.Command2.visible() ? g.Command2 : g.Command5);
    t.advance(2400);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: screenshot_tour OUTPUT_DIR\n", stderr);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform's notices about what it cannot do are no news here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    qx::qt::useLiberationSans2();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QDir().mkpath(argv[1]);
    Tour t(argv[1]);

    Start& intro = t.form<Start>();
    intro.show();
    t.shoot("01-intro-title", intro);
    t.advance(3000);
    t.shoot("02-intro-word", intro);
    t.advance(3500);
    t.shoot("03-intro-waiting", intro);
    t.runtime_.click(intro.Image2);

    auto& g = t.form<QXNurvo>();
    t.shoot("04-start-screen", g);
    t.runtime_.click(g.Image4);
    t.advance(2800);
    t.shoot("05-option-panel", g);
    t.runtime_.click(g.Label6);
    t.shoot("06-info", t.form<Info>());
    t.runtime_.click(t.form<Info>().cmdOK);
    t.runtime_.click(g.Image4);
    t.runtime_.click(g.Label7);
    t.shoot("07-rules", t.form<Regeln>());
    t.runtime_.click(t.form<Regeln>().Command1);

    cheat(t, g, "qzchanc");
    t.shoot("08-cheat-box", g);
    t.runtime_.type(g.Text11, "es");

    t.runtime_.click(g.Image1);
    t.advance(800);
    t.shoot("09-intro-frame", g);
    t.advance(1600);
    t.shoot("10-question", g);
    answer(t, g, true);
    t.shoot("11-answered", g);
    next(t, g);
    answer(t, g, false);
    t.shoot("12-spared-wrong-answer", g);
    for (int i = 0; i < 2; ++i) {
        next(t, g);
        answer(t, g, false);
    }
    t.shoot("13-lost-with-cheat", g);
    t.runtime_.click(g.Command1);

    cheat(t, g, "qzkicker");
    t.runtime_.click(g.Image1);
    t.advance(2400);
    t.shoot("14-football-theme", g);
    answer(t, g, false);
    t.shoot("15-lost", g);
    t.runtime_.click(g.Command1);

    cheat(t, g, "qzcartoonix");
    cheat(t, g, "qzwobble");
    t.runtime_.click(g.Image1);
    t.advance(800);
    t.shoot("16-cartoon-intro-frame", g);
    t.advance(1650);
    t.shoot("17-cartoon-wobble", g);
    answer(t, g, true);
    for (int level = 1; level < 15; ++level) {
        next(t, g);
        answer(t, g, true);
    }
    t.advance(250);
    t.shoot("18-win", g);
    t.runtime_.click(g.Command4);
    t.shoot("19-cheats", t.form<Cheats>());
    t.runtime_.click(t.form<Cheats>().Command1);

    t.runtime_.click(g.Command3);
    Ende& end = t.form<Ende>();
    t.advance(1000);
    t.shoot("20-end-rising", end);
    t.advance(1400);
    t.shoot("21-end-last", end);
    return 0;
}
