// The settings dialogs' models: the trackbar arithmetic, what OK changes in
// the system settings, the live volumes of the sound settings and their
// restoring on cancel, the hero name, and the speed tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "script/dialogs/hero_name_model.h"
#include "script/dialogs/slider_steps.h"
#include "script/dialogs/sound_settings_model.h"
#include "script/dialogs/system_settings_model.h"
#include "script/state/game_state.h"

namespace {

using plat::SliderStep;

// Tests the models behind the sound, system, name and flag number dialogs, together with the
// slider steps and speed tables they build on. Each fixture's Open hands the model the live
// settings and callbacks that log into the fixture, so a test can compare what happens while
// editing with what OK or Cancel does. The sound dialog applies slider moves at once and undoes
// them on cancel, whereas the system dialog acts on OK. The speed settings are globals and are put
// back at the end of their test.
TEST(SliderSteps, ColourAndVolumeArithmetic) {
  struct Case {
    bool colour;
    int32_t value;
    SliderStep step;
    // The raw trackbar position, which matters for the Thumb step alone. Colour sliders are upside
    // down, so 223 means 255 - 223 = 32, while a volume takes the position as it is.
    int32_t thumb;
    int32_t expected;
  } cases[] = {
      {true, 100, SliderStep::LineUp, 0, 101},   {true, 255, SliderStep::LineUp, 0, 255},
      {true, 0, SliderStep::LineDown, 0, 0},     {true, 100, SliderStep::PageUp, 0, 116},
      {true, 239, SliderStep::PageUp, 0, 255},   {true, 240, SliderStep::PageUp, 0, 255},
      {true, 100, SliderStep::PageDown, 0, 84},  {true, 16, SliderStep::PageDown, 0, 0},
      {true, 15, SliderStep::PageDown, 0, 0},    {true, 100, SliderStep::Thumb, 223, 32},
      {true, 100, SliderStep::Top, 0, 255},      {true, 100, SliderStep::Bottom, 0, 0},
      {false, 50, SliderStep::LineUp, 0, 49},    {false, 0, SliderStep::LineUp, 0, 0},
      {false, 100, SliderStep::LineDown, 0, 100}, {false, 50, SliderStep::PageUp, 0, 40},
      {false, 9, SliderStep::PageUp, 0, 0},      {false, 50, SliderStep::PageDown, 0, 60},
      {false, 91, SliderStep::PageDown, 0, 100}, {false, 50, SliderStep::Thumb, 73, 73},
      {false, 50, SliderStep::Top, 0, 0},        {false, 50, SliderStep::Bottom, 0, 100},
      {false, 50, SliderStep::None, 0, 50},
  };
  for (const Case& c : cases) {
    // Up raises a colour but lowers a volume. A page is 16 for colours and 10 for volumes, and
    // results are held to 0..255 and 0..100: colour 240 plus a page gives 255, volume 9 minus a
    // page gives 0.
    const int32_t got = c.colour ? ColourSliderStep(c.value, c.step, c.thumb) : VolumeSliderStep(c.value, c.step, c.thumb);
    EXPECT_EQ(got, c.expected) << c.colour << " " << c.value << " step " << static_cast<int>(c.step);
  }
}

TEST(SpeedTables, RoundTripsAndUnknownIndexes) {
  struct Case {
    // back is the index read back after setting. An index outside the table falls to a default, so
    // 4 comes back as 2 for text and 5 as 3 for skipping. In the skip table the percent column
    // holds milliseconds.
    int32_t index, percent, back;
  } text[] = {{0, 0, 0}, {1, 50, 1}, {2, 200, 2}, {3, 400, 3}, {4, 200, 2}, {-1, 200, 2}};
  for (const Case& c : text) {
    SetTextSpeed(c.index);
    EXPECT_EQ(MessageWaitPercent, c.percent) << c.index;
    EXPECT_EQ(GetTextSpeed(), c.back) << c.index;
  }
  Case skip[] = {{0, 0, 0}, {1, 1, 1}, {2, 100, 2}, {3, 600, 3}, {4, 1000, 4}, {5, 600, 3}, {-1, 600, 3}};
  for (const Case& c : skip) {
    SetSkipSpeed(c.index);
    EXPECT_EQ(MessageSkipMs, c.percent) << c.index;
    EXPECT_EQ(GetSkipSpeed(), c.back) << c.index;
  }
  // The fallback entries are set again so that the last case does not leak into tests that run
  // later in the process.
  SetTextSpeed(2);
  SetSkipSpeed(3);
}

class SystemSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live = DefaultSettings();
    // This is the first of Open's default faces, so an untouched dialog finds its font and OK
    // reports no font change.
    std::strcpy(live.FontName, "IPAGothic");
  }
  SystemSettingsModel Open(std::vector<std::string> faces = {"IPAGothic", "ＭＳ 明朝", "VL Gothic"}) {
    SystemSettingsServices services;
    services.full_screen = [this] { return display_full; };
    services.toggle_full_screen = [this] { ++toggles; };
    // Logs only the fourth component, the opacity, which is enough to count the calls and
    // recognise the colour.
    services.recolour = [this](const Settings& s) { recoloured.push_back(s.BaseColor[3]); };
    services.faces = std::move(faces);
    SystemSettingsModel model(live, changed, services);
    model.Init();
    return model;
  }

  Settings live{};
  int32_t changed = 0;
  bool display_full = false;
  int toggles = 0;
  std::vector<int> recoloured;
};

// The changed flags cover just some settings: skipping at unread text sets one, while the display
// mode and the colour go through callbacks and the remaining options are simply stored.
TEST_F(SystemSettingsTest, OkTurnsEachDifferenceIntoItsAction) {
  struct Case {
    const char* what;
    std::vector<int> commands;
    int toggles;
    int32_t changed;
    size_t recolours;
  } cases[] = {
      {"nothing", {}, 0, 0, 0},
      {"full screen", {kIdFullScreen}, 1, 0, 0},
      {"skip at unread", {kIdTextSkip1}, 0, kChangedTextSkip1, 0},
      {"skip at choices", {kIdTextSkip2}, 0, 0, 0},
      {"colour", {kIdDefaultColour}, 0, 0, 1},
      {"fast display", {kIdFastSpeed}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // SetUp is called by hand because the cases share one fixture, and OK in the previous case has
    // altered live.
    SetUp();
    changed = 0;
    toggles = 0;
    recoloured.clear();
    SystemSettingsModel model = Open();
    for (int id : c.commands) model.Command(id);
    model.Command(kIdOk);
    EXPECT_TRUE(model.Done()) << c.what;
    EXPECT_EQ(model.Result(), 1) << c.what;
    EXPECT_EQ(toggles, c.toggles) << c.what;
    EXPECT_EQ(changed, c.changed) << c.what;
    EXPECT_EQ(recoloured.size(), c.recolours) << c.what;
  }
  SetUp();
  SystemSettingsModel model = Open();
  model.ChooseFace(2);
  model.Command(kIdFastSpeed);
  model.Command(kIdOk);
  // Equality with the single flag shows that the display speed, changed in the same dialog, adds
  // none.
  EXPECT_EQ(changed, kChangedFontName);
  EXPECT_STREQ(live.FontName, "VL Gothic");
  EXPECT_EQ(live.DisplaySpeed, 1);
}

TEST_F(SystemSettingsTest, DefaultColourAndTheUpsideDownPositions) {
  SystemSettingsModel model = Open();
  // Positions are 255 minus the value, so a larger component sits nearer the top.
  EXPECT_EQ(model.Position(kIdRed), 255 - 64);  // the settings file's default colour
  model.Command(kIdDefaultColour);
  EXPECT_EQ(model.Position(kIdRed), 223);
  EXPECT_EQ(model.Position(kIdGreen), 223);
  EXPECT_EQ(model.Position(kIdBlue), 15);
  EXPECT_EQ(model.Position(kIdOpacity), 95);
  // The preview packs red, green and blue as 32, 32 and 240; opacity is left out. A page up then
  // adds 16 to red, turning 0x20 into 0x30.
  EXPECT_EQ(model.Preview(), 0x2020F0u);
  model.Slider(kIdRed, SliderStep::PageUp, 0);
  EXPECT_EQ(model.Copy().BaseColor[0], 48);
  EXPECT_EQ(model.Preview(), 0x3020F0u);
  model.Command(kIdOk);
  // One entry means that neither the default button nor the slider recoloured anything before OK;
  // 160 is the opacity, shown as position 95.
  ASSERT_EQ(recoloured, std::vector<int>{160});
  EXPECT_EQ(live.BaseColor[0], 48);
}

TEST_F(SystemSettingsTest, CancelChangesNothingButTheDisplayState) {
  display_full = true;
  const Settings before = live;
  SystemSettingsModel model = Open();
  EXPECT_TRUE(model.FullScreen());
  model.Command(kIdWindowed);
  model.Command(kIdDefaultColour);
  model.Command(kIdCancel);
  EXPECT_EQ(model.Result(), -1);
  EXPECT_EQ(toggles, 0);
  // The setting agrees with the real display state, not with the windowed choice that was
  // cancelled.
  EXPECT_EQ(live.FullScreen, 1);
  EXPECT_EQ(std::memcmp(live.BaseColor, before.BaseColor, 4), 0);
}

TEST_F(SystemSettingsTest, AFaceNoLongerThereSelectsTheMinchoFallback) {
  std::strcpy(live.FontName, "Gone Mincho");
  // The missing font selects index 1, the Mincho face in the default list.
  EXPECT_EQ(Open().Face(), 1);
  // 32 bytes do not fit; a line break would end the ini's line and start another key.
  SystemSettingsModel without = Open({"IPAGothic", std::string(32, 'L'), "Face\nStreamSize=1", "Face\r"});
  EXPECT_EQ(without.Face(), -1);
  // The other three names were dropped from the list: one for its length, two for their line
  // breaks.
  EXPECT_EQ(without.Faces(), std::vector<std::string>{"IPAGothic"});
  without.Command(kIdOk);
  // Even with no face selected, OK stores the fallback name and flags the font as changed.
  EXPECT_STREQ(live.FontName, kFallbackFace);
  EXPECT_EQ(changed, kChangedFontName);
}

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live = DefaultSettings();
    // All volumes start at 50 so the levels restored by a cancel are known in advance.
    live.MainVolume = live.BgmVolume = live.VoiceVolume = live.SeVolume = 50;
    live.EnableVoice = live.EnableBgm = live.EnableSe = 1;
  }
  SoundSettingsModel Open() {
    AudioControl audio;
    audio.set_master = [this](int32_t v) { calls.push_back("master " + std::to_string(v)); };
    // Channel 0 is music, 1 and 2 are effects and 3 is voice; an entry reads as channel, then
    // level.
    audio.set_channel = [this](int32_t c, int32_t v) { calls.push_back(std::to_string(c) + " " + std::to_string(v)); };
    audio.stop = [this](int32_t c) { calls.push_back("stop " + std::to_string(c)); };
    audio.play_voice_test = [this] { calls.push_back("voice test"); };
    audio.play_effect_test = [this](int32_t c) { calls.push_back("effect test " + std::to_string(c)); };
    audio.effect1_looping = [this] { return looping; };
    SoundSettingsModel model(live, audio);
    model.Init();
    return model;
  }
  Settings live{};
  bool looping = false;
  std::vector<std::string> calls;
};

TEST_F(SoundSettingsTest, SlidersApplyAtOnceAndCancelRestores) {
  SoundSettingsModel model = Open();
  model.Slider(kIdBgmVolume, SliderStep::Bottom, 0);  // End
  model.Slider(kIdVoiceVolume, SliderStep::Bottom, 0);
  model.Slider(kIdMasterVolume, SliderStep::Top, 0);  // Home
  model.Slider(kIdSeVolume, SliderStep::Thumb, 20);
  // Master and voice scale to 255, music and effects to 25, with fractions dropped: effects at 20
  // give 5, and 50 gives 127 or 12. The one effect slider drives both effect channels.
  EXPECT_EQ(calls, (std::vector<std::string>{"0 25", "3 255", "master 0", "1 5", "2 5"}));
  calls.clear();
  model.Command(kIdCancel);
  EXPECT_EQ(model.Result(), -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"master 127", "0 12", "3 127", "1 12", "2 12"}));
  // The sliders worked on a copy, so cancelling has only the audible levels to restore.
  EXPECT_EQ(live.BgmVolume, 50);
}

TEST_F(SoundSettingsTest, OkAppliesSwitchesThenVolumesAndKeepsSwitchedOffChannelsSilent) {
  SoundSettingsModel model = Open();
  model.Command(kIdBgmOff);
  model.Slider(kIdBgmVolume, SliderStep::PageDown, 0);
  model.Slider(kIdVoiceVolume, SliderStep::LineUp, 0);
  calls.clear();
  model.Command(kIdOk);
  EXPECT_EQ(model.Result(), 1);
  // The first entry is the music switch and the second its changed volume, which stays 0 because
  // the channel is off. Voice at 49 gives 49 * 255 / 100 = 124; unchanged volumes cause no call.
  EXPECT_EQ(calls, (std::vector<std::string>{"0 0", "0 0", "3 124"}));
  EXPECT_EQ(live.EnableBgm, 0);
  // The volume is stored even while the music is off, ready for when it is switched on again.
  EXPECT_EQ(live.BgmVolume, 60);
  EXPECT_EQ(live.VoiceVolume, 49);
}

TEST_F(SoundSettingsTest, TestSoundsUseTheDialogsVolumes) {
  SoundSettingsModel model = Open();
  model.Slider(kIdVoiceVolume, SliderStep::Bottom, 0);
  model.Slider(kIdSeVolume, SliderStep::Bottom, 0);
  for (bool loop : {false, true}) {
    looping = loop;
    calls.clear();
    model.Command(kIdSeTest);
    // While effect 1 is looping the test sound moves to channel 2, so the loop is not stopped.
    const std::string c = loop ? "2" : "1";
    // The order counts: the channel is stopped, the sound started, and then the level from the
    // dialog's slider set.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop " + c, "effect test " + c, c + " 25"}));
  }
  calls.clear();
  model.Command(kIdVoiceTest);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 3", "voice test", "3 255"}));
}

TEST(HeroName, EmptyNamesKeepTheDialogAndEditsHoldEightBytes) {
  SystemDataRecord data;
  std::strcpy(data.surname, "山田");
  std::strcpy(data.givenName, "太郎");
  HeroNameModel model(data);
  model.Init();
  EXPECT_EQ(model.Surname(), "山田");
  model.SetGivenName("");
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
  // Each character takes two bytes, so five need 10 and the 8-byte edit keeps four.
  model.SetSurname("長谷川花子");  // five characters: four fit
  model.SetGivenName("a");
  EXPECT_EQ(model.Surname(), "長谷川花");
  model.Command(kIdOk);
  EXPECT_EQ(model.Result(), 1);
  EXPECT_STREQ(data.surname, "長谷川花");
  EXPECT_STREQ(data.givenName, "a");
}

TEST(HeroName, AStoredNameLongerThanTheEditsTakeIsKeptUntilEdited) {
  SystemDataRecord data;
  std::strcpy(data.surname, "長谷川花子");
  std::strcpy(data.givenName, "abcdefghij");
  HeroNameModel model(data);
  model.Init();
  // Init takes the stored name as it is; the limit applies when an edit is set, so the untouched
  // surname survives OK whole and the retyped given name is cut to 8 bytes.
  EXPECT_EQ(model.Surname(), "長谷川花子");
  model.SetGivenName("abcdefghijk");
  model.Command(kIdOk);
  EXPECT_STREQ(data.surname, "長谷川花子");
  EXPECT_STREQ(data.givenName, "abcdefgh");
}

TEST(FlagNumberDialog, HoldsTheNumberToItsRange) {
  int32_t number = 5;
  FlagModel model(number);
  model.Init();
  EXPECT_EQ(model.Text(), "5");
  model.SetText("99999");
  // The number is written as the text changes, before any OK, and too large an input is held to
  // the maximum.
  EXPECT_EQ(number, kFlagNumberMax);
  model.Spin(1);
  EXPECT_EQ(model.Text(), "2047");
  model.SetText("0");
  // Spinning stops at both ends of the range, at 0 here and at 2047 above, and does not wrap
  // round.
  model.Spin(-1);
  EXPECT_EQ(number, 0);
  model.Command(kIdCancel);
  EXPECT_TRUE(model.Done());
}

}  // namespace
