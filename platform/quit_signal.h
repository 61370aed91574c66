// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the program to quit
// in order (the ini file is still written), instead of killing it where it
// stands.
#pragma once

namespace plat {

void InstallQuitSignals();
// True once a quit signal arrived.
bool QuitSignalled();

}  // namespace plat
