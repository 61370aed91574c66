// Error records, script requests and the formatted output helpers.
#include "base/exception_handle.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/debug_out.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

// Turns printf-style arguments into bounded CP932 text for a thrown record, the debug output or a
// message box. The formatting functions share FormatBounded, which prints into a larger stack
// buffer and then has CopyCp932Bounded make the final cut. A null source text counts as empty, and
// a zero-sized destination is left untouched.
void CopyCp932Bounded(char* dst, size_t dst_size, const char* src) {
  if (dst_size == 0) return;
  std::string_view text(src ? src : "");
  size_t n = plat::Cp932CutLength(text, dst_size - 1);
  std::memcpy(dst, text.data(), n);
  dst[n] = '\0';
}

namespace {
// Formats into buf and cuts the result at a character boundary that fits.
void FormatBounded(char* buf, size_t size, const char* format, va_list args) {
  // Longer output is already cut here, at 2079 bytes plus the terminator, before the cut to size.
  char big[2080];
  std::vsnprintf(big, sizeof big, format, args);
  CopyCp932Bounded(buf, size, big);
}
}  // namespace

ExceptionHandle::ExceptionHandle(const char* source, int32_t line) : Line(line) {
  CopyCp932Bounded(Source, sizeof Source, source);
}

ExceptionHandle& ExceptionHandle::Format(ExceptionHandle& out, int32_t type, const void* ptr,
                                         const char* format, ...) {
  Type = type;
  Ptr = ptr;
  va_list args;
  va_start(args, format);
  FormatBounded(Message, sizeof Message, format, args);
  va_end(args);
  // A caller may pass the record itself as out; the copy is then skipped.
  if (&out != this) out = *this;
  return out;
}

void RaiseError(const char* source, int32_t line, RecordType type, const char* format, ...) {
  ExceptionHandle record(source, line);
  record.Type = type;
  va_list args;
  va_start(args, format);
  FormatBounded(record.Message, sizeof record.Message, format, args);
  va_end(args);
  // The throw copies the record, so the local one may go out of scope.
  throw record;
}

void ExceptionHandle::Clear() {
  // Only the two texts are emptied; Line, Ptr and Type keep their values.
  Source[0] = '\0';
  Message[0] = '\0';
}

void DebugPrint(const char* format, ...) {
  // Each thread formats into its own buffer, so concurrent calls can't mix their text.
  thread_local char buffer[2048];
  va_list args;
  va_start(args, format);
  FormatBounded(buffer, sizeof buffer, format, args);
  va_end(args);
  plat::DebugOut(buffer);
}

int MessageBoxF(const char* caption, const char* format, ...) {
  char buffer[2080];
  va_list args;
  va_start(args, format);
  FormatBounded(buffer, sizeof buffer, format, args);
  va_end(args);
  plat::MessageBoxRequest request;
  request.caption = caption ? caption : "";
  request.text = buffer;
  plat::ShowMessageBox(request);
  return 1;  // IDOK
}
