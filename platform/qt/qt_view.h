#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "platform/view.h"

namespace qx {
class Runtime;
}

namespace qx::qt {

class FormWindow;

// Draws the model with Qt widgets: one top-level window per shown form and one
// child widget per drawn control, kept in step with every property write.
// Mouse and keys are handed back to the runtime as player input.
class QtView : public View {
public:
    // `pointer` names the file of the custom mouse pointer among the built-in
    // resources; its hot spot is read from the file.
    QtView(Runtime& runtime, std::string pointer);
    ~QtView() override;

    Runtime& runtime() const { return runtime_; }
    // The window of a loaded, shown form, or nullptr.
    FormWindow* window(const Form& f) const;
    QWidget* widget(const Control& c) const;

    // Pictures are decoded when first drawn, once per resource.
    const QPixmap& pixmap(const std::string& name);
    const QCursor& customPointer();

    void formShown(Form& f) override;
    void formHidden(Form& f) override;
    void formUnloaded(Form& f) override;
    void formChanged(Form& f, Property p) override;
    void controlChanged(Control& c, Property p) override;
    void focusChanged(Form& f) override;
    void settled() override;
    void programEnded() override;

private:
    Runtime& runtime_;
    std::map<const Form*, QPointer<FormWindow>> windows_;
    std::map<std::string, QPixmap> pixmaps_;
    std::string pointerFile_;
    std::unique_ptr<QCursor> pointer_;
};

}  // namespace qx::qt
