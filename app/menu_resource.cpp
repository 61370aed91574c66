// The menu resource and accelerators of the main window.
#include "app/menu_resource.h"

#include <string>

#include "platform/events.h"

namespace {
plat::MenuItem Item(int32_t id, const char* text) {
  plat::MenuItem item;
  item.id = id;
  item.text = text;
  return item;
}

plat::MenuItem Separator() { return plat::MenuItem{}; }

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
      {Popup("描画速度", {Item(40004, "通常"), Item(40005, "２倍速"), Item(40006, "４倍速"),
                         Item(40007, "８倍速"), Item(40008, "１６倍速"), Item(40009, "自動")}),
       Popup("メッセージ",
             {Popup("表示", {Item(40017, "遅い"), Item(40018, "普通"), Item(40019, "速い"), Item(40020, "最速")}),
              Popup("スキップ", {Item(40021, "しない"), Item(40022, "遅い"), Item(40023, "普通"),
                                 Item(40024, "速い"), Item(40025, "最速")})}),
       Item(40027, "サウンド設定"), Item(40028, "システム設定"), Item(40029, "名前変更"),
       Item(40030, "マニュアル"), Separator(), Item(40000, "終了(&X)")}));
  menu.popups.push_back(Popup("シナリオ", {Item(40003, "タイトルに戻る(&X)"), Separator(),
                                          Item(40010, "セーブする(&S)"), Item(40011, "ロードする(&L)")}));
  menu.popups.push_back(Popup("デバッグ", {Item(40013, "変数表示")}));
  return menu;
}

const std::vector<plat::Accelerator>& MainAccelerators() {
  static const std::vector<plat::Accelerator> table = {
      {plat::kVkF10, 0, kCmdF10},
      {plat::kVkReturn, plat::kModAlt, kCmdToggleFullScreen},
      {'Z', plat::kModCtrl, kCmdScenarioBack},
  };
  return table;
}

int32_t MessageWaitItem(int32_t message_wait) {
  static constexpr int32_t kItems[] = {40020, 40019, 40018, 40017};
  return message_wait >= 0 && message_wait < 4 ? kItems[message_wait] : kItems[2];
}

int32_t MessageSkipItem(int32_t message_skip) {
  static constexpr int32_t kItems[] = {40021, 40025, 40024, 40023, 40022};
  return message_skip >= 0 && message_skip < 5 ? kItems[message_skip] : kItems[3];
}

int32_t SkipFrameItem(int32_t skip_frame) {
  switch (skip_frame) {
    case 0: return 40009;
    case 2: return 40005;
    case 4: return 40006;
    case 8: return 40007;
    case 16: return 40008;
    default: return 40004;
  }
}
