// Sound synthesis: additive tones with envelopes, a little noise for the
// sea, mixed to 16-bit PCM and encoded.
#include "tools/gamebuild/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/fixtures/ogg_encoder.h"
#include "tools/fixtures/wave_writer.h"
#include "tools/gamebuild/scenery.h"

namespace gamebuild {

namespace {

constexpr int kRate = 44100;

// A mono buffer of float samples that notes are added into. A looping track
// wraps what sounds past its end around to its start, so the loop has no seam.
class Track {
 public:
  explicit Track(double seconds, bool loop = false) : samples_(size_t(seconds * kRate)), loop_(loop) {}

  // A note of frequency hz from start for length seconds, with a soft attack
  // and an exponential decay; harmonics add brightness.
  void Note(double start, double length, double hz, double level, double decay, int harmonics = 3) {
    const size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count; ++i) {
      float* sample = At(first + i);
      if (!sample) break;
      const double t = double(i) / kRate;
      const double envelope = std::min(1.0, t / 0.02) * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.05);
      double v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * std::numbers::pi * hz * h * t) / (h * h);
      *sample += float(v * level * envelope);
    }
  }
  // A sweep from hz0 to hz1.
  void Sweep(double start, double length, double hz0, double hz1, double level) {
    const size_t first = size_t(start * kRate), count = size_t(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = double(i) / kRate;
      phase += 2 * std::numbers::pi * (hz0 + (hz1 - hz0) * t / length) / kRate;
      const double envelope = std::sin(std::numbers::pi * t / length);
      samples_[first + i] += float((std::sin(phase) + 0.3 * std::sin(3 * phase)) * level * envelope);
    }
  }
  // Low-passed noise whose loudness swells with the period (waves).
  void Surf(double period, double level, uint32_t seed) {
    Lcg rng(seed);
    double smooth = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
      const double t = double(i) / kRate;
      smooth += (rng.Range(-1, 1) - smooth) * 0.08;
      samples_[i] += float(smooth * level * (0.55 + 0.45 * std::sin(2 * std::numbers::pi * t / period)));
    }
  }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  float* At(size_t i) {
    if (i < samples_.size()) return &samples_[i];
    return loop_ ? &samples_[i % samples_.size()] : nullptr;
  }

  std::vector<float> samples_;
  bool loop_;
};

// Interleaved 16-bit stereo of a left and a right track (the right may be the left).
std::vector<int16_t> Stereo(const Track& left, const Track& right) {
  std::vector<int16_t> pcm;
  const auto& l = left.Samples();
  const auto& r = right.Samples();
  pcm.reserve(l.size() * 2);
  for (size_t i = 0; i < l.size(); ++i) {
    for (float v : {l[i], r[i]}) pcm.push_back(int16_t(std::clamp(v, -1.0f, 1.0f) * 30000));
  }
  return pcm;
}

double Hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

// Looping music: a chord progression of four bars, pads left and right,
// an arpeggio and a melody over them; the loop ends where the next bar starts.
std::vector<uint8_t> Music(int piece) {
  struct Style {
    int root;
    double beat;
    int chords[4][3];
    int melody[16];
  };
  static const Style kStyles[4] = {
      {60, 0.60, {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, {12, 11, 7, 9, 7, 4, 5, 7, 12, 14, 12, 11, 9, 7, 5, 7}},
      {57, 0.55, {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -2, 2}}, {7, 8, 7, 3, 5, 3, 2, 0, 3, 5, 7, 10, 8, 7, 5, 3}},
      {62, 0.50, {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}, {7, 9, 11, 12, 11, 9, 7, 4, 5, 7, 9, 7, 4, 2, 4, 7}},
      {65, 0.45, {{0, 4, 7}, {2, 5, 9}, {-3, 0, 4}, {-5, -1, 2}}, {12, 14, 16, 14, 12, 9, 7, 9, 12, 11, 9, 7, 9, 11, 12, 14}},
  };
  const Style& s = kStyles[piece];
  const double bar = s.beat * 4, seconds = bar * 4;
  Track left(seconds, true), right(seconds, true);
  for (int b = 0; b < 4; ++b) {
    for (int k = 0; k < 3; ++k) {
      const double hz = Hz(s.root - 12 + s.chords[b][k]);
      (k % 2 ? left : right).Note(b * bar, bar, hz, 0.10, 0.6, 2);
    }
    for (int step = 0; step < 8; ++step) {
      const int note = s.root + s.chords[b][step % 3] + (step >= 3 && step < 6 ? 12 : 0);
      (step % 2 ? left : right).Note(b * bar + step * s.beat / 2, s.beat, Hz(note), 0.07, 4.0);
    }
    for (int m = 0; m < 4; ++m) {
      const double hz = Hz(s.root + s.melody[b * 4 + m]);
      left.Note(b * bar + m * s.beat, s.beat * 0.95, hz, 0.09, 1.5);
      right.Note(b * bar + m * s.beat, s.beat * 0.95, hz, 0.09, 1.5);
    }
  }
  return fixtures::EncodeOggVorbis(Stereo(left, right), 2, kRate, 0.1f);
}

// A voice: a sung phrase of a few syllables with a vowel-like timbre.
std::vector<uint8_t> Voice(int index, double pitch) {
  Lcg rng(uint32_t(index) + 300);
  const int syllables = 3 + index % 4;
  Track voice(0.2 + syllables * 0.22);
  for (int i = 0; i < syllables; ++i) {
    const double hz = pitch * std::pow(2.0, rng.Range(-3, 4) / 12.0);
    voice.Note(0.1 + i * 0.22, 0.2, hz, 0.25, 3.0, 6);
  }
  return fixtures::EncodeOggVorbis(Stereo(voice, voice), 2, kRate, 0.1f);
}

std::vector<uint8_t> Effect(const std::string& name) {
  if (name == "SE01") {  // the sea, looped
    Track left(6), right(6);
    left.Surf(3.0, 0.5, 1);
    right.Surf(3.0, 0.5, 2);
    return fixtures::EncodeOggVorbis(Stereo(left, right), 2, kRate, 0.1f);
  }
  Track t(name == "SE04" ? 4.0 : 1.2);
  if (name == "SE02" || name == "INS02") {  // a chime
    for (int i = 0; i < 3; ++i) t.Note(i * 0.12, 1.0, Hz(79 + 4 * i), 0.2, 3.0, 2);
  } else if (name == "SE03") {  // a heavy door
    t.Sweep(0, 0.9, 120, 70, 0.35);
    t.Sweep(0.1, 0.5, 420, 380, 0.08);
  } else {  // SE04: a hum of strange light, looped
    for (int i = 0; i < 4; ++i) t.Note(0, 4.0, Hz(45 + 7 * i) * (1 + 0.003 * i), 0.12, 0.0, 3);
  }
  return fixtures::EncodeOggVorbis(Stereo(t, t), 2, kRate, 0.1f);
}

std::vector<uint8_t> Blip(double hz0, double hz1) {
  Track t(0.12);
  t.Sweep(0, 0.12, hz0, hz1, 0.3);
  std::vector<int16_t> pcm = Stereo(t, t);
  std::vector<uint8_t> bytes;
  for (int16_t v : pcm) bytes.insert(bytes.end(), {uint8_t(v & 0xFF), uint8_t(uint16_t(v) >> 8)});
  return fixtures::PcmWave(2, kRate, 16, bytes);
}

}  // namespace

std::vector<SoundFile> MakeSoundArchiveFiles() {
  std::vector<SoundFile> files;
  for (int piece = 0; piece < 4; ++piece)
    files.push_back({"bgm/BGM0" + std::to_string(piece + 1) + ".ogg", Music(piece)});
  // V001..V005 are the senior's (higher), V006.. the junior's.
  for (int i = 1; i <= 8; ++i) {
    files.push_back({"voice/V00" + std::to_string(i) + ".ogg", Voice(i, i <= 5 ? 392 : 330)});
  }
  files.push_back({"voice/V_TEST.ogg", Voice(0, 392)});
  for (const char* name : {"SE01", "SE02", "SE03", "SE04", "INS02"})
    files.push_back({std::string("se/") + name + ".ogg", Effect(name)});
  return files;
}

std::vector<SoundFile> MakeSystemSounds() {
  return {{"SUBMIT.WAV", Blip(880, 1320)}, {"CANCEL.WAV", Blip(660, 330)}};
}

}  // namespace gamebuild
