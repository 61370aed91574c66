// TEMPORARY until the archive lands.
#pragma once
#include <cstdint>
#include <vector>
class Archive;
inline std::vector<uint8_t> LoadArchiveMember(Archive*, const char*) { return {}; }
