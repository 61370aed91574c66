// The program's spine: start-up as a single instance, the application run
// (window, devices, tree roots, teardown) and the game main loop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window.h"

// "" or "../data/": the folder prefix under which the archives were found.
extern std::string DataRoot;

extern const char* const kWindowTitle;

// Fixed-pitch Japanese font faces (CP932 names) for the system settings dialog.
extern std::vector<std::string> FontFaceList;

class DisplayDevice;

class ShellApp : public MainApp {
 public:
  ~ShellApp() override;
  // 0 after a normal end, 1 when start-up failed; the quit record and errors
  // are thrown on after the teardown.
  // base_folder replaces the executable's folder when given (tests).
  int32_t RunApp(const std::vector<std::string>& words, const std::string& base_folder = "");
};

// Opens the archives, prepares the shared game data, shows the brand logo and
// runs games until one ends with start mode 0. Errors close the archives and
// are thrown on.
void GameMain();

// The entry point behind main: 0 for a second instance (after a line on the
// debug output) or a normal end, 1 after a start-up failure, the quit record
// (no box) or an error (error box). The run holds the single-instance lock
// and starts from the shell's fresh state, so a later run in the same
// process begins as the first did.
int ShellMain(const std::vector<std::string>& words, const std::string& base_folder = "");
