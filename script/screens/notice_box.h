// A line shown on the game screen for a time or until a decide press.
#pragma once
#include <cstdint>

// Waits first until nothing is held, so the click that led here does not end
// the notice at once; then up to ms milliseconds.
void NoticeBox(const char* text, uint32_t ms);
