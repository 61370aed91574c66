// The title screen with its six buttons, and the settings and extras menus
// that replace them on the same title picture.
#pragma once
#include <cstdint>

class DibImage;
class ImageView;

// 0 exit, 1 new game, k + 2 load list index k, -1 show the title again.
int32_t TitleScreen();
// Both return when the player goes back (the back button or a right press).
void SettingsMenu(const DibImage* title_picture);
void ExtraMenu(const DibImage* title_picture, ImageView& background);
