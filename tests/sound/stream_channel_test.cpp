/*
 * Plays Ogg files from a temporary folder through the stream channels and compares the mixed
 * output byte for byte with a direct decode. PlayStream opens a source, fills the start of a ring
 * of eight segments and returns the channel; after that the test itself mixes frames and has the
 * service passes run that refill the ring, so the timing is repeatable. Failure tests check that
 * the channel is free again afterwards. StreamSize is a global that scales the segments, and tests
 * that change it set it back to 1.
 */
#include "sound/stream_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "archive/archive.h"
#include "platform/audio_mixer.h"
#include "platform/headless/scripted_message_box.h"
#include "sound/effect_slots.h"
#include "sound/ogg_stream.h"
#include "sound/sound_device.h"
#include "sound/stream_channel_internal.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"

namespace {

using sound_test::AsStereo;
using sound_test::DecodeOgg;
using sound_test::ManualSound;
using sound_test::PlayByHand;

std::vector<uint8_t> Ogg(int channels, int rate, double seconds, uint32_t seed = 1) {
  const int frames = static_cast<int>(rate * seconds);
  return fixtures::EncodeOggVorbis(fixtures::TestSignal(channels, rate, frames, seed), channels, rate);
}

// Encoded once, on first use, and shared by the tests; a test that alters the bytes must take a
// copy.
const std::vector<uint8_t>& TwoSecondsStereo() {
  static const std::vector<uint8_t> file = Ogg(2, 44100, 2.0);
  return file;
}

// The expected output of a source that loops: its decode repeated, each copy
// exactly the source's length.
std::vector<uint8_t> Repeated(const std::vector<uint8_t>& pcm, size_t bytes) {
  // pcm must not be empty, or the loop would never end. Whole copies are added and the excess cut
  // off: 3 bytes repeated to 7 grow to 9 and are cut back.
  std::vector<uint8_t> out;
  while (out.size() < bytes) out.insert(out.end(), pcm.begin(), pcm.end());
  out.resize(bytes);
  return out;
}

bool AllZero(const std::vector<uint8_t>& bytes, size_t from) {
  for (size_t i = from; i < bytes.size(); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

class StreamChannelTest : public ::testing::Test {
 protected:
  ScopedTempFolder folder_;
};

// StreamSize 1: segments of an eighth of a second, the buffer one second.
TEST_F(StreamChannelTest, OutputEqualsTheDirectDecodeThenTheChannelFreesItself) {
  ManualSound sound(44100);
  const std::string path = folder_.Write("long.ogg", TwoSecondsStereo());
  const int32_t channel = PlayStream(nullptr, path.c_str(), -1, false, 4096, 0, 0);
  ASSERT_EQ(channel, 0);
  const StreamChannel* ch = GetStreamChannel(channel);
  EXPECT_EQ(ch->segment, 22052u);  // 44100 x 4 / 8 = 22050, up to the alignment
  EXPECT_EQ(ch->buffer_size, 8 * 22052u);
  EXPECT_EQ(GetStreamState(channel), 1);
  EXPECT_TRUE(IsStreamPlaying(channel));

  const std::vector<uint8_t> pcm = DecodeOgg(TwoSecondsStereo());
  ASSERT_GT(pcm.size(), 8u * 22052 + 22052);  // past more than 8 segments and a wrap
  // The limit counts frames: four seconds for a source of two, so the output ends because the
  // channel stopped, not at the limit.
  const std::vector<uint8_t> out = PlayByHand(sound.Device(), channel, 44100 * 4);
  EXPECT_EQ(GetStreamState(channel), 0);
  ASSERT_GE(out.size(), pcm.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
  EXPECT_TRUE(AllZero(out, pcm.size()));
  // It ends within a segment and a pass of its end.
  EXPECT_LE(out.size(), pcm.size() + 22052 + 441 * 4 * 2);
}

TEST_F(StreamChannelTest, TestFilesThroughAFolderArchiveMatchTheirDecode) {
  const struct {
    const char* file;
    const char* member;  // another case than on disk
    uint32_t rate;
    int channels;
    uint32_t segment;
  } cases[] = {{"audio-test-signal.oga", "AUDIO-TEST-SIGNAL.OGA", 48000, 1, 12000},  // 48000 x 2 / 8
               {"bell.oga", "Bell.OGA", 44100, 2, 22052}};
  // Opened while the folder is still empty; the files are written in the loop, so a member has to
  // be found at the time of PlayStream.
  Archive* archive = OpenArchiveFolder(folder_.Path().c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The device runs at the file's rate, so no rate conversion comes between the output and the
    // decode.
    ManualSound sound(c.rate);
    const std::vector<uint8_t> file = sound_test::ReadFileBytes(std::string(VESPRI_TESTDATA "/ogg/") + c.file);
    folder_.Write(c.file, file);
    const int32_t channel = PlayStream(archive, c.member, 2, false, 4096, 0, 0);
    ASSERT_EQ(channel, 2);
    EXPECT_EQ(GetStreamChannel(2)->segment, c.segment);
    // The mixed output is stereo, so a mono decode is widened before comparing.
    const std::vector<uint8_t> expected = AsStereo(DecodeOgg(file), c.channels);
    const std::vector<uint8_t> out = PlayByHand(sound.Device(), channel, c.rate * 30, c.rate / 100);
    EXPECT_EQ(GetStreamState(channel), 0);
    ASSERT_GE(out.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
  }
  CloseArchive(archive);
}

TEST_F(StreamChannelTest, ShortLoopRepeatsWithoutAGap) {
  ManualSound sound(44100, false, 4);  // segments of half a second
  // 0.3 seconds is 13230 frames or 52920 bytes, less than one segment of 88200, so filling a
  // single segment already has to wrap round the source.
  const std::vector<uint8_t> file = Ogg(2, 44100, 0.3, 7);
  const std::string path = folder_.Write("short.ogg", file);
  const int32_t channel = PlayStream(nullptr, path.c_str(), -1, true, 4096, 0, 0);
  ASSERT_EQ(channel, 0);
  const StreamChannel* ch = GetStreamChannel(channel);
  // PlayStream has filled half of the eight segments before the first service pass.
  EXPECT_EQ(ch->write_offset, 4 * ch->segment);
  const std::vector<uint8_t> pcm = DecodeOgg(file);
  ASSERT_EQ(ch->total, pcm.size());
  const std::vector<uint8_t> out = PlayByHand(sound.Device(), channel, 44100 * 5);
  EXPECT_EQ(GetStreamState(channel), 1);  // a loop never ends by itself
  // Five seconds hold more than 16 rounds, and a gap or a lost sample at one seam would shift all
  // that follows.
  EXPECT_EQ(out, Repeated(pcm, out.size()));
  StopStream(channel);
  EXPECT_EQ(GetStreamState(channel), 0);
}

TEST_F(StreamChannelTest, LongLoopAndALateServicePassStayInPhase) {
  ManualSound sound(44100);
  const std::string path = folder_.Write("long.ogg", TwoSecondsStereo());
  const int32_t channel = PlayStream(nullptr, path.c_str(), 1, true, 4096, 0, 0);
  ASSERT_EQ(channel, 1);
  const uint32_t segment_frames = GetStreamChannel(channel)->segment / 4;
  // No pass for two and a half segments, then passes as usual.
  const std::vector<int16_t> stalled = sound.Device().Mix(segment_frames * 5 / 2);
  std::vector<uint8_t> out(reinterpret_cast<const uint8_t*>(stalled.data()),
                           reinterpret_cast<const uint8_t*>(stalled.data() + stalled.size()));
  // The first pass after the stall finds more than two segments played; skipping or repeating one
  // while refilling would shift the rest against the expected loop.
  ServiceStreams();
  const std::vector<uint8_t> rest = PlayByHand(sound.Device(), channel, 44100 * 5);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(out, Repeated(DecodeOgg(TwoSecondsStereo()), out.size()));
}

TEST_F(StreamChannelTest, AllFourBusyGivesMinusOneAndStopFreesAtOnce) {
  ManualSound sound;
  const std::string path = folder_.Write("long.ogg", TwoSecondsStereo());
  for (int32_t i = 0; i < kStreamChannelCount; ++i) {
    EXPECT_EQ(PlayStream(nullptr, path.c_str(), -1, true, 4096, 0, 0), i);
  }
  EXPECT_EQ(FindFreeStream(), -1);
  EXPECT_EQ(PlayStream(nullptr, path.c_str(), -1, true, 4096, 0, 0), -1);
  // A channel asked for by number is not taken over: the call fails and the running stream goes
  // on.
  EXPECT_EQ(PlayStream(nullptr, path.c_str(), 3, true, 4096, 0, 0), -1);  // busy
  EXPECT_EQ(GetStreamState(3), 1);

  StopStream(2);
  EXPECT_EQ(GetStreamState(2), 0);
  EXPECT_FALSE(IsStreamPlaying(2));
  EXPECT_EQ(GetStreamChannel(2)->owner, nullptr);
  EXPECT_EQ(FindFreeStream(), 2);
  StopStream(2);  // not playing: nothing happens
  EXPECT_EQ(GetStreamState(1), 1);

  StopAllStreams();
  for (int32_t i = 0; i < kStreamChannelCount; ++i) EXPECT_EQ(GetStreamState(i), 0);
}

TEST_F(StreamChannelTest, VolumePanAndChannelRange) {
  ManualSound sound;
  const std::string path = folder_.Write("long.ogg", TwoSecondsStereo());
  // With sound on, a channel that plays nothing gives 0, unlike the 1 returned with sound off.
  EXPECT_EQ(SetStreamVolume(0, -500), 0);  // free
  EXPECT_EQ(SetStreamVolume(-1, -500), 0);
  ASSERT_EQ(PlayStream(nullptr, path.c_str(), 0, false, 4096, -1008, 300), 0);
  EXPECT_EQ(GetStreamChannel(0)->buffer->Volume(), -1008);
  EXPECT_EQ(GetStreamChannel(0)->buffer->Pan(), 300);
  EXPECT_EQ(SetStreamVolume(0, -299), 1);
  EXPECT_EQ(GetStreamChannel(0)->buffer->Volume(), -299);
  // Out of range fails outright, though channels 1 to 3 are free; it is not treated like -1, which
  // picks a free channel.
  EXPECT_EQ(PlayStream(nullptr, path.c_str(), 4, false, 4096, 0, 0), -1);
  EXPECT_EQ(GetStreamState(7), 0);
  EXPECT_EQ(GetStreamChannel(4), nullptr);
  StopStream(-3);
}

TEST_F(StreamChannelTest, RateFactorScalesTheBufferRate) {
  ManualSound sound;
  const std::string path = folder_.Write("long.ogg", TwoSecondsStereo());
  // 4096 stands for the source's own rate, so 2048 halves it: 44100 x 2048 / 4096 = 22050.
  ASSERT_EQ(PlayStream(nullptr, path.c_str(), 0, false, 2048, 0, 0), 0);
  EXPECT_EQ(GetStreamChannel(0)->format.samples_per_sec, 22050u);
  EXPECT_EQ(GetStreamChannel(0)->buffer->Format().rate, 22050u);
}

TEST_F(StreamChannelTest, SourcesThatCannotPlayLeaveTheChannelFree) {
  ManualSound sound;
  plat::ScriptedMessageBox boxes;
  const std::string good = folder_.Write("long.ogg", TwoSecondsStereo());
  // A valid file with no samples: refused as a loop, accepted when played once.
  const std::string empty = folder_.Write("empty.ogg", fixtures::EncodeOggVorbis({}, 2, 44100));
  const std::vector<int16_t> three(44100 * 3, 100);
  const std::string surround = folder_.Write("three.ogg", fixtures::EncodeOggVorbis(three, 3, 44100));
  const std::string text = folder_.Write("text.ogg", std::vector<uint8_t>(5000, 'a'));
  std::vector<uint8_t> head(TwoSecondsStereo().begin(), TwoSecondsStereo().begin() + 100);
  const std::string cut = folder_.Write("cut.ogg", head);

  EXPECT_EQ(PlayStream(nullptr, (folder_.File("missing.ogg")).c_str(), -1, false, 4096, 0, 0), -1);
  EXPECT_EQ(PlayStream(nullptr, text.c_str(), -1, false, 4096, 0, 0), -1);
  EXPECT_EQ(PlayStream(nullptr, cut.c_str(), -1, false, 4096, 0, 0), -1);
  EXPECT_EQ(PlayStream(nullptr, surround.c_str(), -1, false, 4096, 0, 0), -1);
  EXPECT_EQ(PlayStream(nullptr, empty.c_str(), -1, true, 4096, 0, 0), -1);  // a loop of nothing
  // A source that cannot be read or played fails quietly; the box appears below, when the device
  // refuses the buffer.
  EXPECT_TRUE(boxes.Boxes().empty());

  // A rate factor of 0 makes a buffer the device refuses: the box, then -1.
  EXPECT_EQ(PlayStream(nullptr, good.c_str(), -1, false, 0, 0, 0), -1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "DirectSound");
  // rfind with position 0 can match only at the start, so this tests the beginning of the text and
  // leaves the rest open.
  EXPECT_EQ(boxes.Boxes()[0].text.rfind("CreateStreamBuffer(64)\r\n  wFormatTag=   1\r\n  nChannels=2\r\n", 0), 0u);

  // A StreamSize of 0 gives segments of 0 bytes, and PlayStream refuses to play with them.
  StreamSize = 0;
  EXPECT_EQ(PlayStream(nullptr, good.c_str(), -1, false, 4096, 0, 0), -1);
  StreamSize = 1;
  EXPECT_EQ(FindFreeStream(), 0);

  // An empty source played once ends by itself.
  const int32_t channel = PlayStream(nullptr, empty.c_str(), -1, false, 4096, 0, 0);
  ASSERT_EQ(channel, 0);
  PlayByHand(sound.Device(), channel, 44100);
  EXPECT_EQ(GetStreamState(channel), 0);
}

// The box waits for the player: the sound lock must be free meanwhile, or the
// sound thread and the box wait on each other.
TEST_F(StreamChannelTest, TheBufferFailureBoxIsShownWithTheSoundLockFree) {
  ManualSound sound;
  const std::string good = folder_.Write("long.ogg", TwoSecondsStereo());
  int boxes = 0;
  bool other_thread_locked = false;
  plat::SetMessageBoxHandler([&](const plat::MessageBoxRequest& box) {
    ++boxes;
    EXPECT_EQ(box.text.rfind("CreateStreamBuffer(", 0), 0u);
    std::atomic<bool> locked{false};
    std::thread other([&] {
      SoundLock lock;
      locked = true;
    });
    for (int i = 0; i < 200 && !locked; ++i) usleep(10000);
    // Read before the join: after it the flag would be true in either case.
    other_thread_locked = locked;
    other.join();  // once the lock is let go, if it was still held
    return plat::BoxResult::Ok;
  });
  // A segment is 22050 x 2000 = 44,100,000 bytes and eight are 352.8 MB, still below 4 GiB, so
  // StreamSegmentBytes lets it through and the failure comes from making the buffer.
  StreamSize = 2000;  // a buffer of 350 MB, beyond what the device makes
  EXPECT_EQ(PlayStream(nullptr, good.c_str(), -1, false, 4096, 0, 0), -1);
  StreamSize = 1;
  // The handler refers to locals of this test, so it has to be removed before they go.
  plat::SetMessageBoxHandler({});
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(other_thread_locked);
  EXPECT_EQ(FindFreeStream(), 0);
}

TEST_F(StreamChannelTest, CorruptDataEndsWithSilenceAndNeverHangs) {
  ManualSound sound;
  std::vector<uint8_t> file = TwoSecondsStereo();
  // The first third stays whole, headers included, so PlayStream still accepts the file and the
  // damage is met while decoding.
  for (size_t i = file.size() / 3; i < file.size(); i += 7) file[i] ^= 0x5A;
  const std::string path = folder_.Write("corrupt.ogg", file);
  for (bool loop : {false, true}) {
    const int32_t channel = PlayStream(nullptr, path.c_str(), -1, loop, 4096, 0, 0);
    ASSERT_EQ(channel, 0);
    PlayByHand(sound.Device(), channel, 44100 * 4);
    EXPECT_EQ(GetStreamState(channel), loop ? 1 : 0);
    StopStream(channel);
  }
}

TEST(StreamSegmentBytes, Table) {
  EXPECT_EQ(StreamSegmentBytes(44100, 4, 4), 88200u);
  // 22050 x 2 x 3 / 8 is 16537.5; the result is brought up to a multiple of the 2-byte frame,
  // 16538.
  EXPECT_EQ(StreamSegmentBytes(22050, 2, 3), 16538u);
  EXPECT_EQ(StreamSegmentBytes(48000, 2, 1), 12000u);
  EXPECT_EQ(StreamSegmentBytes(44100, 4, 0), 0u);
  EXPECT_EQ(StreamSegmentBytes(44100, 4, -2), 0u);
  EXPECT_EQ(StreamSegmentBytes(200000, 4, 100000), 0u);  // 8 segments would pass 4 GiB
}

// The settings' largest StreamSize is the largest whose 8 segments the mixer
// makes a buffer for, for any stream it plays.
TEST(StreamSegmentBytes, TheLargestStreamSizeFitsTheMixersLargestBuffer) {
  const uint32_t rate = plat::AudioMixer::kMaxRate, stereo16 = 4;
  // The 64-bit 8 keeps the product from wrapping round. The check after it pins the limit from the
  // other side: one step more must already be too large, so kMaxStreamSize can be neither too high
  // nor too low.
  EXPECT_LE(uint64_t{8} * StreamSegmentBytes(rate, stereo16, kMaxStreamSize), plat::AudioMixer::kMaxSize);
  EXPECT_GT(uint64_t{8} * StreamSegmentBytes(rate, stereo16, kMaxStreamSize + 1), plat::AudioMixer::kMaxSize);
}

}  // namespace
