// The main menu's tree and texts, the accelerator table, and the radio items
// that show the current settings.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/menu.h"

enum MenuCommand : int32_t {
  kCmdExit = 40000,
  kCmdToggleFullScreen = 40001,
  kCmdF10 = 40002,
  kCmdTitle = 40003,
  kCmdSpeedNormal = 40004,
  kCmdSpeed2x = 40005,
  kCmdSpeed4x = 40006,
  kCmdSpeed8x = 40007,
  kCmdSpeed16x = 40008,
  kCmdSpeedAuto = 40009,
  kCmdSave = 40010,
  kCmdLoad = 40011,
  kCmdScenarioBack = 40012,
  kCmdDebugWindow = 40013,
  kCmdFlagDialog = 40014,
  kCmdTextSlow = 40017,
  kCmdTextNormal = 40018,
  kCmdTextFast = 40019,
  kCmdTextFastest = 40020,
  kCmdSkipNone = 40021,
  kCmdSkipSlow = 40022,
  kCmdSkipNormal = 40023,
  kCmdSkipFast = 40024,
  kCmdSkipFastest = 40025,
  kCmdSoundSettings = 40027,
  kCmdSystemSettings = 40028,
  kCmdHeroName = 40029,
  kCmdManual = 40030,
  kCmdFirst = kCmdExit,
  kCmdLast = kCmdManual,
};

// The three popups: system, scenario, debug (the third is removed without "-D").
plat::Menu BuildMainMenu();
const std::vector<plat::Accelerator>& MainAccelerators();

// Radio item of a setting value.
int32_t MessageWaitItem(int32_t message_wait);
int32_t MessageSkipItem(int32_t message_skip);
int32_t SkipFrameItem(int32_t skip_frame);
