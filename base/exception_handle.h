// The engine's error record and the script request, both thrown by value,
// and the two formatted output helpers.
#pragma once
#include <cstddef>
#include <cstdint>

struct ExceptionHandle {
  char Source[256] = {};
  int32_t Line = 0;
  const void* Ptr = nullptr;
  char Message[256] = {};
  int32_t Type = 0;  // kRecordQuit or kRecordError

  ExceptionHandle() = default;
  ExceptionHandle(const char* source, int32_t line);

  // Stores type and ptr, formats Message (cut at 255 bytes on a character
  // boundary), copies the record into out and returns it for the caller to throw.
  ExceptionHandle& Format(ExceptionHandle& out, int32_t type, const void* ptr, const char* format, ...)
      __attribute__((format(printf, 5, 6)));

  void Clear();
};

enum RecordType : int32_t {
  kRecordError = 0,
  kRecordQuit = 1,  // an orderly quit, never reported
};

// Every error record is raised here: source and line set, Message formatted
// as Format does, Ptr null. A record's source and line are codes of the
// records' format, shown in error boxes and the log and fixed by name where
// they are raised; they are not line numbers of these sources.
[[noreturn]] void RaiseError(const char* source, int32_t line, RecordType type, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// A request that unwinds a running script.
struct ScriptException {
  int32_t Code;
};

enum ScriptRequest : int32_t {
  kRequestTitle = 0,
  kRequestLoad = 1,
  kRequestScenarioBack = 2,
  kRequestRedrawPage = 3,
};

// Formats a line into a per-thread buffer and writes it to the debug output.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows an OK box without an icon; the text is formatted into 2080 bytes.
// There is no owner argument: every box belongs to the main window.
int MessageBoxF(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Copies src into a fixed buffer of dst_size bytes, cut on a CP932 character
// boundary and always terminated.
void CopyCp932Bounded(char* dst, size_t dst_size, const char* src);
