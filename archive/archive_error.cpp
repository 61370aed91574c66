// Raising the archives' error records.
#include "archive/archive_error.h"

#include <cstdarg>
#include <cstdio>

#include "archive/archive.h"
#include "base/exception_handle.h"

// Formats the message first and passes it on through \"%s\", so a percent sign in a file name is
// not read as a format. Text beyond 1023 characters is cut.
void RaiseArchiveError(int32_t line, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  RaiseError(kArchiveErrorSource, line, kRecordError, "%s", text);
}
