// One zlib inflate of a stored member.
#include "archive/inflate_member.h"

#include <zlib.h>

#include <cstring>

bool InflateMember(const void* input, size_t input_size, void* output, size_t room,
                   const char** message) {
  z_stream zs{};
  int ret = inflateInit(&zs);
  size_t written = 0;
  if (ret == Z_OK) {
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
    zs.avail_in = static_cast<uInt>(input_size);
    zs.next_out = static_cast<Bytef*>(output);
    zs.avail_out = static_cast<uInt>(room);
    ret = inflate(&zs, Z_NO_FLUSH);
    written = room - zs.avail_out;
  }
  // zlib's texts are static strings, still valid after inflateEnd.
  *message = zs.msg ? zs.msg : "???";
  inflateEnd(&zs);
  std::memset(static_cast<char*>(output) + written, 0, room - written);
  return ret == Z_STREAM_END || ret == Z_OK;
}
