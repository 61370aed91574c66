// The save and load dialog drawn through the dialog controls, and the entry
// that runs it on the save folder.
#include <utility>

#include "script/dialogs/dialog_view.h"
#include "script/dialogs/save_list_font.h"
#include "script/dialogs/save_load_model.h"
#include "script/save/system_data.h"

namespace {
// Draws the save and load dialog from its model each pass and hands back at most one model call to
// run afterwards. Comment text and focus are passed to the model during the pass, so an OK or fix
// that runs later uses the current text. Selecting, deleting, saving and closing wait until the
// pass is over, as they may read files or open message boxes. The entry builds the model on the
// save folder, runs the view, and records the slot after a successful save.
class SaveLoadView : public ModelView<SaveLoadModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin(model_.Title());
    ui.Text("スロット", {7, 7});
    ui.Text("更新日時", {52, 7});
    ui.Text("コメント", {122, 7});
    int line = -1;
    switch (ui.List(kIdSlotList, model_.Lines(), model_.Selected(), line, {7, 18, 231, 192}, &SaveListFont)) {
      case plat::ListEvent::Select:
        // The line is captured by value, since the call runs after Draw and its locals are gone.
        Call([this, line] { model_.SelChange(line); });
        break;
      case plat::ListEvent::DoubleClick:
        Call([this, line] { model_.DoubleClick(line); });
        break;
      case plat::ListEvent::None:
        break;
    }
    ui.Picture(kIdThumbnail, model_.Thumbnail(), kThumbnailWidth, kThumbnailHeight, {241, 19, 83, 70});
    if (ui.Button(kIdDeleteSlot, "削除(&D)", {274, 138, 50, 14}, model_.DeleteEnabled())) Command(kIdDeleteSlot);
    ui.Text("コメント入力", {249, 159, 36, 8});
    std::string comment = model_.Comment();
    const plat::EditResult edit =
        ui.Edit(kIdComment, comment, kCommentBytes, plat::EditFilter::Any, {249, 169, 107, 12});
    if (comment != model_.Comment()) model_.SetComment(comment);
    // Only a change of focus is reported, because the model drops its own flag after a comment fix
    // and a repeat would set it again.
    if (edit.focused != focused_) model_.CommentFocus(focused_ = edit.focused);
    if (edit.entered) {
      // Enter in the edit is the default button, which the model turns into
      // "修正" while the comment has the focus.
      model_.CommentFocus(true);
      // Forgetting the focus makes the next pass report it again if the edit still has it.
      focused_ = false;
      Command(kIdOk);
    }
    if (model_.HasFixButton() && ui.Button(kIdFixComment, "修正", {325, 187, 30, 14}, model_.FixEnabled()))
      Command(kIdFixComment);
    if (ui.Button(kIdOk, model_.OkText(), {244, 220, 50, 14}, model_.OkEnabled())) Command(kIdOk);
    if (ui.Button(kIdCancel, "ｷｬﾝｾﾙ", {306, 220, 50, 14})) Command(kIdCancel);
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
  // A load or a cancelled save leaves the last slot as it was.
  if (mode == 0 && model.Result() >= 0) SystemData.lastSlot = model.Result();
  return model.Result();
}
