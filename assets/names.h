#pragma once

// The built-in pictures and sounds, by resource name. A name that stands for
// several controls is one resource: they show the very same picture.
namespace qx::assets {

// Intro form
inline constexpr const char* kIntroBackground = "pictures/intro_background.bmp";
inline constexpr const char* kIntroStart = "pictures/intro_start.bmp";
inline constexpr const char* kIntroRight[3] = {"pictures/intro_right_1.bmp", "pictures/intro_right_2.bmp",
                                               "pictures/intro_right_3.bmp"};
inline constexpr const char* kIntroLeft[3] = {"pictures/intro_left_1.bmp", "pictures/intro_left_2.bmp",
                                              "pictures/intro_left_3.bmp"};
inline constexpr const char* kIntroSound = "sounds/intro.wav";

// Shared by the game form, the rules dialog and the end form
inline constexpr const char* kHeader = "pictures/header.bmp";
inline constexpr const char* kBanner = "pictures/banner.bmp";

// Dialogs
inline constexpr const char* kInfoIcon = "pictures/info.ico";
inline constexpr const char* kInfoPicture = "pictures/info_picture.bmp";
inline constexpr const char* kRulesIcon = "pictures/rules.ico";
inline constexpr const char* kCheatsKeyboard = "pictures/cheats_keyboard.bmp";
inline constexpr const char* kCheatsHeading = "pictures/cheats_heading.bmp";

// Game form
inline constexpr const char* kGameIcon = "pictures/game.ico";
inline constexpr const char* kGameStart = "pictures/game_start.bmp";
inline constexpr const char* kRulesSmall = "pictures/rules_small.ico";
inline constexpr const char* kPanelHeading = "pictures/panel_heading.bmp";
inline constexpr const char* kPanelClose = "pictures/panel_close.bmp";
inline constexpr const char* kWinBanner = "pictures/win_banner.bmp";
inline constexpr const char* kWinTrophy = "pictures/win_trophy.bmp";
inline constexpr const char* kWinAnimation[4] = {"pictures/win_1.bmp", "pictures/win_2.bmp", "pictures/win_3.bmp",
                                                 "pictures/win_4.bmp"};
inline constexpr const char* kLost = "pictures/lost.bmp";
inline constexpr const char* kKicker = "pictures/kicker.bmp";
inline constexpr const char* kCartoon = "pictures/cartoon.bmp";
inline constexpr const char* kCartoonSmall[4] = {"pictures/cartoon_small_1.bmp", "pictures/cartoon_small_2.bmp",
                                                 "pictures/cartoon_small_3.bmp", "pictures/cartoon_small_4.bmp"};
inline constexpr const char* kCartoonFrame = "pictures/cartoon_frame.bmp";
inline constexpr const char* kWinSound = "sounds/win.wav";

// The custom mouse pointer of the clickable pictures and links
inline constexpr const char* kPointer = "pictures/pointer.cur";

}  // namespace qx::assets
