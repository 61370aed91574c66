// The render bitmaps' start-up service in the shell's hooks.
#pragma once

struct ShellHooks;

namespace scr {

// InitBlitters: the tables and SIMD detection; "-M" switches the SIMD
// routines off.
void InstallScreenHooks(ShellHooks& hooks);

}  // namespace scr
