#pragma once

#include "platform/control.h"

namespace qx {

// A borderless frame: a filled rectangle whose children move, hide and clip
// with it. Its caption is kept but never drawn.
class Frame : public Control, public Container {
public:
    Frame(Container& parent, const Design& d);

    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    const std::string& caption() const { return caption_; }
    void setBackColor(Color v);
    bool toldWhenShown() const override { return toldWhenShown_; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    Form& ownerForm() override { return form(); }
    Control* asControl() override { return this; }

private:
    Color backColor_;
    Color foreColor_;
    std::string caption_;
    bool toldWhenShown_;
};

}  // namespace qx
