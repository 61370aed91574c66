// TEMPORARY until the settings land.
#pragma once
#include <cstdint>
inline int32_t CurrentStreamSize() { return 4; }
