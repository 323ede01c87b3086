#pragma once

#include "platform/types.h"

// Places and counts that several parts of the game form share.
namespace qx::places {

// The intro frame and the option panel both open over the question area...
inline constexpr Twips kQuestionAreaLeft = 1560;
inline constexpr Twips kQuestionAreaTop = 2760;
// ...and are put away below the client area.
inline constexpr Twips kParkedTop = 8000;

// Time units of a question's countdown.
inline constexpr int kCountdownUnits = 30;

}  // namespace qx::places
