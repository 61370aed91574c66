// Starts the SDL window backend for the program without showing SDL's own
// headers to the layers above the platform.
#pragma once
#include <memory>

#include "platform/window_backend.h"

namespace plat::sdl {

// The started backend, installed as window backend, main canvas and message
// box for as long as the returned object lives.
std::unique_ptr<WindowBackend> StartSdlWindow();

}  // namespace plat::sdl
