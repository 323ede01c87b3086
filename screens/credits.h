#pragma once

// The lines in which the game names its makers. The narrow labels of the intro
// and the end screen carry the team's short name, which needs no article
// after "von" and fits them on one line.
namespace qx::credits {

inline constexpr const char* kByLine = "von QX-Nurvo";
inline constexpr const char* kShortName = "QX-Nurvo";
inline constexpr const char* kTeam = "QX-Nurvo-Team";

}  // namespace qx::credits
