// Raising the archives' error records (source "archive", Type 0).
#pragma once
#include <cstdint>

[[noreturn]] void RaiseArchiveError(int32_t line, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
