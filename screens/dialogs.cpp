#include "screens/dialogs.h"

#include "game/qxnurvo.h"
#include "platform/runtime.h"

namespace qx {

namespace {
FormDesign dialog(const char* name, const char* caption, Twips width, Twips height, const char* icon) {
    return {.name = name,
            .caption = caption,
            .backColor = colors::kBlack,
            .clientWidth = width,
            .clientHeight = height,
            .border = BorderKind::FixedSingle,
            .movable = true,
            .showInTaskbar = false,
            .icon = icon,
            .role = FormRole::Dialog};
}
}  // namespace

Info::Info(Runtime& runtime) : Form(runtime, dialog(kName, "Info", 5670, 3540, assets::kInfoIcon)) {
    cmdOK.onClick = [this] { unload(); };
    setTabOrder({&cmdOK});
}

Regeln::Regeln(Runtime& runtime) : Form(runtime, dialog(kName, "Regeln", 5820, 5565, assets::kRulesIcon)) {
    // The game form comes back first, freshly loaded should it have been closed.
    Command1.onClick = [this] {
        this->runtime().form<QXNurvo>().setVisible(true);
        unload();
    };
    setTabOrder({&Command1});
}

Cheats::Cheats(Runtime& runtime)
    : Form(runtime, dialog(kName, "QX Nurvo - Cheats", 6465, 6450, assets::kGameIcon)) {
    Command1.onClick = [this] { unload(); };
    setTabOrder({&Command1});
}

}  // namespace qx
