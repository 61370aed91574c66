// The save and load dialog drawn through the dialog controls, and the entry
// that runs it on the save folder.
#include <utility>

#include "script/dialogs/dialog_view.h"
#include "script/dialogs/save_load_model.h"
#include "script/save/system_data.h"

namespace {
constexpr float kCharWidth = 8;  // the list face is 16 pixels high, half as wide

class SaveLoadView : public ModelView<SaveLoadModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin(model_.Title());
    ui.Text("スロット");
    ui.SameLine(8 + 10 * kCharWidth);  // over the date, past the slot heading
    ui.Text("更新日時");
    ui.SameLine(8 + 24 * kCharWidth);
    ui.Text("コメント");
    int line = -1;
    switch (ui.List(kIdSlotList, model_.Lines(), model_.Selected(), line, 12, 58 * kCharWidth, true)) {
      case plat::ListEvent::Select:
        Call([this, line] { model_.SelChange(line); });
        break;
      case plat::ListEvent::DoubleClick:
        Call([this, line] { model_.DoubleClick(line); });
        break;
      case plat::ListEvent::None:
        break;
    }
    ui.Picture(kIdThumbnail, model_.Thumbnail(), kThumbnailWidth, kThumbnailHeight, kThumbnailWidth,
               kThumbnailHeight);
    ui.SameLine();
    if (ui.Button(kIdDeleteSlot, "削除(&D)", model_.DeleteEnabled())) Command(kIdDeleteSlot);
    ui.Text("コメント入力");
    std::string comment = model_.Comment();
    const plat::EditResult edit = ui.Edit(kIdComment, comment, kCommentBytes, plat::EditFilter::Any, 300);
    if (comment != model_.Comment()) model_.SetComment(comment);
    if (edit.focused != focused_) model_.CommentFocus(focused_ = edit.focused);
    if (edit.entered) {
      // Enter in the edit is the default button, which the model turns into
      // "修正" while the comment has the focus.
      model_.CommentFocus(true);
      focused_ = false;
      Command(kIdOk);
    }
    if (model_.HasFixButton()) {
      ui.SameLine();
      if (ui.Button(kIdFixComment, "修正", model_.FixEnabled())) Command(kIdFixComment);
    }
    ui.Separator();
    if (ui.Button(kIdOk, model_.OkText(), model_.OkEnabled())) Command(kIdOk);
    ui.SameLine();
    if (ui.Button(kIdCancel, "ｷｬﾝｾﾙ")) Command(kIdCancel);
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  bool focused_ = false;
};
}  // namespace

int32_t SaveLoadDialog(int32_t mode) {
  SaveLoadParams params;
  params.mode = mode;
  params.last_saved = SystemData.lastSlot;
  SaveLoadModel model(params, SaveFolderSlots(), PlatformBoxes());
  model.Init();
  SaveLoadView view(model);
  RunDialog(view);
  if (mode == 0 && model.Result() >= 0) SystemData.lastSlot = model.Result();
  return model.Result();
}
