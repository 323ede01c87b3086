#pragma once

#include <string>
#include <string_view>

namespace qx {

class Control;

// What a screen reader says of a control, the same for every front end: each
// front end hands these words to its own accessibility layer and decides
// nothing about them itself.

// A caption without its accelerator marks: "&Nochmal" is "Nochmal", "&&" is "&".
std::string withoutMnemonic(std::string_view caption);

// What a screen reader calls the control: its own accessible name, else the
// caption it draws, else its tooltip.
std::string screenReaderName(const Control& control);

// What a screen reader reads as the description of a control described by
// others (Design::describedBy): of each describer in sight, in their order,
// what it says of itself (Control::spokenText), one sentence each. What is not
// in sight, as the winnings before the first game, is left out.
std::string screenReaderDescription(const Control& control);

}  // namespace qx
