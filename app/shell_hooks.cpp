// The one set of the program's shell hooks.
#include "app/shell_hooks.h"

ShellHooks& Hooks() {
  static ShellHooks hooks;
  return hooks;
}
