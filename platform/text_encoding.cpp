// iconv-based CP932 <-> UTF-8 conversion.
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace plat {
namespace {

// Both directions share one iconv loop that writes into a string, grows it when full and puts '?'
// in place of input iconv refuses. If iconv offers no converter for the pair, the input comes back
// unchanged. Cp932CutLength converts nothing and only steps over lead bytes to find a cut point.
std::string Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // iconv has already moved src and dst past what it converted, so the loop resumes there.
      // Resizing may move the buffer, so dst is rebuilt from its offset.
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
      continue;
    }
    // Invalid or incomplete sequence: emit '?' and skip one byte.
    if (dst_left == 0) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
    }
    *dst++ = '?';
    --dst_left;
    ++src;
    --src_left;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932); }
std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8); }

size_t Cp932CutLength(std::string_view text, size_t max_bytes) {
  size_t i = 0;
  while (i < text.size()) {
    const bool lead = IsCp932LeadByte(static_cast<unsigned char>(text[i]));
    if (lead && i + 1 == text.size()) break;  // half a character, its trail byte lost
    const size_t step = lead ? 2 : 1;
    // For the bytes 41 82 A0 and max_bytes 2, the pair would end at 3, so the result is 1.
    if (i + step > max_bytes) break;
    i += step;
  }
  return i;
}

}  // namespace plat
