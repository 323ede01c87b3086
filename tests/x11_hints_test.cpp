// What each form's window tells an X11 window manager and a screen reader,
// read back from the real window on a private Xvfb server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "assets/names.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/liberation_sans.h"
#include "platform/qt/qt_view.h"
#include "game/qxnurvo.h"
#include "screens/ende.h"
#include "screens/start.h"
#include "support/form_lookup.h"
#include "support/stage.h"

extern char** environ;

namespace qx::test {
namespace {

// An Xvfb of its own on the first free display, which it names through a pipe.
class Xvfb {
public:
    // Returns the display, or an empty string with the reason in why.
    std::string start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) return why = "no pipe", "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                              nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid_ = 0;
            return why = "Xvfb could not be started (is the package xvfb installed?)", "";
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return why = "Xvfb started but named no display within 10 s", "";
        return ":" + number;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

class X11HintsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<Xvfb>();
        const std::string display = server_->start(whyNot_);
        if (display.empty()) return;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        qx::qt::useLiberationSans2();
        app_ = std::make_unique<qt::Application>(argc_, argv_);
    }
    static void TearDownTestSuite() {
        app_.reset();
        server_.reset();
    }
    void SetUp() override {
        if (!app_) GTEST_SKIP() << "no X server could start: " << whyNot_;
    }

    // The five numbers of _MOTIF_WM_HINTS on the window: flags, functions,
    // decorations, input mode, status.
    static std::array<std::uint32_t, 5> motifHints(QWidget& window) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11->connection();
        static constexpr char kName[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 0, 5), nullptr);
        std::array<std::uint32_t, 5> out{};
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 20)
            std::memcpy(out.data(), xcb_get_property_value(reply), 20);
        std::free(reply);
        std::free(atom);
        return out;
    }

    // Gives the keys to a window, as a window manager does (this server has
    // none); with none, to a bare X window as another program's.
    static void giveKeysTo(std::optional<WId> window) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11->connection();
        xcb_window_t target = 0;
        if (window) {
            target = static_cast<xcb_window_t>(*window);
        } else {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            target = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, target, screen->root, 0, 0, 10, 10, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            xcb_map_window(c, target);
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    static inline std::unique_ptr<Xvfb> server_;
    static inline std::unique_ptr<qt::Application> app_;
    static inline std::string whyNot_;
    static inline int argc_ = 1;
    static inline char name_[] = "qx_x11_tests";
    static inline char* argv_[] = {name_, nullptr};
};

// The bits as the Motif window-manager hints define them.
constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
constexpr std::uint32_t kMove = 4, kClose = 32;
constexpr std::uint32_t kBorderAndTitle = 2 | 8, kMenu = 16;

TEST_F(X11HintsTest, OnlyTheFormsThatMayBeMovedAllowMovingAndOnlyThoseWithACloseBoxClosing) {
    struct Case {
        Form& (*load)(Runtime&);
        std::uint32_t functions;
        std::uint32_t decorations;
    };
    const Case cases[] = {
        {formOf<Start>, kMove, kBorderAndTitle},  // no control box, but it can be moved
        {formOf<QXNurvo>, kClose, kBorderAndTitle | kMenu},
        {formOf<Info>, kMove | kClose, kBorderAndTitle | kMenu},
        {formOf<Regeln>, kMove | kClose, kBorderAndTitle | kMenu},
        {formOf<Cheats>, kMove | kClose, kBorderAndTitle | kMenu},
        {formOf<Ende>, 0, 0},
    };
    Stage stage;
    qt::QtView view(stage.runtime, assets::kPointer);
    for (const Case& c : cases) {
        Form& f = c.load(stage.runtime);
        f.show();
        QWidget& window = *view.window(f);
        QApplication::processEvents();
        ASSERT_TRUE(window.isVisible()) << f.name();
        EXPECT_EQ(motifHints(window), (std::array<std::uint32_t, 5>{kFunctionsAndDecorations, c.functions,
                                                                    c.decorations, 0, 0}))
            << f.name();
    }
}

// What the screen reader's bridge hears: the windows that became active, through
// an event filter of the application, as the bridge listens.
class ActivationsHeard : public QObject {
public:
    ActivationsHeard() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && e->spontaneous()) heard.push_back(watched);
        return false;
    }
    std::vector<QObject*> heard;
};

TEST_F(X11HintsTest, AWindowIsAnnouncedAsItOpensNotAsABoxGivesItTheKeysBack) {
    ActivationsHeard bridge;
    QWidget game;
    game.show();
    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    EXPECT_EQ(bridge.heard, std::vector<QObject*>{&game});

    // A box opens over it and is closed: the box is heard, the window it
    // gives the keys back to is not heard again, though it is active again.
    bool shown = false;
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("QX Nurvo"), QStringLiteral("Richtig"), QMessageBox::Ok,
                        &game);
        QTimer::singleShot(0, &box, [&] {
            box.activateWindow();
            shown = QTest::qWaitFor([&] { return box.isActiveWindow(); });
            box.accept();
        });
        box.exec();
        ASSERT_TRUE(shown);
        giveKeysTo(game.winId());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
        ASSERT_EQ(bridge.heard.size(), 2u);
        EXPECT_EQ(bridge.heard[1], &box);
    }

    // Coming back from another program (no window of the game was active in
    // between), the player hears which window the keys went to.
    giveKeysTo(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.isActiveWindow(); }));
    giveKeysTo(game.winId());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    ASSERT_EQ(bridge.heard.size(), 3u);
    EXPECT_EQ(bridge.heard[2], &game);
}

}  // namespace
}  // namespace qx::test
