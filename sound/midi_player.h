// The MIDI player that sound start-up makes when asked for one. It has no
// synthesiser to play on: Init always fails and nothing plays a segment.
#pragma once
#include <array>
#include <cstdint>

class MidiPlayer {
 public:
  static constexpr int kSegmentSlots = 30;

  // false: no synthesiser to play on.
  bool Init();
  // Stops every slot in use.
  int32_t StopAll();
  // Clears the slots and the player's state.
  int32_t Release();

 private:
  struct SegmentSlot {
    int32_t in_use = 0;
    const void* segment = nullptr;
    const void* segment_state = nullptr;
  };

  int32_t state_ = 0;
  bool performance_ = false;
  std::array<SegmentSlot, kSegmentSlots> slots_{};
};
