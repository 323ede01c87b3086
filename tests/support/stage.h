#pragma once

#include <string>
#include <vector>

#include "app/forms.h"
#include "platform/control.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/scripted_services.h"
#include "platform/runtime.h"

namespace qx::test {

// A whole program without a window: the six forms on a manual clock, with a
// scripted message box, a scripted random source and a recording sound player.
struct Stage {
    ManualClock clock;
    ScriptedMessageBox messages;
    ScriptedRandom random;
    RecordingSound sound;
    Runtime runtime{{clock, messages, random, sound}};

    Stage() { registerForms(runtime); }

    template <class T>
    T& show() {
        T& f = runtime.form<T>();
        f.show();
        return f;
    }

    // The names of the controls a player can see, in stacking order.
    static std::vector<std::string> visibleControls(const Form& f) {
        std::vector<std::string> out;
        for (Control* c : f.allControls())
            if (c->reallyVisible() && c->kind() != ControlKind::Timer && c->kind() != ControlKind::Sound)
                out.push_back(c->name());
        return out;
    }
};

}  // namespace qx::test
