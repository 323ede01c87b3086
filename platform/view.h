#pragma once

#include "platform/types.h"

namespace qx {

class Form;
class Control;

// What draws the forms: told of every change the handlers make. The headless
// runtime has none.
class View {
public:
    virtual ~View() = default;
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    // The form is gone; it stays valid until the current handler has finished.
    virtual void formUnloaded(Form&) {}
    virtual void formChanged(Form&, Property) {}
    virtual void controlChanged(Control&, Property) {}
    virtual void focusChanged(Form&) {}
    // Called after each handler run, when nothing is on the stack any more.
    virtual void settled() {}
    virtual void programEnded() {}
};

}  // namespace qx
