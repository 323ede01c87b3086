#pragma once

#include <QString>
#include <string>

class QWidget;

namespace qx {
class Control;
}

namespace qx::qt {

// Gives the drawn controls their roles for screen readers: captions are
// static text, clickable pictures buttons, other pictures graphics.
void installAccessibility();

// What a screen reader calls the control: its own accessible name, else its
// caption or text, else its tooltip. Tells the reader when it changed.
void updateAccessibleName(const Control& control, QWidget& widget);

// A caption without its accelerator marks.
QString withoutMnemonic(const std::string& caption);

}  // namespace qx::qt
