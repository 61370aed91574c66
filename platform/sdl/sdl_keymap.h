// SDL keys in the engine's terms: scancodes as keyboard codes (the DIK_
// numbering, so the keypad does not depend on NumLock) and keycodes as the
// virtual-key codes that accelerators name.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat::sdl {

// 0 for a key without a keyboard code.
uint8_t KeyCodeFromScancode(SDL_Scancode scancode);
// 0 for a key that no accelerator names.
int32_t VirtualKeyFromKeycode(SDL_Keycode keycode);
// kMod* bits of an SDL modifier state.
int32_t ModifiersFromSdl(uint16_t mod);

}  // namespace plat::sdl
