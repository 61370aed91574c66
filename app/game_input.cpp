// The input parameters the game starts with.
#include "app/game_input.h"

namespace {
constexpr InputKeyMapEntry kGameExtraKeys[] = {{0x39, kButtonCancel}, {0x0E, kButtonBackspace}, {0, 0}};
}  // namespace

InputParams GameInputParams(int32_t mouse_mode) {
  InputParams params;
  params.extra_keys = kGameExtraKeys;
  params.mouse_mode = mouse_mode;
  params.width = 800;
  params.height = 600;
  params.repeat_delay = 15;
  return params;
}
