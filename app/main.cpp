// QX Nurvo - Die Kwelda Show
#include <cstdio>

#include "app/startup.h"

int main(int argc, char** argv) {
    if (!qx::app::haveDisplay()) {
        std::fputs("QX Nurvo needs a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY); "
                   "to play on a virtual screen, start it with xvfb-run -a\n",
                   stderr);
        return 1;
    }
    qx::app::Game game(argc, argv);
    game.start(qx::catalog::Source::builtIn());
    qx::app::endProcess(game.exec());
}
