// Resolving a member name to a loose file below a folder, one path component
// at a time and without regard to ASCII case (names arrive upper-cased).
#pragma once
#include <string>

// "/" and a backslash outside a double-byte pair separate components.
// Absolute names and ".." components are refused (false); otherwise path
// receives the folder and the name resolved case-insensitively, which names
// the file when one exists.
bool ResolveMemberPath(const std::string& folder, const char* name, std::string* path);
