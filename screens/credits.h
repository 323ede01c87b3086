#pragma once

// The lines in which the game names its makers.
namespace qx::credits {

inline constexpr const char* kByLine = "vom QX-Nurvo-Team";
inline constexpr const char* kTeam = "QX-Nurvo-Team";

}  // namespace qx::credits
