// The sound load of a game scene: 4 looping Ogg Vorbis streams decoded and
// refilled by the service pass and 8 looping effects, all mixed at 44100 Hz.
// Each figure is a fraction of real time: processor seconds per second of
// audio (the goal is under 0.02, 2 % of one core).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/audio_buffer.h"
#include "platform/clock.h"
#include "platform/headless/audio_manual_device.h"
#include "sound/effect_slots.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "tools/fixtures/ogg_encoder.h"
#include "tools/fixtures/wave_writer.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kChunk = 441;  // one 10 ms service period

// Owns what one sound load needs: the device, the temporary files and the effect's wave image.
// Construction opens the sound system, the two Start methods set the buffers playing, and each
// Period call then pulls one chunk of mixed audio. The Start methods rely on the paths and the
// wave that the constructor prepared.
class Scene {
 public:
  Scene() : device_(std::make_shared<plat::ManualAudioDevice>()) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/sound_bench_XXXXXX";
    folder_ = mkdtemp(folder);
    auto device = device_;
    // The factory hands out the very device that Period mixes from, so it must be installed before
    // InitSound. The lambda holds its own share of the device and does not capture this.
    plat::SetAudioDeviceFactory([device] { return device; });
    StreamSize = 4;
    SoundParams params;
    params.enabled = 1;
    params.rate = kRate;
    InitSound(params);
    for (int i = 0; i < kStreamChannelCount; ++i) {
      // Even channels get stereo at 44100 Hz and odd ones mono at 22050 Hz, so the load has
      // streams at the output rate and at half of it.
      const int channels = i % 2 ? 1 : 2;
      const int rate = i % 2 ? 22050 : 44100;
      const auto file = fixtures::EncodeOggVorbis(fixtures::TestSignal(channels, rate, rate * 3, i + 1), channels,
                                                  rate, 0.4f);
      paths_.push_back(folder_ + "/stream" + std::to_string(i) + ".ogg");
      // The temporary stream closes at the end of the statement, so the file is fully written
      // before StartStreams passes its path on.
      std::ofstream(paths_.back(), std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    }
    const std::vector<int16_t> tone = fixtures::TestSignal(1, 22050, 11025, 9);
    // The end pointer is advanced in 16-bit samples before the cast, so pcm holds two bytes for
    // each sample of tone.
    const std::vector<uint8_t> pcm(reinterpret_cast<const uint8_t*>(tone.data()),
                                   reinterpret_cast<const uint8_t*>(tone.data() + tone.size()));
    wave_ = fixtures::PcmWave(1, 22050, 16, pcm);
  }

  // Sound stops first, while the stream files still exist. Clearing the factory drops its share of
  // the device. rmdir removes only an empty folder, so each file is unlinked before it.
  ~Scene() {
    ShutdownSound();
    plat::SetAudioDeviceFactory({});
    for (const std::string& p : paths_) unlink(p.c_str());
    rmdir(folder_.c_str());
  }

  void StartStreams() {
    for (int i = 0; i < kStreamChannelCount; ++i) PlayStream(nullptr, paths_[i].c_str(), i, true, 4096, -300, 0);
  }

  void StartEffects() {
    for (int32_t slot = 0; slot < 8; ++slot) {
      LoadEffect(slot, wave_.data(), static_cast<uint32_t>(wave_.size()));
      // Gives each slot its own pan: slot 0 gets -4000, slot 4 gets 0 and slot 7 gets 3000. The
      // slot's buffer is used unchecked, so LoadEffect must come first.
      GetEffectSlot(slot)->buffer->SetPan(slot * 1000 - 4000);
      GetEffectSlot(slot)->buffer->Play(true);
    }
  }

  std::vector<int16_t> Period() { return device_->Mix(kChunk); }

 private:
  std::shared_ptr<plat::ManualAudioDevice> device_;
  std::string folder_;
  std::vector<std::string> paths_;
  std::vector<uint8_t> wave_;
};

// Elapsed time over the audio time the iterations produced.
void ReportFractionOfRealTime(benchmark::State& state, uint64_t start) {
  const double elapsed = static_cast<double>(plat::PerfCounter() - start) / plat::PerfFrequency();
  // Each iteration stands for 441 / 44100 = 0.01 s of audio. For example, 1000 iterations make 10
  // s; if they took 0.1 s, the figure is 0.01, or 1 % of real time.
  const double audio = static_cast<double>(state.iterations()) * kChunk / kRate;
  state.counters["fraction_of_real_time"] = elapsed / audio;
}

void BM_FourStreamsAndEightEffects(benchmark::State& state) {
  Scene scene;
  scene.StartStreams();
  scene.StartEffects();
  // Taken after the setup, so encoding the files and starting the buffers stay out of the figure.
  const uint64_t start = plat::PerfCounter();
  for (auto _ : state) {
    // One mixed period, then one service pass for streams and effects, keeps the ratio of a 10 ms
    // service interval. Dropping a service call would leave its share of the work out of the
    // figure.
    benchmark::DoNotOptimize(scene.Period());
    ServiceStreams();
    ServiceEffects();
  }
  ReportFractionOfRealTime(state, start);
}
// The longer minimum run spreads the uneven cost of stream refills over more periods.
BENCHMARK(BM_FourStreamsAndEightEffects)->MinTime(2.0);

// The mixing alone, of the same 12 buffers, without any decoding.
void BM_MixTwelveBuffers(benchmark::State& state) {
  Scene scene;
  scene.StartStreams();
  scene.StartEffects();
  const uint64_t start = plat::PerfCounter();
  for (auto _ : state) benchmark::DoNotOptimize(scene.Period());
  ReportFractionOfRealTime(state, start);
}
BENCHMARK(BM_MixTwelveBuffers);

}  // namespace
