// The program's entry point: the argument words go to the shell.
#include <string>
#include <vector>

#include "program/program.h"

int main(int argc, char** argv) { return RunProgram(std::vector<std::string>(argv, argv + argc)); }
