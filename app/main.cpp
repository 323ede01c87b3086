// QX Nurvo - Die Kwelda Show
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fputs("QX Nurvo needs a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY); "
                   "to play on a virtual screen, run: xvfb-run -a ./qx run\n",
                   stderr);
        return 1;
    }
    qx::app::Game game(argc, argv);
    game.start();
    return game.exec();
}
