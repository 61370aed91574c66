// The whole program behind main: the SDL backend, the layers wired into the
// shell's hooks, and the shell's start-up.
#pragma once
#include <string>
#include <vector>

// The program's result code. base_folder replaces the executable's folder
// when given (tests).
int RunProgram(const std::vector<std::string>& words, const std::string& base_folder = "");

// Fills the shell's hooks and the game services with the layers that exist,
// and makes FreeType the font backend.
void InstallProgramHooks();
// The names ("group.Hook") of the shell hooks, game services, text layer
// services and action-wait hooks left unfilled, in declaration order; the
// program refuses to start unless there are none.
std::vector<std::string> UnfilledProgramHooks();
