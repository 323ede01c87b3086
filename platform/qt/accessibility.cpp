#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/convert.h"

namespace qx::qt {

namespace {

QAccessibleInterface* roles(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<LabelWidget*>(object)) return new QAccessibleWidget(w, QAccessible::StaticText);
    if (auto* w = dynamic_cast<ImageWidget*>(object))
        return new QAccessibleWidget(w, w->clickable() ? QAccessible::Button : QAccessible::Graphic);
    if (auto* w = dynamic_cast<FrameWidget*>(object)) return new QAccessibleWidget(w, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(roles);
}

QString withoutMnemonic(const std::string& caption) {
    QString out;
    const QString in = toQString(caption);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

void updateAccessibleName(const Control& control, QWidget& widget) {
    QString name = toQString(control.accessibleName());
    if (name.isEmpty() && control.kind() == ControlKind::Label)
        name = withoutMnemonic(static_cast<const Label&>(control).caption());
    if (name.isEmpty() && control.kind() == ControlKind::CommandButton)
        name = withoutMnemonic(static_cast<const CommandButton&>(control).caption());
    if (name.isEmpty()) name = toQString(control.toolTip());
    if (widget.accessibleName() == name) return;
    widget.setAccessibleName(name);
    QAccessibleEvent changed(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace qx::qt
