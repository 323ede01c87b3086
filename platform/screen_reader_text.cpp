/*
 * Builds what a screen reader hears of a control: its name from the first non-empty of its
 * accessible name, its caption stripped of accelerator marks, or its tooltip, and a description
 * joined from the visible describers' spoken texts.
 */
#include "platform/screen_reader_text.h"

#include "platform/control.h"

namespace qx {

std::string withoutMnemonic(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A '&' is dropped and the character after it kept whatever it is, so "&&" yields one '&';
        // a '&' at the very end is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

std::string screenReaderName(const Control& control) {
    std::string name = control.accessibleName();
    if (name.empty()) name = withoutMnemonic(control.drawnCaption());
    if (name.empty()) name = control.toolTip();
    return name;
}

std::string screenReaderDescription(const Control& control) {
    std::string said;
    for (const Control* describer : control.describedBy()) {
        if (!describer->reallyVisible()) continue;
        const std::string text = describer->spokenText();
        if (text.empty()) continue;
        // One sentence each: a full stop where the words before end without one.
        if (!said.empty()) said += std::string_view(".!?:").find(said.back()) != std::string_view::npos ? " " : ". ";
        said += text;
    }
    return said;
}

}  // namespace qx
