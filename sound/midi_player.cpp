// The MIDI player without a synthesiser.
#include "sound/midi_player.h"

// Init clears the player and reports failure, so performance_ stays false and StopAll returns
// before it touches a slot.
bool MidiPlayer::Init() {
  Release();
  return false;
}

int32_t MidiPlayer::StopAll() {
  if (!performance_) return 1;
  for (SegmentSlot& slot : slots_) {
    if (slot.in_use) slot.segment_state = nullptr;
  }
  return 1;
}

int32_t MidiPlayer::Release() {
  slots_.fill(SegmentSlot{});
  performance_ = false;
  state_ = 0;
  return 1;
}
