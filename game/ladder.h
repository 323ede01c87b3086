#pragma once

#include <array>
#include <string_view>

namespace qx::ladder {

inline constexpr int kTopLevel = 15;

// The winnings text of level L, 1 to 15.
inline constexpr std::array<std::string_view, 16> kWinnings = {
    "",           "100 Euro",    "200 Euro",    "300 Euro",    "500 Euro",   "1000 Euro",
    "2000 Euro",  "4000 Euro",   "8000 Euro",   "16000 Euro",  "32000 Euro", "64000 Euro",
    "125000 Euro", "250000 Euro", "500000 Euro", "Kwelda"};

// The announcement a level writes into the intro frame; empty where it keeps the old one.
inline constexpr std::array<std::string_view, 16> kAnnouncement = {
    "",
    "Bei der nächsten Frage geht es um",
    "",
    "",
    "Jetzt kommen die Zahlen mit den 3 Nullen",
    "Für die nächste Frage bekommen sie",
    "",
    "",
    "",
    "",
    "",
    "Nun kommen sie in dem Bereich der 6-stelligen-Zahlen",
    "Das gibt es für die richtige Antwort auf folgende Frage",
    "Jetzt wird es spannend, jetzt gibt es",
    "Nun kommt die entscheidene Frage, dabei geht es um",
    ""};

inline constexpr std::string_view kFirstAnnouncement = "Bei der ersten Frage geht es um";
inline constexpr std::string_view kNothingYet = "Bisher nichts";
inline constexpr std::string_view kNothingAgain = "Bisher Nichts";
inline constexpr std::string_view kLostWinnings = "0 Euro";

}  // namespace qx::ladder
