#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/view.h"

namespace qx {
class Runtime;
}

namespace qx::web {

// Draws the model in the page: after each handler it hands the page one
// description of every shown form (web/page.js turns it into elements), and
// it feeds the page's pointer and key input back through the runtime's doors.
// Forms and controls are named to the page by their address, and every number
// the page hands back is looked up among the living ones before it is used.
class WebView : public View {
public:
    explicit WebView(Runtime& runtime);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Hands the page the forms as they are now.
    void render();

    // --- input from the page; pixels are from the form's client area ---
    void clickAt(std::uintptr_t form, int x, int y);
    void click(std::uintptr_t control);
    void pressKey(std::uintptr_t form, int keyCode, int shift, KeyRepeat repeat);
    void pressAccelerator(std::uintptr_t form, char letter, int shift);
    void edit(std::uintptr_t control, const std::string& text);
    void focus(std::uintptr_t control);
    void close(std::uintptr_t form);

    void formShown(Form& f) override;
    void formUnloaded(Form& f) override;
    void controlChanged(Control& c, Property p) override;
    void focusChanged(Form& f) override;
    void settled() override;
    void programEnded() override;

private:
    Form* formOf(std::uintptr_t id) const;
    Control* controlOf(std::uintptr_t id) const;

    Runtime& runtime_;
    // Forms in the order they were last shown: the last lies on top.
    std::vector<const Form*> shown_;
    // What a screen reader is to hear at the next drawing.
    std::vector<std::string> announcements_;
    // The description the page was handed last: an unchanged one is not handed again.
    std::string drawn_;
};

}  // namespace qx::web
