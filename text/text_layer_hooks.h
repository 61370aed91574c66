// Services of the game layer that the text layer's click-wait uses: the
// system picture with the wait icons, and the voice channel's state.
#pragma once
#include <cstdint>

#include "base/hook.h"

class DibImage;

// The default picture: none, so the icon draws nothing.
inline constexpr const DibImage* kNoSystemImage = nullptr;

// The program fills every one; an unfilled service runs its stated default.
// Filled by InstallGameHooks (script/run/run_game.h).
struct TextLayerServices {
  static constexpr const char* kGroup = "text_layer";
  // The picture whose row at y 16 holds the icons' frames, read when a wait
  // starts. Default: none.
  Hook<const DibImage*()> SystemImage{"SystemImage", Answer<kNoSystemImage>};
  // Default: false, so no voice is watched and a click ends the wait.
  Hook<bool(int32_t channel)> IsStreamPlaying{"IsStreamPlaying", Answer<false>};
  Hook<void(int32_t channel)> StopStream{"StopStream", DoNothing};
};

// The one set of services.
TextLayerServices& TextLayerHooks();
