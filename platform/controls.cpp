// The small controls: each setter compares, stores and tells the view.
#include <algorithm>
#include <charconv>
#include <cctype>

#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace qx {

Label::Label(Container& parent, const Design& d)
    : Control(parent, ControlKind::Label, d),
      caption_(d.caption),
      foreColor_(d.foreColor),
      font_(d.font),
      alignment_(d.alignment) {}

void Label::setCaption(const std::string& v) {
    if (caption_ == v) return;
    caption_ = v;
    changed(Property::Caption);
}

void Label::setForeColor(Color v) {
    if (foreColor_ == v) return;
    foreColor_ = v;
    changed(Property::ForeColor);
}

CommandButton::CommandButton(Container& parent, const Design& d)
    : Control(parent, ControlKind::CommandButton, d),
      caption_(d.caption),
      backColor_(d.backColor),
      font_(d.font),
      style_(d.style),
      isDefault_(d.isDefault),
      isCancel_(d.isCancel),
      quits_(d.quits) {}

char CommandButton::accelerator() const {
    for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != '&') continue;
        const char next = caption_[i + 1];
        if (next == '&') {  // "&&" is a drawn ampersand
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(next)));
    }
    return 0;
}

void CommandButton::setCaption(const std::string& v) {
    if (caption_ == v) return;
    caption_ = v;
    changed(Property::Caption);
}

void CommandButton::setBackColor(Color v) {
    if (backColor_ == v) return;
    backColor_ = v;
    changed(Property::BackColor);
}

Image::Image(Container& parent, const Design& d, ControlKind kind)
    : Control(parent, kind, d), picture_(d.picture), fit_(d.fit) {}

PictureBox::PictureBox(Container& parent, const Design& d)
    : Image(parent, atOwnSize(d), ControlKind::PictureBox), border_(d.border) {}

Design PictureBox::atOwnSize(Design d) {
    d.fit = PictureFit::OwnSize;
    return d;
}

Frame::Frame(Container& parent, const Design& d)
    : Control(parent, ControlKind::Frame, d),
      backColor_(d.backColor),
      foreColor_(d.foreColor),
      caption_(d.caption),
      toldWhenShown_(d.toldWhenShown) {}

std::string Container::wordsShown() const {
    std::vector<const Control*> labels;
    for (const Control* c : children())
        if (c->visible() && !c->words().empty()) labels.push_back(c);
    std::stable_sort(labels.begin(), labels.end(), [](const Control* a, const Control* b) {
        return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
    });
    std::string out;
    for (const Control* label : labels) {
        const std::string& words = label->words();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const char ch = words[i];
            if (ch == '&' && i + 1 < words.size()) continue;
            // Runs of blanks, and the blank between two labels, are one blank.
            if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
            if (ch != ' ' && !out.empty() && out.back() != ' ' && i == 0) out += ' ';
            out += ch;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void Frame::setBackColor(Color v) {
    if (backColor_ == v) return;
    backColor_ = v;
    changed(Property::BackColor);
}

Line::Line(Container& parent, const Design& d)
    : Control(parent, ControlKind::Line, d),
      x2_(d.x2),
      y2_(d.y2),
      color_(d.foreColor),
      lineWidth_(d.lineWidth) {}

TextBox::TextBox(Container& parent, const Design& d)
    : Control(parent, ControlKind::TextBox, d),
      text_(d.caption),
      backColor_(d.backColor),
      foreColor_(d.foreColor),
      font_(d.font),
      alignment_(d.alignment),
      border_(d.border) {}

int TextBox::number() const {
    int n = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), n);
    return n;
}

void TextBox::setText(std::string_view v) {
    if (text_ == v) return;
    text_ = std::string(v);
    changed(Property::Text);
    // The reaction runs inside the write; a copy keeps it alive should it
    // replace the handler of its own cell.
    if (onChange) {
        auto reaction = onChange;
        reaction();
    }
}

void TextBox::setNumber(int n) { setText(std::to_string(n)); }

std::string TextBox::spokenText() const { return accessibleName().empty() ? text_ : accessibleName() + ": " + text_; }

void TextBox::setBackColor(Color v) {
    if (backColor_ == v) return;
    backColor_ = v;
    changed(Property::BackColor);
}

Timer::Timer(Container& parent, const Design& d) : Control(parent, ControlKind::Timer, d), interval_(d.interval) {
    reschedule();
}

Timer::~Timer() { halt(); }

void Timer::halt() { form().runtime().clock().cancel(*this); }

void Timer::setInterval(int ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    changed(Property::Interval);
    reschedule();
}

void Timer::setEnabled(bool v) {
    if (enabled() == v) return;
    Control::setEnabled(v);
    reschedule();
}

void Timer::reschedule() {
    Runtime& runtime = form().runtime();
    if (enabled() && interval_ > 0 && form().state() == FormState::Loaded && !runtime.ended())
        runtime.clock().schedule(*this, interval_);
    else
        runtime.clock().cancel(*this);
}

void Timer::elapse() { form().runtime().fire(*this); }

Sound::Sound(Container& parent, const Design& d) : Control(parent, ControlKind::Sound, d), sound_(d.picture) {}

void Sound::play() { form().runtime().sound().play(sound_); }

}  // namespace qx
