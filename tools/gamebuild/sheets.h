// The game's interface pictures: the "SYSTEM" sheet, the title and extras
// sheets, the selection screen, the manual, the ending roll and the logo.
#pragma once
#include <string>
#include <vector>

#include "tools/gamebuild/canvas.h"

namespace gamebuild {

Canvas DrawSystemSheet();
Canvas DrawTitleSheet();
// The gallery or scene replay page with the back button's two looks below it.
Canvas DrawExtrasPage(bool scenes);
// Rows of 140x105 thumbnails (normal at x 0, highlighted at x 144) every 112
// pixels, with the locked tile at locked_row.
Canvas DrawThumbnailSheet(const std::vector<const Canvas*>& pictures, int locked_row);
Canvas DrawMusicRoomSheet();
Canvas DrawManualPage(int page);
Canvas DrawManualButtons();
Canvas DrawSelectBackground();
Canvas DrawTurnBackground();
// option: "A", "B", "C", "D", "AB" or "CD".
Canvas DrawSelectOption(const std::string& option, bool highlighted);
Canvas DrawRollPicture(int index);
Canvas DrawBrandLogo();

}  // namespace gamebuild
