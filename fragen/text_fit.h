#pragma once

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "platform/qt/caption_fit.h"

namespace qx::fragen {

// A text of a question that would not show whole on the game form.
struct Misfit {
    std::size_t question;  // its place in the list measured
    int answer;            // -1 for the question text, else 0 to 3 for A to D
    std::string theme;     // "" in the design's colours, else the cheat code that set the theme
    std::vector<qt::CaptionOverflow> found;
    // How far it is too long, in characters, for a person to act on: a word
    // that is too wide for a line on its own (it cannot be broken), or else
    // the whole text, and how many characters of it would have to go.
    std::string word;  // empty when the whole text is meant
    std::size_t excess = 0;
};

// Measures every text of `questions` on the game form's question label and
// answer buttons, with the real font, in the design and in each theme that
// gives those controls another size or font. The form lives on a runtime of
// its own without a window; a QGuiApplication must exist.
std::vector<Misfit> misfits(const std::vector<const catalog::Question*>& questions);

}  // namespace qx::fragen
