// Sounds by name: volumes from the settings, the loose sound folder, the
// restart rules and the voice while skipping.
#include <gtest/gtest.h>

#include <optional>

#include "script/media/sound_by_name.h"
#include "script/run/game_interpreter.h"
#include "script/run/scene_builder.h"
#include "sound/effect_slots.h"
#include "sound/stream_channel.h"
#include "tests/script/sound_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"

namespace {

// Checks how names, settings and modes decide what each sound channel plays: volumes, file paths,
// restarts, skipping, restoring and the wait of auto mode. The SoundByNameTest cases share a
// folder of generated Ogg tracks and look at a channel's state, its source pointer and its
// SoundChannelRecord after each call. Those that run a script queue their clicks and samplers by
// frame number first, because Run returns only when the script has ended.
TEST(SoundNames, Volumes) {
  Settings saved = CurrentSettings;
  struct Case {
    int32_t channel;
    uint8_t percent;
    bool enabled;
    int32_t volume;
  } cases[] = {{0, 100, true, 25}, {0, 3, true, 0}, {0, 50, true, 12}, {3, 100, true, 255}, {3, 50, true, 127},
               {1, 100, true, 25}, {2, 40, true, 10}, {0, 100, false, 0}, {3, 100, false, 0}, {1, 100, false, 0}};
  // The same percentage goes to all three settings, so the channel alone decides the scale: up to
  // 255 for channel 3 and up to 25 for the others, rounded down. 50 percent gives 12 and 127, and
  // 3 percent of 25 gives 0.
  for (const Case& c : cases) {
    CurrentSettings.BgmVolume = CurrentSettings.VoiceVolume = CurrentSettings.SeVolume = c.percent;
    CurrentSettings.EnableBgm = CurrentSettings.EnableVoice = CurrentSettings.EnableSe = c.enabled;
    EXPECT_EQ(ChannelVolume(c.channel), c.volume) << c.channel << " " << int(c.percent);
  }
  // No fixture resets the settings in a plain TEST, so they are put back by hand.
  CurrentSettings = saved;
}

TEST(SoundNames, LooseFolderUnderTheDataRoot) {
  std::string saved = DataRoot;
  // The root brings its own trailing slash; an empty root must therefore yield a relative path
  // without a leading one.
  DataRoot = "../data/";
  EXPECT_EQ(LooseSoundPath("bgm/BGM01"), "../data/script/sound/bgm/BGM01.ogg");
  DataRoot = "";
  EXPECT_EQ(LooseSoundPath("bgm/BGM01"), "script/sound/bgm/BGM01.ogg");
  DataRoot = saved;
}

class SoundByNameTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sounds.emplace(folder, std::initializer_list<const char*>{"bgm/BGM01", "bgm/BGM02", "voice/V001", "se/SE01"});
  }
  void TearDown() override {
    // SoundFolder stops the channels and closes the archive while the base fixture's folder still
    // exists.
    sounds.reset();
    GameTest::TearDown();
  }
  const SoundStream* Source(int32_t channel) { return SoundFolder::Source(channel); }

  // Optional, so that it is built only after GameTest::SetUp and destroyed before
  // GameTest::TearDown.
  std::optional<SoundFolder> sounds;
};

TEST_F(SoundByNameTest, MusicIsNotRestartedUnderTheSameName) {
  PlaySound(0, "BGM01", false);
  ASSERT_EQ(GetStreamState(0), 1);
  EXPECT_EQ(SoundChannelRecord[0].Name, "BGM01");
  EXPECT_EQ(SoundChannelRecord[0].Volume, static_cast<uint32_t>(ChannelVolume(0)));
  const SoundStream* first = Source(0);
  PlayBgm("bgm01");
  // An unchanged source pointer means the stream was kept; the name matched although its case
  // differs.
  EXPECT_EQ(Source(0), first);
  PlayBgm("BGM02");
  EXPECT_NE(Source(0), first);
  EXPECT_EQ(SoundChannelRecord[0].Name, "BGM02");
}

TEST_F(SoundByNameTest, VoiceWhileSkipping) {
  SkipMode = 1;
  PlaySound(3, "V001", false);
  EXPECT_EQ(GetStreamState(3), 0);
  PlaySound(3, "V001", true);
  EXPECT_EQ(GetStreamState(3), 1);
  SkipMode = 0;
  PlaySound(3, "V001", false);  // a voice without force starts again
  EXPECT_EQ(GetStreamState(3), 1);
  CurrentSettings.EnableVoice = 0;
  PlaySound(3, "V001", true);
  // Force overrides skipping but not a voice that is switched off, and the voice already playing
  // stops.
  EXPECT_EQ(GetStreamState(3), 0);
}

TEST_F(SoundByNameTest, SwitchedOffMusicAndEffectsStillStart) {
  CurrentSettings.EnableBgm = CurrentSettings.EnableSe = 0;
  PlayBgm("BGM01");
  PlaySe(1, "SE01", true);
  EXPECT_EQ(GetStreamState(0), 1);
  EXPECT_EQ(GetStreamState(1), 1);
  // Music that is switched off runs on at volume 0, unlike the voice, which does not start.
  EXPECT_EQ(SoundChannelRecord[0].Volume, 0u);
  PlaySe(2, "MISSING", false);
  // A missing effect leaves its channel stopped and throws nothing.
  EXPECT_EQ(GetStreamState(2), 0);
}

}  // namespace

namespace {

TEST_F(SoundByNameTest, RestoreRestartsMusicAndLoopingEffectsOnly) {
  SetSceneRecord(SceneRecords[kRecordMusic], 1, "BGM01");
  SetSceneRecord(SceneRecords[kRecordSe1], kEffectOnce, "SE01");
  SetSceneRecord(SceneRecords[kRecordSe2], kEffectLooping, "SE01");
  BuildSceneLayers();
  RestoreSceneFromRecords();
  TeardownSceneLayers();
  EXPECT_EQ(GetStreamState(0), 1);
  // A one-shot effect belongs to a past moment, so the restore leaves its channel stopped.
  EXPECT_EQ(GetStreamState(1), 0);
  EXPECT_EQ(GetStreamState(2), 1);
}

TEST_F(SoundByNameTest, VoicesNextToAMessagePlayWithIt) {
  GameInterpreter game;
  game.Compile(".VOI V001\n　一。\n.VOI V002\n\n.WAV BGM01\n.S1B SE01\n.PST A = 1\n", "voice.txt");
  std::string voice_record;
  int32_t voice_state = 0;
  // Frame 20 falls before the click at frame 30, while the text is still waiting.
  window.At(20, [&](plat::HeadlessWindow&) {
    voice_record = SoundChannelRecord[3].Name;
    voice_state = GetStreamState(3);
  });
  ClickAt(30, 300, 500);
  // The fixture's list has no V002, so it is added before the run needs it.
  folder.Write("script/sound/voice/V002.ogg", fixtures::EncodeOggVorbis(fixtures::TestSignal(1, 22050, 22050), 1, 22050));
  game.Run(-1);
  EXPECT_EQ(voice_record, "V002");  // both played as the text began, the second last
  EXPECT_EQ(voice_state, 1);
  ASSERT_EQ(BacklogList.Size(), 1u);
  // The backlog keeps the first voice of the message, while the channel's record names the last
  // one.
  EXPECT_EQ(BacklogList.Newest().Voice, "V001");
  EXPECT_EQ(SceneRecords[kRecordMusic].kind, 1);
  EXPECT_STREQ(SceneRecords[kRecordMusic].name, "BGM01");
  EXPECT_EQ(SceneRecords[kRecordSe1].kind, kEffectLooping);
  EXPECT_EQ(GetStreamState(0), 0);  // the run's end stops every channel
}

}  // namespace

namespace {

TEST_F(SoundByNameTest, AutoWaitsForTheVoiceThenTwiceTheSkipWait) {
  // The device plays 16 ms of sound each frame, as the frames pass; the
  // frames at which the second and third pages begin are noted.
  int page_frame[4] = {};
  for (int f = 0; f < 400; ++f) {
    window.At(f, [this, f, &page_frame](plat::HeadlessWindow&) {
      sounds->Device().Mix(706);
      ServiceStreams();
      size_t pages = BacklogList.Size();
      // Each entry keeps the first frame at which the backlog reached that size, so page_frame[2]
      // is the start of the voiced page.
      if (pages < 4 && page_frame[pages] == 0) page_frame[pages] = f;
    });
  }
  MessageSkipMs = 600;
  GameInterpreter game;
  game.Compile("　一。\n\n.VOI V001\n　二。\n\n　三。\n\n", "auto.txt");
  ClickAt(20, 770, 495);  // the auto button
  game.Run(-1);
  // A one-second voice (62 frames, its end seen at a segment boundary), then
  // 1200 ms (75 frames).
  const int waited = page_frame[3] - page_frame[2];
  // At 16 ms a frame the voice takes 1000 / 16 = 62 frames and the wait 1200 / 16 = 75, so 137 is
  // the least; the 16 frames of slack allow for the segment boundary.
  EXPECT_GE(waited, 62 + 75);
  EXPECT_LE(waited, 62 + 75 + 16);
}

}  // namespace
