// The menu resource and accelerators of the main window.
#include "app/menu_resource.h"

#include <string>

#include "platform/events.h"

namespace {
// Builds the main window's menu tree from small helpers, holds its accelerator table and maps
// stored setting values to the radio items that show them. The mappings are the reverse of what
// the command handlers in app/main_window.cpp store, so the two sides must change together. A
// value outside a mapping shows the normal item.
plat::MenuItem Item(int32_t id, const char* text) {
  plat::MenuItem item;
  item.id = id;
  item.text = text;
  return item;
}

// A default-built item, with neither id nor text set, stands for a separator.
plat::MenuItem Separator() { return plat::MenuItem{}; }

// Sets no id: in this tree only the leaf items carry commands.
plat::MenuItem Popup(const char* text, std::vector<plat::MenuItem> children) {
  plat::MenuItem popup;
  popup.text = text;
  popup.children = std::move(children);
  return popup;
}
}  // namespace

plat::Menu BuildMainMenu() {
  plat::Menu menu;
  menu.popups.push_back(Popup(
      "システム",
      {Popup("描画速度", {Item(kCmdSpeedNormal, "通常"), Item(kCmdSpeed2x, "２倍速"), Item(kCmdSpeed4x, "４倍速"),
                         Item(kCmdSpeed8x, "８倍速"), Item(kCmdSpeed16x, "１６倍速"), Item(kCmdSpeedAuto, "自動")}),
       Popup("メッセージ",
             {Popup("表示", {Item(kCmdTextSlow, "遅い"), Item(kCmdTextNormal, "普通"), Item(kCmdTextFast, "速い"),
                              Item(kCmdTextFastest, "最速")}),
              Popup("スキップ", {Item(kCmdSkipNone, "しない"), Item(kCmdSkipSlow, "遅い"), Item(kCmdSkipNormal, "普通"),
                                 Item(kCmdSkipFast, "速い"), Item(kCmdSkipFastest, "最速")})}),
       Item(kCmdSoundSettings, "サウンド設定"), Item(kCmdSystemSettings, "システム設定"),
       Item(kCmdHeroName, "名前変更"), Item(kCmdManual, "マニュアル"), Separator(), Item(kCmdExit, "終了(&X)")}));
  menu.popups.push_back(Popup("シナリオ", {Item(kCmdTitle, "タイトルに戻る(&X)"), Separator(),
                                          Item(kCmdSave, "セーブする(&S)"), Item(kCmdLoad, "ロードする(&L)")}));
  // Kept last, because the header counts on the debug popup being the third.
  menu.popups.push_back(Popup("デバッグ", {Item(kCmdDebugWindow, "変数表示")}));
  return menu;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Full-screen switching and scenario-back have no item in the menu tree and are reached
// through these keys.
const std::vector<plat::Accelerator>& MainAccelerators() {
  static const std::vector<plat::Accelerator> table = {
      {plat::kVkF10, 0, kCmdF10},
      {plat::kVkReturn, plat::kModAlt, kCmdToggleFullScreen},
      {'Z', plat::kModCtrl, kCmdScenarioBack},
  };
  return table;
}

// 0 is the fastest and 3 the slowest; anything else shows normal, the item of the default value 2.
int32_t MessageWaitItem(int32_t message_wait) {
  static constexpr int32_t kItems[] = {kCmdTextFastest, kCmdTextFast, kCmdTextNormal, kCmdTextSlow};
  return message_wait >= 0 && message_wait < 4 ? kItems[message_wait] : kItems[2];
}

// 0 is no skipping, then 1 is the fastest down to 4 for slow. Anything else shows normal, the item
// of the default value 3.
int32_t MessageSkipItem(int32_t message_skip) {
  static constexpr int32_t kItems[] = {kCmdSkipNone, kCmdSkipFastest, kCmdSkipFast, kCmdSkipNormal, kCmdSkipSlow};
  return message_skip >= 0 && message_skip < 5 ? kItems[message_skip] : kItems[3];
}

// The ini file may hold any value from 0 up, so one without its own item, such as 3, shows as
// normal speed.
int32_t SkipFrameItem(int32_t skip_frame) {
  switch (skip_frame) {
    case 0: return kCmdSpeedAuto;
    case 2: return kCmdSpeed2x;
    case 4: return kCmdSpeed4x;
    case 8: return kCmdSpeed8x;
    case 16: return kCmdSpeed16x;
    default: return kCmdSpeedNormal;
  }
}
