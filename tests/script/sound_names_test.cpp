// Sounds by name: volumes from the settings, the loose sound folder, the
// restart rules and the voice while skipping.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "script/sound_by_name.h"
#include "sound/effect_slots.h"
#include "sound/fixtures/ogg_encoder.h"
#include "sound/stream_channel.h"
#include "sound_test_support.h"

namespace {

TEST(SoundNames, Volumes) {
  Settings saved = CurrentSettings;
  struct Case {
    int32_t channel;
    uint8_t percent;
    bool enabled;
    int32_t volume;
  } cases[] = {{0, 100, true, 25}, {0, 3, true, 0}, {0, 50, true, 12}, {3, 100, true, 255}, {3, 50, true, 127},
               {1, 100, true, 25}, {2, 40, true, 10}, {0, 100, false, 0}, {3, 100, false, 0}, {1, 100, false, 0}};
  for (const Case& c : cases) {
    CurrentSettings.BgmVolume = CurrentSettings.VoiceVolume = CurrentSettings.SeVolume = c.percent;
    CurrentSettings.EnableBgm = CurrentSettings.EnableVoice = CurrentSettings.EnableSe = c.enabled;
    EXPECT_EQ(ChannelVolume(c.channel), c.volume) << c.channel << " " << int(c.percent);
  }
  CurrentSettings = saved;
}

TEST(SoundNames, LooseFolderUnderTheDataRoot) {
  std::string saved = DataRoot;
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
    DataRoot = folder.Path() + "/";
    sound_folder_ = OpenArchiveFolder((folder.Path() + "/script/sound").c_str());
    SoundArchive = sound_folder_;
    const std::vector<uint8_t> ogg = fixtures::EncodeOggVorbis(fixtures::TestSignal(1, 22050, 22050), 1, 22050);
    for (const char* name : {"bgm/BGM01", "bgm/BGM02", "voice/V001", "se/SE01"})
      folder.Write(std::string("script/sound/") + name + ".ogg", ogg);
  }
  void TearDown() override {
    for (int32_t c = 0; c < kStreamChannelCount; ++c) StopStream(c);
    SoundArchive = nullptr;
    CloseArchive(sound_folder_);
    DataRoot = "";
    GameTest::TearDown();
  }
  const SoundStream* Source(int32_t channel) { return GetStreamChannel(channel)->owner.get(); }

  sound_test::ManualSound sound;
  Archive* sound_folder_ = nullptr;
};

TEST_F(SoundByNameTest, MusicIsNotRestartedUnderTheSameName) {
  PlaySound(0, "BGM01", false);
  ASSERT_EQ(GetStreamState(0), 1);
  EXPECT_EQ(SoundChannelRecord[0].Name, "BGM01");
  EXPECT_EQ(SoundChannelRecord[0].Volume, static_cast<uint32_t>(ChannelVolume(0)));
  const SoundStream* first = Source(0);
  PlayBgm("bgm01");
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
  EXPECT_EQ(GetStreamState(3), 0);
}

TEST_F(SoundByNameTest, SwitchedOffMusicAndEffectsStillStart) {
  CurrentSettings.EnableBgm = CurrentSettings.EnableSe = 0;
  PlayBgm("BGM01");
  PlaySe(1, "SE01", true);
  EXPECT_EQ(GetStreamState(0), 1);
  EXPECT_EQ(GetStreamState(1), 1);
  EXPECT_EQ(SoundChannelRecord[0].Volume, 0u);
  PlaySe(2, "MISSING", false);
  EXPECT_EQ(GetStreamState(2), 0);
}

}  // namespace
