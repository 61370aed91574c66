// Interface pictures. Rectangles are where the game layer cuts its pieces from.
#include "tools/gamebuild/sheets.h"

#include <cmath>
#include <numbers>

#include "tools/gamebuild/scenery.h"

namespace gamebuild {

namespace {

// kNight and kDusk are the top and bottom of the night gradient. Several shapes below spell the
// gold out as 0xFFF0D890 instead of using kGold, so a change of shade has to be made there too.
constexpr uint32_t kNight = 0xFF101838, kDusk = 0xFF3A3470, kGold = 0xFFF0D890;

// A star of five points.
void Star(Canvas& c, double cx, double cy, double r, uint32_t argb) {
  std::vector<PointF> points;
  // Ten corners 36 degrees apart alternate between the tips and the notches at 0.42 of the radius.
  // The first is at -90 degrees, which is straight up because y grows downwards.
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5, rr = i % 2 ? r * 0.42 : r;
    points.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.Polygon(points, argb);
}

void Triangle(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2, uint32_t argb) {
  c.Polygon({{x0, y0}, {x1, y1}, {x2, y2}}, argb);
}

// A framed button face with its symbol drawn by the caller inside.
void ButtonFace(Canvas& c, int x, int y, int w, int h, bool highlighted) {
  // The second shape lies 2 pixels inside the first and leaves a thin frame. The corner radius
  // shrinks by the same 2 to keep the frame even: 16 and 14 for a height of 48.
  c.RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, h / 3.0, highlighted ? 0xFFF0D890 : 0xC0283064);
  c.RoundRect(x + 3, y + 3, x + w - 3, y + h - 3, h / 3.0 - 2, highlighted ? 0xFF5A4A90 : 0xE0141C44);
}

// The symbol of a menu button: a small picture of what the button does.
void MenuSymbol(Canvas& c, int column, int row, double cx, double cy, uint32_t argb) {
  // Six rows to a column: column 1, row 2 is kind 8, the hero's name. Row 5 of both submenus gives
  // 11 and 17, which have no case of their own and fall to the back arrow.
  const int kind = column * 6 + row;
  switch (kind) {
    case 0:  // manual: an open book
      c.Polygon({{cx - 18, cy - 10}, {cx, cy - 6}, {cx, cy + 12}, {cx - 18, cy + 8}}, argb);
      c.Polygon({{cx + 18, cy - 10}, {cx + 2, cy - 6}, {cx + 2, cy + 12}, {cx + 18, cy + 8}}, argb);
      break;
    case 1: Triangle(c, cx - 10, cy - 13, cx - 10, cy + 13, cx + 14, cy, argb); break;  // new game
    case 2:  // load: a folder
      c.Rectangle(cx - 16, cy - 8, cx + 16, cy + 12, argb);
      c.Rectangle(cx - 16, cy - 12, cx - 4, cy - 6, argb);
      break;
    case 3:  // settings: a cog
      // Eight spokes reach out to 16; the disc of radius 11 drawn over them leaves only their ends
      // as teeth.
      for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        c.Line(cx, cy, cx + 16 * std::cos(a), cy + 16 * std::sin(a), 6, argb);
      }
      c.Ellipse(cx, cy, 11, 11, argb);
      break;
    case 4: Star(c, cx, cy, 15, argb); break;  // extras
    case 5:  // exit: a door
      c.Rectangle(cx - 11, cy - 14, cx + 11, cy + 14, argb);
      // The knob has the dark blue of a plain button's face whatever argb is, so it reads as a
      // hole in the door.
      c.Ellipse(cx + 6, cy, 2.5, 2.5, 0xFF141C44);
      break;
    case 6: c.Rectangle(cx - 16, cy - 12, cx + 16, cy + 12, argb); break;  // system settings: a screen
    case 7:  // sound settings: a note
      c.Ellipse(cx - 6, cy + 8, 8, 6, argb);
      c.Line(cx + 1, cy + 8, cx + 1, cy - 14, 3, argb);
      c.Line(cx + 1, cy - 14, cx + 12, cy - 8, 3, argb);
      break;
    case 8:  // hero name: a person
      c.Ellipse(cx, cy - 7, 7, 7, argb);
      c.Ellipse(cx, cy + 12, 13, 8, argb);
      break;
    case 12:  // gallery: a picture
      c.Rectangle(cx - 16, cy - 12, cx + 16, cy + 12, argb);
      Triangle(c, cx - 12, cy + 9, cx, cy - 5, cx + 10, cy + 9, 0xFF141C44);
      break;
    case 13: Triangle(c, cx - 12, cy - 12, cx - 12, cy + 12, cx + 8, cy, argb); c.Rectangle(cx + 9, cy - 12, cx + 14, cy + 12, argb); break;
    case 14:  // music room: two notes
      c.Ellipse(cx - 9, cy + 9, 6, 5, argb);
      c.Ellipse(cx + 9, cy + 6, 6, 5, argb);
      c.Line(cx - 4, cy + 9, cx - 4, cy - 12, 3, argb);
      c.Line(cx + 14, cy + 6, cx + 14, cy - 14, 3, argb);
      c.Line(cx - 4, cy - 12, cx + 14, cy - 14, 4, argb);
      break;
    default:  // back: an arrow to the left
      Triangle(c, cx - 16, cy, cx - 2, cy - 12, cx - 2, cy + 12, argb);
      c.Rectangle(cx - 4, cy - 4, cx + 14, cy + 4, argb);
      break;
  }
}

// The button fills a 48 by 48 cell with its corner at x, y. Column 2, row 5 picks the back arrow
// from MenuSymbol.
void BackArrowButton(Canvas& c, int x, int y, bool highlighted) {
  c.Ellipse(x + 24, y + 24, 22, 22, highlighted ? kGold : 0xC0283064);
  c.Ellipse(x + 24, y + 24, 19, 19, highlighted ? 0xFF5A4A90 : 0xE0141C44);
  MenuSymbol(c, 2, 5, x + 24, y + 24, highlighted ? 0xFFFFFFFF : 0xFFC8C8E0);
}

// The size is fixed at 800 by 600 even on taller sheets, because the area below holds separate
// pieces. The seed only changes the stars, so each page gets its own sky.
void NightSky(Canvas& c, uint32_t seed) {
  c.VerticalGradient(0, 0, 800, 600, kNight, kDusk);
  Stars(c, seed, 220, 600, 0xFFFFFFFF);
}

}  // namespace

// One sheet of small pieces at fixed places, 800 by 808. The coordinates are shared with the code
// that cuts the pieces out, so a shape that moves here needs its rectangle moved there.
Canvas DrawSystemSheet() {
  Canvas c(800, 808, true);
  // y 0..16: cursor frames, an arrow (hot spot 0,0), a pointer (4,0) and a
  // ring (8,8) at x 112.
  c.Polygon({{0, 0}, {0, 14}, {4, 10}, {8, 15}, {10, 14}, {7, 9}, {12, 9}}, 0xFFFFFFFF);
  // This frame starts at x 16, so its hot spot (4,0) is (20,0) on the sheet, the shape's upper
  // left corner.
  c.Polygon({{20, 0}, {20, 12}, {16, 12}, {22, 16}, {28, 12}, {24, 12}, {24, 0}}, 0xFFFFFFFF);
  c.Arc(120, 8, 6, 6, 0, 2 * std::numbers::pi, 2, 0xFFFFFFFF);
  // y 16..32: click-wait frames, a bobbing triangle (x 0..64) and a pulsing star (x 64..128).
  for (int i = 0; i < 4; ++i) {
    // The offsets run 0, 1, 2, 1, so the fourth frame leads back to the first without a jump. The
    // star uses the same steps for its radius: 4, 5, 6, 5.
    const double bob = i == 3 ? 1 : i;
    Triangle(c, 16 * i + 3, 20 + bob, 16 * i + 13, 20 + bob, 16 * i + 8, 27 + bob, 0xFFFFFFFF);
    Star(c, 72 + 16 * i, 24, 4.0 + (i == 3 ? 1 : i), 0xFFFFE890);
  }
  // Message frame: white inside, so that the base colour it is ANDed with
  // shows as it is; the border's cleared 0x40 bits give a deeper edge.
  c.RoundRect(0, 40, 800, 240, 14, 0xFFBFBFFF);
  c.RoundRect(4, 44, 796, 236, 11, 0xFFFFFFFF);
  // Side buttons: backlog, skip, auto, quick save, quick load.
  for (int i = 0; i < 5; ++i) {
    // Cells are 24 high and start at 288; the last ends at 408. Each face is a pixel smaller at
    // top and bottom, which keeps neighbours apart.
    const int y = 288 + 24 * i;
    c.RoundRect(753, y + 1, 799, y + 23, 6, 0xD0303A70);
    const uint32_t ink = 0xFFFFFFFF;
    const double cx = 776, cy = y + 12;
    switch (i) {
      case 0:
        for (int k = 0; k < 3; ++k) c.Line(cx - 10, cy - 6 + 6 * k, cx + 10, cy - 6 + 6 * k, 2, ink);
        break;
      case 1:
        Triangle(c, cx - 12, cy - 7, cx - 12, cy + 7, cx - 1, cy, ink);
        Triangle(c, cx, cy - 7, cx, cy + 7, cx + 11, cy, ink);
        break;
      case 2:
        Triangle(c, cx - 6, cy - 8, cx - 6, cy + 8, cx + 8, cy, ink);
        c.Ellipse(cx - 13, cy, 2.5, 2.5, ink);
        break;
      // Save and load share the tray at the bottom; only the arrow differs, pointing down into it
      // here and up out of it in the default case.
      case 3:
        c.Rectangle(cx - 9, cy + 4, cx + 9, cy + 8, ink);
        Triangle(c, cx - 7, cy - 4, cx + 7, cy - 4, cx, cy + 3, ink);
        c.Rectangle(cx - 2, cy - 9, cx + 2, cy - 4, ink);
        break;
      default:
        c.Rectangle(cx - 9, cy + 4, cx + 9, cy + 8, ink);
        Triangle(c, cx - 7, cy - 2, cx + 7, cy - 2, cx, cy - 9, ink);
        c.Rectangle(cx - 2, cy - 2, cx + 2, cy + 3, ink);
        break;
    }
  }
  // Page-wait icon.
  Star(c, 764, 420, 11, 0xFFFFE890);
  // Choice panels (1 to 3 rows), yes/no and notice frames share this corner.
  c.Fill(72, 240, 584, 124, 0xB0182050);
  // Rows repeat every 42 pixels, and each has a bright line at its top and a fainter one ending 40
  // pixels down. A panel cut 40, 82 or 124 high from the same corner therefore always ends on a
  // closing line.
  for (int row = 0; row < 3; ++row) {
    c.Rectangle(72, 240 + 42 * row, 656, 242 + 42 * row, 0xE0F0D890);
    c.Rectangle(72, 278 + 42 * row, 656, 280 + 42 * row, 0x90F0D890);
  }
  c.Rectangle(72, 240, 74, 364, 0xE0F0D890);
  c.Rectangle(654, 240, 656, 364, 0xE0F0D890);
  // Backlog track, thumb and voice icon.
  c.RoundRect(8, 240, 24, 808, 8, 0x90283064);
  c.Fill(32, 240, 24, 32, 0xFF283064);  // drawn without alpha: opaque to the edges
  c.RoundRect(34, 242, 54, 270, 6, 0xFFF0D890);
  c.Ellipse(64, 400, 22, 22, 0xD0303A70);
  c.Polygon({{50, 394}, {58, 394}, {68, 384}, {68, 416}, {58, 406}, {50, 406}}, 0xFFFFFFFF);
  // The two strokes meet at (76, 400) and form a sound wave beside the speaker.
  c.Line(73, 392, 76, 400, 2, 0xFFFFFFFF);
  c.Line(76, 400, 73, 408, 2, 0xFFFFFFFF);
  return c;
}

// The title picture takes the top 600 rows. Below it are two blocks of buttons, plain from 608 and
// highlighted from 904, each six rows of 48 high; the second ends exactly at the sheet's height of
// 1192.
Canvas DrawTitleSheet() {
  Canvas c(800, 1192, true);
  c.Fill(0, 0, 800, 600, 0xFF000000);
  NightSky(c, 3);
  c.Glow(620, 120, 200, 0x60A0C0FF);
  Ground(c, {{0, 520}, {300, 470}, {560, 430}, {800, 450}}, 0xFF0C1020);
  // The base at 446 lies a little below the ridge along the building's whole width, so its foot
  // sinks into the hill of the same colour and no gap shows.
  Observatory(c, 600, 446, 1.4, 0xFF0C1020);
  Star(c, 400, 110, 30, 0xFFF0D890);
  c.Text("星見坂の観測所", 400, 190, 64, 0xFFF4F2FA);
  c.Line(200, 240, 600, 240, 3, 0xC0F0D890);
  c.Text("体験版", 400, 272, 28, kGold);
  // Columns: the title menu, the settings menu, the extras menu; rows 3 and
  // 4 of the two submenus are never shown.
  const char* const labels[3][6] = {
      {"マニュアル", "はじめから", "つづきから", "設定", "おまけ", "終了"},
      {"システム設定", "サウンド設定", "名前の設定", nullptr, nullptr, "戻る"},
      {"ＣＧギャラリー", "シーン回想", "音楽鑑賞", nullptr, nullptr, "戻る"},
  };
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 6; ++row) {
      // An empty entry leaves its cell blank but still counts as a row, so "back" stays in row 5
      // in both submenus.
      if (!labels[column][row]) continue;
      for (bool highlighted : {false, true}) {
        // Columns are 256 apart for faces 248 wide. The highlighted button of column 2, row 5
        // lands at (512, 1144).
        const int x = 256 * column, y = (highlighted ? 904 : 608) + 48 * row;
        const uint32_t ink = highlighted ? 0xFFFFFFFF : 0xFFC8C8E0;
        ButtonFace(c, x, y, 248, 48, highlighted);
        MenuSymbol(c, column, row, x + 36, y + 24, ink);
        c.Text(labels[column][row], x + 148, y + 24, 24, ink);
      }
    }
  }
  return c;
}

// The page itself is 800 by 600; the strip below holds the back button twice, plain at x 696 and
// highlighted at 744.
Canvas DrawExtrasPage(bool scenes) {
  Canvas c(800, 656, true);
  c.Fill(0, 0, 800, 600, 0xFF000000);
  NightSky(c, scenes ? 5 : 4);
  const int columns = 4, rows = scenes ? 2 : 4;
  for (int p = 0; p < columns * rows; ++p) {
    // Two rows of four give eight places, but there are only seven scenes, so the last place stays
    // empty.
    if (scenes && p >= 7) break;
    // Places run left to right, then down, 150 by 115 apart. Scene 6 is at x 405, y 320.
    const int x = 105 + 150 * (p % 4), y = (scenes ? 205 : 90) + 115 * (p / 4);
    // The panel reaches 6 pixels past a 140 by 105 thumbnail on every side, so a rim stays visible
    // around one placed at x, y.
    c.RoundRect(x - 6, y - 6, x + 146, y + 111, 6, 0xC0F0D890);
  }
  // Column 2 is the extras menu, so the heading shows the same symbol as the button for this page.
  MenuSymbol(c, 2, scenes ? 1 : 0, 60, 40, kGold);
  c.Text(scenes ? "シーン回想" : "ＣＧギャラリー", 200, 40, 32, 0xFFF4F2FA);
  BackArrowButton(c, 696, 608, false);
  BackArrowButton(c, 744, 608, true);
  return c;
}

// The left column holds the plain thumbnails and the right one the highlighted ones, in rows 112
// apart: 105 for the picture and 7 of gap. The locked picture ends the sheet, so pictures must
// hold no more than locked_row entries; with 16 the height is 1897. The pointers are followed
// here, so they must not be null.
Canvas DrawThumbnailSheet(const std::vector<const Canvas*>& pictures, int locked_row) {
  Canvas c(284, 112 * locked_row + 105, true);
  for (size_t r = 0; r < pictures.size(); ++r) {
    const int y = 112 * int(r);
    c.DrawScaled(*pictures[r], 0, y, 140, 105);
    c.DrawScaled(*pictures[r], 144, y, 140, 105);
    // The gold border lies over the picture's outer 4 pixels, so both looks keep the same size and
    // can replace each other in place.
    c.Rectangle(144, y, 284, y + 4, kGold);
    c.Rectangle(144, y + 101, 284, y + 105, kGold);
    c.Rectangle(144, y, 148, y + 105, kGold);
    c.Rectangle(280, y, 284, y + 105, kGold);
  }
  const int y = 112 * locked_row;
  c.Fill(0, y, 140, 105, 0xFF202640);
  c.RoundRect(52, y + 50, 88, y + 80, 4, 0xFF8088A8);
  // From pi to two pi the arc is the upper half, as y grows downwards: the bow of a padlock over
  // its body, centred on the 140 pixel cell.
  c.Arc(70, y + 50, 12, 14, std::numbers::pi, 2 * std::numbers::pi, 4, 0xFF8088A8);
  return c;
}

// The page shows the four tracks in their plain look, and the strips from 608 down hold the same
// rows highlighted. The last strip starts at 800 and ends at the sheet's height of 860.
Canvas DrawMusicRoomSheet() {
  Canvas c(800, 860, true);
  c.Fill(0, 0, 800, 600, 0xFF000000);
  NightSky(c, 6);
  const char* const tracks[4] = {"１　星見坂", "２　潮風の朝", "３　夜の屋上", "４　地図を広げて"};
  c.Text("音楽鑑賞", 400, 60, 36, 0xFFF4F2FA);
  for (int i = 0; i < 4; ++i) {
    c.RoundRect(100, 120 + 105 * i, 700, 180 + 105 * i, 18, 0x80283064);
    MenuSymbol(c, 2, 2, 150, 150 + 105 * i, 0xFFC8C8E0);
    c.Text(tracks[i], 400, 150 + 105 * i, 28, 0xFFC8C8E0);
  }
  for (int i = 0; i < 4; ++i) {
    const int y = 608 + 64 * i;
    // Size and inner offsets match the plain rows: those start at x 100 with the symbol at 150 and
    // the text at 400, here 50 and 300 from x 0. A strip laid over its row thus shifts nothing,
    // and a change to one set has to be made in both.
    ButtonFace(c, 0, y, 600, 60, true);
    MenuSymbol(c, 2, 2, 50, y + 30, 0xFFFFFFFF);
    c.Text(tracks[i], 300, y + 30, 28, 0xFFFFFFFF);
  }
  BackArrowButton(c, 608, 608, true);
  return c;
}

// The page runs from 1 to 4 and picks the titles as page - 1, so any other number reads outside
// the table.
Canvas DrawManualPage(int page) {
  Canvas c(800, 600, false);
  c.VerticalGradient(0, 0, 800, 600, 0xFF1A2250, 0xFF2A2A5A);
  // A small screen with the part this page explains lit up.
  c.RoundRect(100, 80, 700, 480, 10, 0xFF0C1030);
  c.Fill(110, 90, 580, 380, 0xFF3A5A8A);
  const uint32_t lit = 0xFFF0D890, dim = 0x80F4F2FA;
  // The message window and side buttons appear on every page, dimmed unless it is their turn. The
  // choices and the backlog bar are drawn only on their own pages, 3 and 4.
  c.Fill(110, 343, 580, 127, page == 1 ? lit : dim);
  for (int i = 0; i < 5; ++i) c.Fill(654, 360 + 16 * i, 32, 14, page == 2 ? lit : dim);
  if (page == 3) {
    for (int i = 0; i < 3; ++i) c.Fill(180, 160 + 40 * i, 440, 32, lit);
  }
  if (page == 4) {
    c.Fill(130, 110, 22, 340, lit);
    c.Fill(130, 110, 22, 40, 0xFFFFFFFF);
  }
  const char* const titles[4][2] = {
      {"メッセージウィンドウ", "クリックで次のページへ進みます。"},
      {"サイドボタン", "ログ・スキップ・オート・セーブ・ロード"},
      {"選択肢", "選んだ答えで物語が変わります。"},
      {"バックログ", "ホイールで読み返し、声も聞けます。"},
  };
  c.Text(titles[page - 1][0], 400, 40, 32, 0xFFF4F2FA);
  c.Text(titles[page - 1][1], 400, 505, 24, 0xFFC8C8E0);
  for (int i = 0; i < 4; ++i) c.Ellipse(340 + 40 * i, 560, 10, 10, i + 1 == page ? kGold : 0xFF505880);
  return c;
}

// Buttons are 50 across with 6 between them, which gives 56 + 50 = 106 wide and 112 + 50 = 162
// high. Rows are the right arrow, the left arrow and the cross; the right column is highlighted.
Canvas DrawManualButtons() {
  Canvas c(106, 162, true);
  for (int row = 0; row < 3; ++row) {
    for (int look = 0; look < 2; ++look) {
      const double x = 56 * look + 25, y = 56 * row + 25;
      c.Ellipse(x, y, 24, 24, look ? kGold : 0xC0283064);
      c.Ellipse(x, y, 21, 21, look ? 0xFF5A4A90 : 0xE0141C44);
      const uint32_t ink = look ? 0xFFFFFFFF : 0xFFC8C8E0;
      if (row == 0) Triangle(c, x - 7, y - 11, x - 7, y + 11, x + 11, y, ink);
      if (row == 1) Triangle(c, x + 7, y - 11, x + 7, y + 11, x - 11, y, ink);
      if (row == 2) {
        c.Line(x - 9, y - 9, x + 9, y + 9, 4, ink);
        c.Line(x + 9, y - 9, x - 9, y + 9, 4, ink);
      }
    }
  }
  return c;
}

Canvas DrawSelectBackground() {
  Canvas c(800, 600, false);
  c.VerticalGradient(0, 0, 800, 600, 0xFFE8E0C8, 0xFFC8B890);
  // A map of the town: the coast, the roads and the four places.
  c.Polygon({{0, 0}, {800, 0}, {800, 120}, {560, 150}, {380, 110}, {160, 160}, {0, 130}}, 0xFF8AB8D8);
  c.Line(60, 580, 740, 170, 5, 0x80806040);
  c.Line(120, 200, 700, 560, 5, 0x80806040);
  c.Rectangle(0, 0, 800, 6, 0xFF806040);
  c.Rectangle(0, 594, 800, 600, 0xFF806040);
  Star(c, 400, 80, 30, 0xFFC08040);
  return c;
}

Canvas DrawTurnBackground() {
  Canvas c(800, 600, true);
  c.Fill(0, 0, 800, 600, 0xFF000000);
  // Both ends have the same blue and only the alpha differs, so the band fades in from the black
  // without a change of hue.
  c.VerticalGradient(0, 230, 800, 140, 0x00283064, 0xE0283064);
  c.Rectangle(0, 270, 800, 272, 0xFFF0D890);
  c.Rectangle(0, 328, 800, 330, 0xFFF0D890);
  Star(c, 220, 300, 14, kGold);
  Star(c, 580, 300, 14, kGold);
  return c;
}

// Draws the card for one place, or for two side by side when the option has two letters. The
// highlighted look changes colours and lights the lighthouse but keeps the size and layout.
Canvas DrawSelectOption(const std::string& option, bool highlighted) {
  const int width = option.size() == 2 ? 356 : 170;
  Canvas c(width, 300, true);
  c.RoundRect(0, 0, width, 300, 14, highlighted ? kGold : 0xFF806040);
  c.RoundRect(5, 5, width - 5, 295, 10, highlighted ? 0xFFFFF8E8 : 0xFFF0E8D4);
  Canvas scene(170, 180, false);
  for (char place : option) {
    // The same small canvas serves both places of a pair, so the first scene is wiped before the
    // second is drawn.
    scene.Fill(0, 0, 170, 180, 0xFF000000);
    switch (place) {
      case 'A':  // the lighthouse on the cape
        scene.VerticalGradient(0, 0, 170, 180, 0xFF5AA8E8, 0xFFDCEEFA);
        Ground(scene, {{0, 150}, {170, 140}}, 0xFF3C8AC0);
        Lighthouse(scene, 90, 150, 0.5, highlighted);
        break;
      case 'B':  // the library
        scene.Fill(0, 0, 170, 180, 0xFFD8C8A8);
        Shelves(scene, 15, 155, 15, 175, 7);
        break;
      case 'C':  // the harbour
        scene.VerticalGradient(0, 0, 170, 100, 0xFFA8D4F0, 0xFFF8EEDC);
        scene.Fill(0, 100, 170, 80, 0xFF3A7AA0);
        Boat(scene, 85, 130, 0.8, 0xFFE8E4DA);
        break;
      // Any letter other than A, B or C ends up here, and any option not listed below gets the
      // label of the last pair.
      default:  // the observatory
        scene.VerticalGradient(0, 0, 170, 180, kNight, kDusk);
        Stars(scene, 9, 40, 120, 0xFFFFFFFF);
        Ground(scene, {{0, 160}, {170, 150}}, 0xFF0C1020);
        Observatory(scene, 85, 152, 0.8, 0xFFE0E0F0);
        break;
    }
    // On a pair the first scene covers x 18 to 168 and the second 188 to 338 of 356, so both
    // margins are 18. The side is told by comparing with the first letter, so the two letters must
    // differ.
    const int x = option.size() == 2 ? (place == option[0] ? 8 : 178) : 0;
    c.DrawScaled(scene, x + 10, 20, 150, 160);
  }
  const char* label = option == "A"    ? "岬の灯台"
                      : option == "B"  ? "町の図書館"
                      : option == "C"  ? "港"
                      : option == "D"  ? "観測所"
                      : option == "AB" ? "灯台と図書館"
                                       : "港と観測所";
  c.Text(label, width / 2.0, 235, 26, highlighted ? 0xFF5A3A20 : 0xFF806040);
  c.Rectangle(24, 262, width - 24, 264, highlighted ? 0xFF806040 : 0x80806040);
  return c;
}

// The index must be 0 to 7: the sky colour wraps around after eight, but the credits table is read
// with the index as it is.
Canvas DrawRollPicture(int index) {
  Canvas c(800, 600, false);
  const uint32_t tops[] = {0xFF0A1030, 0xFF1A1040, 0xFF101A40, 0xFF2A1A40, 0xFF0A2030, 0xFF301A30, 0xFF102A40, 0xFF3A2A50};
  c.VerticalGradient(0, 0, 800, 600, tops[index % 8], 0xFF000000);
  Stars(c, uint32_t(40 + index), 200, 600, 0xFFFFFFFF);
  // A constellation of the season and a band where the credits would go.
  Lcg rng(uint32_t(100 + index));
  // Braces evaluate their values from left to right, so x is drawn before y on every compiler. The
  // arguments of an ordinary call have no such fixed order, and the constellation could then
  // differ between builds.
  PointF last{rng.Range(80, 380), rng.Range(80, 260)};
  Star(c, last.x, last.y, 6, 0xFFFFFFFF);
  for (int i = 0; i < 5; ++i) {
    // Each star lies 30 to 90 pixels right of the last, so the line runs across the sky without
    // turning back.
    const PointF next{last.x + rng.Range(30, 90), rng.Range(60, 300)};
    c.Line(last.x, last.y, next.x, next.y, 1.5, 0xA0E8F0FF);
    Star(c, next.x, next.y, 6, 0xFFFFFFFF);
    last = next;
  }
  static const char* const credits[8][2] = {
      {"星見坂の観測所", "体験版"},       {"シナリオ", "星見坂制作室"},     {"原画・背景", "星見坂制作室"},
      {"音楽", "ほしみ楽団"},             {"声の出演", "ミサキ／ユイ"},     {"プログラム", "星見坂制作室"},
      {"協力", "坂の上の観測所のみなさん"}, {"ご覧いただき", "ありがとうございました"},
  };
  // Every pass covers everything from y to the bottom, so the shade deepens in steps: one layer at
  // 400, three at 440 and ten in the last 20 rows. The text comes afterwards and stays at full
  // brightness.
  for (int y = 400; y < 600; y += 20) c.Rectangle(0, y, 800, 600, 0x30000000);
  c.Text(credits[index][0], 400, 440, 32, 0xFFF4F2FA);
  c.Text(credits[index][1], 400, 490, 28, 0xFFC8C8E0);
  return c;
}

Canvas DrawBrandLogo() {
  Canvas c(800, 600, false);
  c.Fill(0, 0, 800, 600, 0xFFFFFFFF);
  // A crescent: a gold disc with a white one cut out of it, and a star.
  c.Ellipse(400, 280, 90, 90, kGold);
  // The disc that cuts the crescent has to match the white background. The star lies within it and
  // is therefore drawn afterwards.
  c.Ellipse(436, 258, 78, 78, 0xFFFFFFFF);
  Star(c, 470, 300, 26, 0xFF283064);
  c.Rectangle(280, 410, 520, 414, 0xFF283064);
  c.Text("ほしみ工房", 400, 460, 40, 0xFF283064);
  return c;
}

}  // namespace gamebuild
