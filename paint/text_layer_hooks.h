// Services of the game layer that the text layer's click-wait uses: the
// system picture with the wait icons, and the voice channel's state.
#pragma once
#include <cstdint>
#include <functional>

class DibImage;

struct TextLayerServices {
  const DibImage* system_image = nullptr;  // the icons' frames lie in its row at y 16
  std::function<bool(int32_t channel)> is_stream_playing;
  std::function<void(int32_t channel)> stop_stream;
};

// The one set of services; empty members mean "not there".
TextLayerServices& TextLayerHooks();
