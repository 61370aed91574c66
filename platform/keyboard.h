// Keyboard state indexed by the engine's keyboard codes (the DIK_ numbering:
// 0x01 Escape, 0x1C Enter, 0xC8 cursor up, ...), kept from key events.
#pragma once
#include <cstdint>

namespace plat {

constexpr int kKeyCodeCount = 256;

// 256 bytes; bit 7 of a byte is set while that key is down.
const uint8_t* KeyState();

// True once after the keyboard and mouse lost their focus (the key state was
// cleared); the reader then starts afresh.
bool InputLost();

}  // namespace plat
