#include "platform/reading_focus.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/runtime.h"

namespace qx {

bool ReadingFocus::canRestOn(const Control& c) const {
    // Covered at its middle, it is out of reach of a click too.
    return c.clickHandler() && !form_.canTakeFocus(c) && c.reallyVisible() && c.reallyEnabled() &&
           form_.runtime().uncovered(c) && !(c.sameStopAs() && canRestOn(*c.sameStopAs()));
}

std::vector<Control*> ReadingFocus::ring() const {
    std::vector<Control*> out;
    // What lies under a frame or a dialog's cover takes no key, as it takes no click.
    for (Control* c : form_.tabOrder())
        if (form_.canTakeFocus(*c) && form_.runtime().uncovered(*c)) out.push_back(c);
    std::vector<Control*> pictures;
    for (Control* c : form_.allControls())
        if (canRestOn(*c)) pictures.push_back(c);
    // Top to bottom, then left to right, as the eye reads the form.
    std::stable_sort(pictures.begin(), pictures.end(), [](const Control* a, const Control* b) {
        const Rect ra = a->rectInForm(), rb = b->rectInForm();
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    out.insert(out.end(), pictures.begin(), pictures.end());
    return out;
}

Control* ReadingFocus::next(int step) const {
    const std::vector<Control*> order = ring();
    const auto n = static_cast<int>(order.size());
    if (n == 0) return nullptr;
    Control* from = on_ ? on_ : form_.focus();
    auto at = std::find(order.begin(), order.end(), from);
    const int start = at == order.end() ? (step > 0 ? -1 : n) : static_cast<int>(at - order.begin());
    return order[static_cast<std::size_t>(((start + step) % n + n) % n)];
}

}  // namespace qx
