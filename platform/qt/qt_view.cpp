#include "platform/qt/qt_view.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <cstdio>
#include <utility>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_services.h"
#include "platform/runtime.h"

namespace qx::qt {

QtView::QtView(Runtime& runtime, std::string pointer) : runtime_(runtime), pointerFile_(std::move(pointer)) {
    runtime_.setView(this);
    installAccessibility();
}

QtView::~QtView() {
    if (runtime_.view() == this) runtime_.setView(nullptr);
    for (auto& [form, window] : windows_) delete window.data();
}

FormWindow* QtView::window(const Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* QtView::widget(const Control& c) const {
    FormWindow* w = window(c.form());
    return w ? w->widget(c) : nullptr;
}

const QPixmap& QtView::pixmap(const std::string& name) {
    auto it = pixmaps_.find(name);
    if (it == pixmaps_.end()) it = pixmaps_.emplace(name, QPixmap(resourcePath(name))).first;
    return it->second;
}

const QCursor& QtView::customPointer() {
    if (!pointer_) {
        // The hot spot is kept in the pointer file's directory entry.
        QFile file(resourcePath(pointerFile_));
        QPixmap picture;
        int hotX = 0, hotY = 0;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.size() > 14) {
                hotX = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
                hotY = static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8;
            }
            picture.loadFromData(bytes, "CUR");
        }
        pointer_ = picture.isNull() ? std::make_unique<QCursor>(Qt::PointingHandCursor)
                                    : std::make_unique<QCursor>(picture, hotX, hotY);
    }
    return *pointer_;
}

void QtView::formShown(Form& f) {
    QPointer<FormWindow>& w = windows_[&f];
    if (!w) w = new FormWindow(*this, f);
    w->placeOnScreen();
    w->show();
    w->raise();
    w->activateWindow();
    w->syncFocus();
}

void QtView::formHidden(Form& f) {
    if (FormWindow* w = window(f)) w->hide();
}

void QtView::formUnloaded(Form& f) {
    auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    if (FormWindow* w = it->second.data()) {
        w->detach();
        w->hide();
        // The window may be the sender of the click that unloaded its form.
        w->deleteLater();
    }
    windows_.erase(it);
}

void QtView::formChanged(Form& f, Property) {
    if (FormWindow* w = window(f)) w->syncForm();
}

void QtView::controlChanged(Control& c, Property p) {
    if (FormWindow* w = window(c.form())) w->syncControl(c, p);
}

void QtView::focusChanged(Form& f) {
    // Within a handler the focus may pass over several controls on its way
    // (the answers are disabled one by one): Qt and the bus hear only where
    // it ends, when the handler has finished.
    if (runtime_.busy()) return;
    if (FormWindow* w = window(f)) w->syncFocus();
}

void QtView::settled() {
    for (auto& [form, w] : windows_)
        if (w) w->syncFocus();
}

void QtView::programEnded() {
    if (runtime_.failure().empty()) {
        QCoreApplication::exit(0);
        return;
    }
    std::fprintf(stderr, "qxnurvo: a handler failed: %s\n", runtime_.failure().c_str());
    QCoreApplication::exit(1);
}

}  // namespace qx::qt
