#pragma once

#include <QImage>

// Every picture of the game, drawn for the size at which its control shows it.
namespace qx::assets::gen {

// Intro
QImage introBackground();
QImage introStart();
QImage introRight(int frame);  // 0..2: the question mark under its chaser lights
QImage introLeft(int frame);   // 0..2: the bouncing coin

// Titles and buttons
QImage header();
QImage banner();
QImage gameStart();
QImage panelHeading();
QImage panelClose();
QImage cheatsHeading();
QImage cheatsKeyboard();
QImage infoPicture();

// Win and loss
QImage winBanner();
QImage winTrophy();
QImage winFrame(int frame);  // 0..3: one firework after another
QImage lost();

// Themes
QImage kicker();
QImage cartoon();
QImage cartoonSmall(int which);  // 0..3
QImage cartoonFrame();

// Icons in their sizes, and the pointer
QImage infoIcon(int size);
QImage rulesIcon(int size);
QImage rulesSmall(int size);
QImage gameIcon(int size);
QImage pointer();

// The program's icon for the desktop's menus, in the sizes its icon theme
// looks for.
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QImage desktopIcon(int size);

}  // namespace qx::assets::gen
