// Resolving a member name to a loose file below a folder, one path component
// at a time and without regard to ASCII case (names arrive upper-cased).
#pragma once
#include <string>

// "/" and a backslash outside a double-byte pair separate components; empty
// and "." components are skipped. Absolute names and ".." are refused. Each
// component takes an exact match first, else the first of the folder's names
// (in byte order) that equals it with ASCII letters folded. Returns false
// when some component is missing.
bool ResolveMemberPath(const std::string& folder, const char* name, std::string* path);
