// Case-insensitive file paths: game data made on Windows may name a file
// "SYSTEM.SAF" where the engine asks for "system.saf", or the other way round.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Resolves path one component at a time: a component that exists as written
// is kept, else the first entry of its folder that matches it without regard
// to ASCII case (a CP932 component also matches its UTF-8 spelling). A
// backslash outside a double-byte pair separates components like "/". From
// the first component that matches nothing, the rest is returned as written,
// so the result names the existing file when there is one.
std::string ResolvePath(std::string_view path);

}  // namespace plat
