// Background base pictures per code, and overlays by layer position: washes
// of light, weather, lights in the sky and things in the foreground.
#include "tools/gamebuild/backgrounds.h"

#include <cmath>

#include "tools/gamebuild/scenery.h"

namespace gamebuild {

namespace {

struct Series {
  const char* code;
  const char* variants[4];  // the variant characters of each layer position
};

const Series kSeries[] = {
    {"B01", {"1", "", "", "1234"}},   {"B07", {"", "", "12", "12"}},     {"B02", {"12", "", "12", "123456"}},
    {"B03", {"", "", "12", "12345"}}, {"B04", {"", "", "", "12"}},       {"B09", {"", "", "", "1234"}},
    {"B08", {"1", "", "456", "123"}}, {"B05", {"", "", "12", "12"}},     {"B06", {"", "", "1234", "123"}},
    {"B10", {"12", "", "", "12"}},    {"B15", {"", "", "123", "1234"}},  {"B16", {"123", "", "123", "1234"}},
    {"B12", {"", "", "12", "123"}},   {"B11", {"12", "134678", "12", "1234"}},
    {"B14", {"", "", "", ""}},        {"B13", {"", "", "12", "12"}},
};

// The window of an interior picture (x and width, y 80..350 as Room draws
// it); width 0 for a room without one. Outdoor pictures are not listed.
struct Interior {
  int index, window_x, window_w;
};
const Interior kInteriors[] = {{4, 470, 240}, {6, 220, 360}, {7, 0, 0}, {8, 80, 260}, {10, 300, 200}, {13, 560, 160}};

const Interior* InteriorOf(int index) {
  for (const Interior& i : kInteriors)
    if (i.index == index) return &i;
  return nullptr;
}

void DrawBase(Canvas& c, int index) {
  const uint32_t seed = uint32_t(index) * 97 + 5;
  switch (index) {
    case 1:  // B01: the hill road to the observatory, morning
      c.VerticalGradient(0, 0, 800, 330, 0xFF8EC5F0, 0xFFF6F0D8);
      Sea(c, 300, 0xFF6AA8D0, 0xFF3A78A8, seed);
      Ground(c, {{0, 420}, {260, 360}, {520, 250}, {800, 190}}, 0xFF7DAF6A);
      c.Polygon({{180, 600}, {330, 600}, {560, 262}, {520, 266}}, 0xFFD8C8A0);
      Observatory(c, 650, 214, 1.2, 0xFFF2EEE6);
      break;
    case 2:  // B02: the observatory roof at night
      c.VerticalGradient(0, 0, 800, 600, 0xFF0A1030, 0xFF3A2A5A);
      Stars(c, seed, 260, 420, 0xFFFFFFFF);
      Town(c, 470, seed, 0xFF14142A, true);
      Railing(c, 470, 0xFF1E1E2A);
      break;
    case 3:  // B03: the night sky and the strange light
      c.VerticalGradient(0, 0, 800, 600, 0xFF050A22, 0xFF10305A);
      Stars(c, seed, 300, 380, 0xFFFFFFFF);
      c.Glow(560, 380, 260, 0x9060E0D0);
      Sea(c, 380, 0xFF0E2A4A, 0xFF061428, seed);
      break;
    case 4:  // B04: inside the observatory, the notebook on the desk
      Room(c, 0xFFB89A78, 0xFF6A4A32, 470, 240, 0xFF0A1436, 0xFF2A3A6A);
      c.Rectangle(80, 380, 440, 430, 0xFF4A3020);
      c.Rectangle(150, 350, 330, 385, 0xFFF4F0E4);
      for (int i = 0; i < 4; ++i) c.Line(165, 358 + i * 7, 315, 358 + i * 7, 1, 0xFF8A8AA0);
      c.Glow(120, 300, 140, 0x80FFD890);
      break;
    case 5:  // B05: down the hill at night
      c.VerticalGradient(0, 0, 800, 600, 0xFF101A3C, 0xFF2A3A64);
      Stars(c, seed, 160, 300, 0xFFFFFFFF);
      c.Ellipse(640, 110, 34, 34, 0xFFF8F4DC);
      Sea(c, 320, 0xFF1A2A50, 0xFF0C1430, seed);
      Ground(c, {{0, 250}, {300, 330}, {800, 470}}, 0xFF1A2418);
      for (int i = 0; i < 4; ++i) StreetLamp(c, 90 + i * 190, 290 + i * 48, 120);
      break;
    case 6:  // B06: the bedroom window at night
      Room(c, 0xFF3A3450, 0xFF2A2030, 220, 360, 0xFF0A1030, 0xFF283C70);
      c.Polygon({{190, 60}, {260, 60}, {230, 380}, {180, 380}}, 0xFF6A4A6A);
      c.Polygon({{590, 60}, {660, 60}, {670, 380}, {620, 380}}, 0xFF6A4A6A);
      break;
    case 7:  // B07: the star chart on the desk at home
      c.VerticalGradient(0, 0, 800, 600, 0xFF6A4426, 0xFF3A2414);
      c.Rectangle(120, 80, 680, 520, 0xFF101C40);
      Stars(c, seed, 120, 600, 0xFFE8F0FF);
      c.Line(260, 200, 380, 160, 1.5, 0xA0E8F0FF);
      c.Line(380, 160, 460, 260, 1.5, 0xA0E8F0FF);
      c.Line(460, 260, 260, 200, 1.5, 0xA0E8F0FF);
      c.Glow(700, 60, 260, 0x70FFD890);
      break;
    case 8:  // B08: the observatory by day, the map on the table
      Room(c, 0xFFE8DCC4, 0xFF9A7A58, 80, 260, 0xFF9ACDF4, 0xFFE0F0FA);
      c.Rectangle(360, 360, 760, 440, 0xFF7A5A3C);
      c.Polygon({{400, 300}, {720, 300}, {740, 370}, {380, 370}}, 0xFFF0E6C8);
      c.Polygon({{430, 320}, {520, 310}, {600, 340}, {690, 330}, {700, 360}, {420, 362}}, 0xFF9ACB9A);
      break;
    case 9:  // B09: the lighthouse on the cape
      c.VerticalGradient(0, 0, 800, 360, 0xFF5AA8E8, 0xFFDCEEFA);
      Sea(c, 340, 0xFF3C8AC0, 0xFF1E5A8C, seed);
      Ground(c, {{380, 600}, {420, 420}, {560, 380}, {800, 372}}, 0xFF6A8A4A);
      Lighthouse(c, 620, 390, 1.0, false);
      break;
    case 10:  // B10: the town library
      Room(c, 0xFFD8C8A8, 0xFF7A5438, 300, 200, 0xFFB8DCF4, 0xFFF0F8FC);
      Shelves(c, 20, 260, 60, 430, seed);
      Shelves(c, 540, 780, 60, 430, seed + 1);
      break;
    case 11:  // B11: the observation deck at dusk
      c.VerticalGradient(0, 0, 800, 600, 0xFF3A2A6A, 0xFFF0A060);
      c.Ellipse(400, 470, 70, 70, 0xFFFFD890);
      Sea(c, 470, 0xFFB07050, 0xFF402A40, seed);
      c.Line(560, 470, 620, 330, 14, 0xFF201828);
      c.Line(590, 470, 600, 400, 5, 0xFF201828);
      Railing(c, 480, 0xFF201828);
      break;
    case 12:  // B12: the harbour
      c.VerticalGradient(0, 0, 800, 330, 0xFFA8D4F0, 0xFFF8EEDC);
      Sea(c, 320, 0xFF4C8CB0, 0xFF24506C, seed);
      Boat(c, 220, 400, 1.3, 0xFFE8E4DA);
      Boat(c, 520, 370, 0.9, 0xFF3A6AA0);
      c.Rectangle(0, 470, 800, 600, 0xFF7A6A58);
      for (int x = 20; x < 800; x += 90) c.Rectangle(x, 450, x + 14, 480, 0xFF4A3E32);
      break;
    case 13:  // B13: the archive room
      Room(c, 0xFF6A6050, 0xFF3E3428, 560, 160, 0xFF8AA8C8, 0xFFC8D8E8);
      Shelves(c, 30, 480, 70, 420, seed);
      for (int i = 0; i < 3; ++i) c.Rectangle(90 + i * 130, 470 - i * 10, 200 + i * 130, 540 - i * 10, 0xFFB09870);
      break;
    case 14:  // B14: the overcast sea
      c.VerticalGradient(0, 0, 800, 320, 0xFF7C8490, 0xFFC0C4C8);
      Sea(c, 310, 0xFF6C7A86, 0xFF3A4650, seed);
      Ground(c, {{0, 520}, {300, 540}, {800, 500}}, 0xFF4A4440);
      break;
    case 15:  // B15: the hill at sunset
      c.VerticalGradient(0, 0, 800, 600, 0xFFE07848, 0xFFFFD8A0);
      c.Glow(400, 330, 240, 0xB0FFF0C0);
      c.Ellipse(400, 330, 80, 80, 0xFFFFF4D8);
      Ground(c, {{0, 380}, {240, 350}, {520, 400}, {800, 360}}, 0xFF7A3A3A);
      Ground(c, {{0, 470}, {400, 430}, {800, 480}}, 0xFF3A1E2A);
      Observatory(c, 170, 444, 0.9, 0xFF2A1620);
      break;
    default:  // B16: the seafront at sunset
      c.VerticalGradient(0, 0, 800, 330, 0xFF6A4A8A, 0xFFFFB070);
      c.Ellipse(260, 320, 60, 60, 0xFFFFE0A0);
      Sea(c, 330, 0xFFE09060, 0xFF3A2A4A, seed);
      for (int i = 0; i < 30; ++i) c.Line(230 + (i % 3) * 10, 340 + i * 8, 290 - (i % 4) * 8, 340 + i * 8, 2, 0x90FFE0A0);
      c.Rectangle(0, 520, 800, 600, 0xFF2A2030);
      Railing(c, 500, 0xFF1A1420);
      break;
  }
}

// Position 1: a wash of light over the whole scene.
void Wash(Canvas& c, char variant) {
  const uint32_t colours[] = {0x50FF9040, 0x700A1A50, 0x50FFB0C0};
  const uint32_t colour = colours[(variant - '1') % 3];
  c.VerticalGradient(0, 0, 800, 600, colour, WithAlpha(colour, (colour >> 24) / 3));
}

// Position 2: weather.
void Weather(Canvas& c, char variant, uint32_t seed) {
  Lcg rng(seed);
  switch (variant) {
    case '1':  // rain
      for (int i = 0; i < 260; ++i) {
        const double x = rng.Range(0, 820), y = rng.Range(-20, 600);
        c.Line(x, y, x - 6, y + 22, 1.2, 0x70D0E0FF);
      }
      break;
    case '4':  // snow
      for (int i = 0; i < 220; ++i) c.Ellipse(rng.Range(0, 800), rng.Range(0, 600), 2.5, 2.5, 0xD0FFFFFF);
      break;
    case '6':  // petals
      for (int i = 0; i < 80; ++i) {
        const double x = rng.Range(0, 800), y = rng.Range(0, 600);
        c.Ellipse(x, y, 5, 3, 0xE0FFC8D8);
      }
      break;
    case '7':  // fireflies
      for (int i = 0; i < 40; ++i) {
        const double x = rng.Range(0, 800), y = rng.Range(250, 600);
        c.Glow(x, y, 14, 0xC0E8FF90);
      }
      break;
    default:  // mist, thin ('3') or thick ('8')
      for (int i = 0; i < 7; ++i) {
        const double y = 260 + i * 50;
        c.Ellipse(rng.Range(100, 700), y, 420, 40, variant == '8' ? 0x60F0F0F4 : 0x34F0F0F4);
      }
      break;
  }
}

// Position 3: lights in the sky.
// Position 3 indoors: light that comes in through the window, or hangs in the room.
void RoomLights(Canvas& c, char variant, const Interior& room, uint32_t seed) {
  Lcg rng(seed);
  const double wx = room.window_x, ww = room.window_w ? room.window_w : 300;
  switch (variant) {
    case '1':  // stars in the window
      for (int i = 0; i < 40; ++i) c.Glow(wx + rng.Range(8, ww - 8), rng.Range(90, 340), 4, 0xE0FFFFFF);
      break;
    case '2':  // a moonbeam on the floor
      c.Polygon({{wx, 350}, {wx + ww, 350}, {wx + ww - 120, 600}, {wx - 220, 600}}, 0x30C8D8FF);
      break;
    case '4':  // the moon in the window
      c.Glow(wx + ww * 0.7, 150, 60, 0x90F8F0D0);
      c.Ellipse(wx + ww * 0.7, 150, 22, 22, 0xFFFFF8E0);
      break;
    case '5':  // sunbeams
      for (int i = 0; i < 4; ++i)
        c.Polygon({{wx + i * ww / 4, 80}, {wx + (i + 0.5) * ww / 4, 80}, {wx - 200 + i * 90, 600}, {wx - 260 + i * 90, 600}},
                  0x22FFF4D0);
      break;
    default:  // a string of small lights along the ceiling
      for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 50, y = 40 + 30 * std::sin(i * 0.4) * std::sin(i * 0.4);
        c.Glow(x, y, 16, variant == '3' ? 0xC0FFE0A0 : 0xC0FFB070);
        c.Ellipse(x, y, 4, 4, 0xFFFFF0C0);
      }
      break;
  }
}

// Position 4 indoors: things in the room.
void RoomThings(Canvas& c, char variant, const Interior& room, uint32_t seed) {
  Lcg rng(seed);
  switch (variant) {
    case '1':  // dust in the light
      for (int i = 0; i < 60; ++i) c.Glow(rng.Range(100, 700), rng.Range(100, 450), 3, 0xA0FFF4E0);
      break;
    case '2':  // a desk lamp
      c.Rectangle(60, 424, 130, 434, 0xFF3A3040);
      c.Line(95, 428, 120, 330, 6, 0xFF3A3040);
      c.Polygon({{100, 300}, {150, 320}, {138, 350}, {88, 330}}, 0xFF4A6A5A);
      c.Glow(125, 345, 140, 0x90FFE0A0);
      break;
    case '3':  // papers on the floor
      for (int i = 0; i < 6; ++i) {
        const double x = rng.Range(80, 700), y = rng.Range(470, 570), a = rng.Range(-0.5, 0.5);
        const double cs = std::cos(a) * 36, sn = std::sin(a) * 36;
        c.Polygon({{x - cs + sn * 0.7, y - sn - cs * 0.7}, {x + cs + sn * 0.7, y + sn - cs * 0.7},
                   {x + cs - sn * 0.7, y + sn + cs * 0.7}, {x - cs - sn * 0.7, y - sn + cs * 0.7}},
                  0xF0F8F4EC);
      }
      break;
    case '4':  // light from the window across the room
      if (room.window_w)
        c.Polygon({{double(room.window_x), 80}, {double(room.window_x + room.window_w), 80}, {room.window_x + room.window_w + 160.0, 600},
                   {room.window_x + 60.0, 600}},
                  0x26FFFFF0);
      break;
    case '5':  // the corners in shadow
      for (int i = 0; i < 6; ++i) {
        c.Rectangle(0, 0, 800, 40 - i * 6, 0x20000000);
        c.Rectangle(0, 560 + i * 6, 800, 600, 0x20000000);
      }
      break;
    default:  // a stack of books
      for (int i = 0; i < 5; ++i) c.Rectangle(600 + (i % 2) * 6, 560 - i * 18, 720 + (i % 2) * 6, 576 - i * 18, 0xFF6A4A8A + i * 0x101000);
      break;
  }
}

void SkyLights(Canvas& c, char variant, uint32_t seed) {
  Lcg rng(seed);
  switch (variant) {
    case '1':  // twinkling stars
      for (int i = 0; i < 30; ++i) {
        const double x = rng.Range(0, 800), y = rng.Range(0, 300);
        c.Line(x - 7, y, x + 7, y, 1.5, 0xE0FFFFFF);
        c.Line(x, y - 7, x, y + 7, 1.5, 0xE0FFFFFF);
        c.Glow(x, y, 10, 0x80FFFFFF);
      }
      break;
    case '2':  // a streak of light
      for (int i = 0; i < 12; ++i) c.Line(150 + i * 30, 60 + i * 12, 180 + i * 30, 72 + i * 12, 2 + i * 0.5, WithAlpha(0xFFFFFFFF, 0x30 + 16 * i));
      c.Glow(520, 204, 40, 0xE0FFFFF0);
      break;
    case '3':  // aurora
      for (int i = 0; i < 5; ++i)
        c.Polygon({{0, 80.0 + i * 20}, {400, 40.0 + i * 25}, {800, 110.0 + i * 15}, {800, 150.0 + i * 15}, {400, 80.0 + i * 25}, {0, 120.0 + i * 20}},
                  0x3050F0B0);
      break;
    case '4':  // the moon's glow
      c.Glow(660, 100, 150, 0x90F8F0D0);
      c.Ellipse(660, 100, 30, 30, 0xFFFFF8E0);
      break;
    case '5':  // rays of light
      for (int i = 0; i < 6; ++i) c.Polygon({{600, -10}, {640, -10}, {300.0 + i * 90, 610}, {220.0 + i * 90, 610}}, 0x28FFF4D0);
      break;
    default:  // lanterns
      for (int i = 0; i < 8; ++i) {
        const double x = 60 + i * 95, y = 120 + (i % 3) * 40;
        c.Glow(x, y, 36, 0xA0FFB060);
        c.RoundRect(x - 8, y - 12, x + 8, y + 12, 5, 0xFFFFC080);
      }
      break;
  }
}

// Position 4: things in the foreground.
void Foreground(Canvas& c, char variant, uint32_t seed) {
  Lcg rng(seed);
  switch (variant) {
    case '1':  // birds
      for (int i = 0; i < 7; ++i) {
        const double x = rng.Range(100, 700), y = rng.Range(40, 220), s = rng.Range(6, 14);
        c.Line(x - s, y - s / 2, x, y, 2, 0xFF303040);
        c.Line(x, y, x + s, y - s / 2, 2, 0xFF303040);
      }
      break;
    case '2':  // clouds
      for (int i = 0; i < 4; ++i) {
        const double x = rng.Range(60, 740), y = rng.Range(40, 200);
        for (int k = 0; k < 4; ++k) c.Ellipse(x + k * 34 - 50, y - (k % 2) * 14, 46, 26, 0xC0FFFFFF);
      }
      break;
    case '3':  // falling leaves
      for (int i = 0; i < 24; ++i) c.Ellipse(rng.Range(0, 800), rng.Range(0, 600), 8, 4, 0xE0C07030);
      break;
    case '4':  // lens glare
      for (int i = 0; i < 5; ++i) c.Ellipse(560 - i * 90, 120 + i * 70, 20.0 + i * 6, 20.0 + i * 6, 0x30FFFFE0);
      break;
    case '5':  // sparkles on the water
      for (int i = 0; i < 50; ++i) c.Glow(rng.Range(0, 800), rng.Range(380, 600), 6, 0xC0FFFFFF);
      break;
    default:  // grass in front
      for (int i = 0; i < 120; ++i) {
        const double x = rng.Range(0, 800), h = rng.Range(40, 110);
        c.Polygon({{x - 4, 600}, {x + 4, 600}, {x + rng.Range(-20, 20), 600 - h}}, 0xFF1E3A1E);
      }
      break;
  }
}

}  // namespace

const std::vector<std::string>& GalleryCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (const Series& s : kSeries) out.push_back(s.code);
    return out;
  }();
  return codes;
}

std::vector<std::string> GalleryLayerNames() {
  std::vector<std::string> names;
  for (const Series& s : kSeries) {
    names.push_back(std::string(s.code) + "0000");
    for (int position = 0; position < 4; ++position) {
      for (const char* v = s.variants[position]; *v; ++v) {
        std::string name = std::string(s.code) + "0000";
        name[3 + position] = *v;
        names.push_back(name);
      }
    }
  }
  return names;
}

Canvas DrawBackgroundLayer(const std::string& name) {
  const int index = std::stoi(name.substr(1, 2));
  int position = -1;
  for (int i = 0; i < 4; ++i)
    if (name[3 + i] != '0') position = i;
  if (position < 0) {
    Canvas base(800, 600, false);
    DrawBase(base, index);
    return base;
  }
  Canvas overlay(800, 600, true);
  const char variant = name[3 + position];
  const uint32_t seed = uint32_t(index * 31 + position * 7 + variant);
  switch (position) {
    case 0: Wash(overlay, variant); break;
    case 1: Weather(overlay, variant, seed); break;
    case 2:
      if (const Interior* room = InteriorOf(index))
        RoomLights(overlay, variant, *room, seed);
      else
        SkyLights(overlay, variant, seed);
      break;
    default:
      if (const Interior* room = InteriorOf(index))
        RoomThings(overlay, variant, *room, seed);
      else
        Foreground(overlay, variant, seed);
      break;
  }
  return overlay;
}

}  // namespace gamebuild
