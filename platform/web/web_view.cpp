/*
 * Turns the shown forms into a JSON snapshot for the page, and turns the page's events back into
 * runtime input. render walks each visible shown form and its controls through the small Json
 * writer, adds the queued announcements and the keyboard-player flag, and sends the text only when
 * it differs from the last one sent. Forms and controls are known to the page by their addresses;
 * an event looks its number up among the loaded forms. The runtime's view callbacks keep the shown
 * list, queue announcements and render after each handler.
 */
#include "platform/web/web_view.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/runtime.h"
#include "platform/screen_reader_text.h"
#include "platform/text_box.h"

// The page gets each snapshot as one JSON text, and is told once that the program has ended.
EM_JS(void, qx_page_render, (const char* json), { Module.qxRender(UTF8ToString(json)); });
EM_JS(void, qx_page_ended, (), { Module.qxEnded(); });

namespace qx::web {

namespace {

// Pixels as the desktop rounds them: both edges to the nearest pixel.
int px(Twips t) { return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsPerPixel)); }

// The desktop's palette for the system colours the forms name; the drawn
// colours as written.
std::string css(Color c) {
    // System colours come from the fixed table below; any other value is split into its red, green
    // and blue bytes, so 0x00FF8000 becomes "#0080ff".
    if (isSystemColor(c)) {
        switch (systemColorIndex(c)) {
            case 0x05: return "#ffffff";  // window background
            case 0x08: return "#000000";  // window text
            case 0x0F: return "#efefef";  // button face
            case 0x12: return "#000000";  // button text
            case 0x10: return "#9f9f9f";  // button shadow
            case 0x14: return "#ffffff";  // button highlight
            case 0x11: return "#bebebe";  // grey text
            case 0x17: return "#000000";  // tooltip text
            case 0x18: return "#ffffdc";  // tooltip background
            case 0x0D: return "#308cc6";  // highlight
            case 0x0E: return "#ffffff";  // highlighted text
            default: return "#efefef";
        }
    }
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return out;
}

const char* kindName(ControlKind k) {
    switch (k) {
        case ControlKind::Label: return "label";
        case ControlKind::TextBox: return "textbox";
        case ControlKind::CommandButton: return "button";
        case ControlKind::Image: return "image";
        case ControlKind::PictureBox: return "picturebox";
        case ControlKind::Frame: return "frame";
        case ControlKind::Line: return "line";
        case ControlKind::Timer: return "timer";
        case ControlKind::Sound: return "sound";
    }
    return "";
}

// A small writer of JSON objects.
class Json {
public:
    // The colon leaves fresh_ set, so the value that follows gets no comma.
    Json& key(const char* k) {
        comma();
        text(k);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    Json& value(const std::string& s) {
        comma();
        text(s);
        return *this;
    }
    Json& value(const char* s) { return value(std::string(s)); }
    Json& value(long n) {
        comma();
        out_ += std::to_string(n);
        return *this;
    }
    Json& value(int n) { return value(static_cast<long>(n)); }
    Json& value(std::uintptr_t n) { return value(static_cast<long>(n)); }
    Json& value(double d) {
        comma();
        char b[32];
        std::snprintf(b, sizeof b, "%.6g", d);
        out_ += b;
        return *this;
    }
    Json& value(bool b) {
        comma();
        out_ += b ? "true" : "false";
        return *this;
    }
    template <class T>
    Json& field(const char* k, const T& v) {
        key(k);
        return value(v);
    }
    // An opened object or array is itself one element of its parent and takes a comma first; its
    // own first element then takes none.
    Json& open(char c) {
        comma();
        out_ += c;
        fresh_ = true;
        return *this;
    }
    // Clearing fresh_ makes whatever follows the closed bracket take a comma.
    Json& close(char c) {
        out_ += c;
        fresh_ = false;
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    // No comma at the start of the text or straight after an opening bracket or a key: open '{',
    // field a, field b gives {"a":1,"b":2}.
    void comma() {
        if (!fresh_ && !out_.empty()) out_ += ',';
        fresh_ = false;
    }
    void text(const std::string& s) {
        out_ += '"';
        for (char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out_ += b;
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
    }
    std::string out_;
    bool fresh_ = true;
};

// 8.25 points become lround(8.25 * 96 / 72) = 11 pixels.
void writeFont(Json& j, const Font& f) {
    j.key("font").open('{');
    j.field("family", f.family);
    // Points at 96 dots per inch, as the layout was made for.
    j.field("px", static_cast<int>(std::lround(f.points * 96.0 / 72.0)));
    j.field("bold", f.bold).field("italic", f.italic);
    j.close('}');
}

void writeControls(Json& j, const Form& f, const Container& container);

void writeControl(Json& j, const Form& f, const Control& c) {
    const ControlKind kind = c.kind();
    // Timers and sounds have nothing to draw and get no entry at all.
    if (kind == ControlKind::Timer || kind == ControlKind::Sound) return;
    j.open('{');
    // The address is the id the page hands back in click, focus and edit, where controlOf looks it
    // up.
    j.field("id", reinterpret_cast<std::uintptr_t>(&c)).field("kind", kindName(kind)).field("name", c.name());
    const int x = px(c.left()), y = px(c.top());
    // Both edges are rounded and the size is their difference, so neighbours stay flush: left 100
    // and width 100 twips give x = 7 and w = 13 - 7 = 6.
    j.field("x", x).field("y", y).field("w", px(c.left() + c.width()) - x).field("h", px(c.top() + c.height()) - y);
    j.field("visible", c.visible()).field("enabled", c.reallyEnabled());
    j.field("clickable", c.clickHandler() != nullptr);
    j.field("tip", c.toolTip()).field("pointer", c.pointer() == PointerKind::Custom);
    j.field("accName", screenReaderName(c)).field("desc", screenReaderDescription(c));
    switch (kind) {
        case ControlKind::Label: {
            const auto& l = static_cast<const Label&>(c);
            j.field("caption", l.caption()).field("fore", css(l.foreColor()));
            j.field("center", l.alignment() == Alignment::Center);
            writeFont(j, l.font());
            break;
        }
        case ControlKind::CommandButton: {
            const auto& b = static_cast<const CommandButton&>(c);
            j.field("caption", b.caption());
            // A standard-style button draws in the button face whatever its back colour; only a
            // coloured one shows its own.
            j.field("back", css(b.style() == ButtonStyle::Coloured ? b.backColor() : colors::kButtonFace));
            j.field("isDefault", b.isDefault()).field("isCancel", b.isCancel());
            const char letter = b.accelerator();
            // An empty string means the button has no accelerator letter.
            j.field("accel", letter ? std::string(1, letter) : std::string());
            writeFont(j, b.font());
            break;
        }
        case ControlKind::TextBox: {
            const auto& t = static_cast<const TextBox&>(c);
            j.field("text", t.text()).field("back", css(t.backColor())).field("fore", css(t.foreColor()));
            j.field("center", t.alignment() == Alignment::Center).field("border", t.border());
            writeFont(j, t.font());
            break;
        }
        case ControlKind::Image:
        case ControlKind::PictureBox: {
            const auto& i = static_cast<const Image&>(c);
            j.field("picture", i.picture()).field("stretch", i.fit() == PictureFit::Stretch);
            // Only a picture box can report a border; an image always writes false.
            j.field("border", kind == ControlKind::PictureBox && static_cast<const PictureBox&>(c).border());
            break;
        }
        case ControlKind::Frame: {
            const auto& fr = static_cast<const Frame&>(c);
            j.field("back", css(fr.backColor()));
            // The frame's children nest under its entry, written by the same routine.
            j.key("children");
            writeControls(j, f, fr);
            break;
        }
        case ControlKind::Line: {
            const auto& l = static_cast<const Line&>(c);
            j.field("x1", px(l.x1())).field("y1", px(l.y1())).field("x2", px(l.x2())).field("y2", px(l.y2()));
            j.field("color", css(l.color())).field("width", l.lineWidth());
            break;
        }
        default: break;
    }
    j.close('}');
}

void writeControls(Json& j, const Form& f, const Container& container) {
    j.open('[');
    for (const Control* c : container.children()) writeControl(j, f, *c);
    j.close(']');
}

}  // namespace

// From here on the runtime's change notices reach this view.
WebView::WebView(Runtime& runtime) : runtime_(runtime) { runtime_.setView(this); }

WebView::~WebView() {
    // Unhooks only if no other view has replaced it since.
    if (runtime_.view() == this) runtime_.setView(nullptr);
}

// Rebuilds the whole snapshot on each call; nothing is patched between calls.
void WebView::render() {
    Json j;
    j.open('{');
    j.key("forms").open('[');
    for (const Form* f : shown_) {
        // Hidden forms stay in shown_ until unloaded but are left out of the snapshot.
        if (!f->visible()) continue;
        j.open('{');
        j.field("id", reinterpret_cast<std::uintptr_t>(f)).field("name", f->name()).field("caption", f->caption());
        j.field("back", css(f->backColor())).field("w", px(f->width())).field("h", px(f->height()));
        j.field("border", f->border() == BorderKind::None          ? "none"
                          : f->border() == BorderKind::FixedSingle ? "single"
                                                                    : "dialog");
        j.field("icon", f->icon());
        // The focus and reading focus are given as the same address ids the controls carry, so the
        // page can match them.
        j.field("focus", reinterpret_cast<std::uintptr_t>(f->focus()));
        j.field("reading", reinterpret_cast<std::uintptr_t>(f->readingFocus().control()));
        j.key("controls");
        writeControls(j, *f, *f);
        j.close('}');
    }
    j.close(']');
    j.key("say").open('[');
    for (const std::string& words : announcements_) j.value(words);
    j.close(']');
    j.field("keyboard", runtime_.keyboardPlayer());
    j.close('}');
    // Each announcement goes into one snapshot only.
    announcements_.clear();
    // An identical text is not sent again; drawn_ keeps the last one sent for this comparison.
    if (j.str() == drawn_) return;
    drawn_ = j.str();
    qx_page_render(drawn_.c_str());
}

// A form unloaded since the page drew it matches no loaded form, so a late event for it is
// dropped.
Form* WebView::formOf(std::uintptr_t id) const {
    for (Form* f : runtime_.loadedForms())
        if (reinterpret_cast<std::uintptr_t>(f) == id) return f;
    return nullptr;
}

// Searches every control of every loaded form; an unknown id gives nullptr and the caller does
// nothing.
Control* WebView::controlOf(std::uintptr_t id) const {
    for (Form* f : runtime_.loadedForms())
        for (Control* c : f->allControls())
            if (reinterpret_cast<std::uintptr_t>(c) == id) return c;
    return nullptr;
}

// Pixel (2, 3) becomes twips (2*15+7, 3*15+7) = (37, 52).
void WebView::clickAt(std::uintptr_t form, int x, int y) {
    // The middle of the pixel, in twips.
    if (Form* f = formOf(form))
        runtime_.clickAt(*f, {x * kTwipsPerPixel + kTwipsPerPixel / 2, y * kTwipsPerPixel + kTwipsPerPixel / 2});
}

void WebView::click(std::uintptr_t control) {
    if (Control* c = controlOf(control)) runtime_.click(*c);
}

void WebView::pressKey(std::uintptr_t form, int keyCode, int shift, KeyRepeat repeat) {
    if (Form* f = formOf(form)) runtime_.pressKey(*f, keyCode, shift, repeat);
}

void WebView::pressAccelerator(std::uintptr_t form, char letter, int shift) {
    if (Form* f = formOf(form)) runtime_.pressAccelerator(*f, letter, shift);
}

void WebView::edit(std::uintptr_t control, const std::string& text) {
    // Only a text box takes typed text.
    if (auto* box = dynamic_cast<TextBox*>(controlOf(control))) runtime_.edit(*box, text);
}

void WebView::focus(std::uintptr_t control) {
    if (Control* c = controlOf(control)) runtime_.focus(*c);
}

void WebView::close(std::uintptr_t form) {
    if (Form* f = formOf(form)) runtime_.close(*f);
}

// Erase, then append: a form shown again moves to the end, so each form is listed once, in the
// order of its last showing.
void WebView::formShown(Form& f) {
    std::erase(shown_, &f);
    shown_.push_back(&f);
}

void WebView::formUnloaded(Form& f) { std::erase(shown_, &f); }

// Only caption and text changes are spoken, using the control's announcement for its shown text,
// and only while the control is really visible.
void WebView::controlChanged(Control& c, Property p) {
    if (p != Property::Caption && p != Property::Text) return;
    if (const std::string_view words = c.announcementFor(c.shownText()); !words.empty() && c.reallyVisible())
        announcements_.emplace_back(words);
}

void WebView::focusChanged(Form&) {
    // Tab moves the focus without a handler; within a handler the focus may
    // pass over several controls, and only where it ends is drawn.
    if (!runtime_.busy()) render();
}

void WebView::settled() { render(); }

void WebView::programEnded() { qx_page_ended(); }

}  // namespace qx::web
