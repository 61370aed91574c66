// The one leak the Ogg fuzz targets let pass. libvorbisfile 1.3.7 loses the
// serial-number list it builds while bisecting a chained file when
// ov_open_callbacks then fails: the list is never stored in the
// OggVorbis_File, so no ov_clear can free it (an upstream leak; the caller has
// nothing to release). The library's frames carry no symbols, so the
// suppression names its module; every other leak stays fatal, and the
// sanitizer tests, which have no suppression, still check our own use of it.
#pragma once

extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so.3\n"; }
