// The music room: four tracks, buttons shown only under the pointer.
#include <cstdio>
#include <vector>

#include "script/screens/screen_views.h"
#include "script/media/sound_by_name.h"
#include "script/screens/title_extras.h"
#include "sound/stream_channel.h"

namespace {
// Plays four tracks from a page whose buttons appear only while the pointer is on them. One index
// runs through the button array, the hit list and the press handler: 0 to 3 are tracks and 4 is
// the way back.
constexpr int32_t kTracks = 4;
constexpr int32_t kBack = 4;
constexpr Rect kTrackSources[kTracks] = {
    {0, 608, 600, 668}, {0, 672, 600, 732}, {0, 736, 600, 796}, {0, 800, 600, 860}};
constexpr Rect kBackSource{608, 608, 656, 656};

ScreenButton TrackButton(int32_t i) {
  // Track 2 sits at y 330 and is hit from 330 to 390.
  const int32_t y = 120 + 105 * i;
  return {kTrackSources[i], kTrackSources[i], {100, y}, {100, y, 700, y + 60}};
}
}  // namespace

void MusicRoom() {
  const std::unique_ptr<DibImage> sheet = ScreenPicture("title/bgm_mode");
  ViewHolder<ImageView> background = AddScreenView(sheet.get(), &kFullScreenRect, {0, 0});
  ScreenButton buttons[kTracks + 1];
  for (int32_t i = 0; i < kTracks; ++i) buttons[i] = TrackButton(i);
  buttons[kBack] = {kBackSource, kBackSource, {721, 536}, {721, 536, 769, 584}};
  ScreenButtons views(sheet.get(), buttons);
  views.Show(false);
  std::vector<Rect> hits;
  for (const ScreenButton& b : buttons) hits.push_back(b.hit);
  // As a destructor this also runs when an exception leaves the room. The name is cleared along
  // with the stop, so the record does not go on naming a stopped track.
  struct Leave {
    ~Leave() {
      StopStream(kMusicChannel);
      SoundChannelRecord[kMusicChannel].Name.clear();
    }
  } leave;
  // Returning true leaves the room; a track press returns false and keeps it open.
  auto press = [](int32_t i) {
    if (i == kBack) return true;
    char name[16];
    std::snprintf(name, sizeof name, "BGM%02d", i + 1);
    PlaySound(kMusicChannel, name, false);  // a track already playing goes on
    return false;
  };
  ChooseByPointer(hits, true, [&](int32_t i, bool lit) { ShowView(views.View(static_cast<size_t>(i)), lit); }, press);
}
