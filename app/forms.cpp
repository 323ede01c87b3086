#include "app/forms.h"

#include "game/qxnurvo.h"
#include "platform/runtime.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"

namespace qx {

void registerForms(Runtime& runtime, const catalog::Source& questions) {
    runtime.registerForm<Start>();
    runtime.registerForm<QXNurvo>([&questions](Runtime& r) { return std::make_unique<QXNurvo>(r, questions); });
    runtime.registerForm<Info>();
    runtime.registerForm<Regeln>();
    runtime.registerForm<Cheats>();
    runtime.registerForm<Ende>();
}

}  // namespace qx
