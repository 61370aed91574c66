// Control ids that every dialog shares: the default button and cancel (also
// Esc and the close box).
#pragma once

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
