// The save and load dialog's logic: the 99 slot lines, the selection, the
// comment, the enabled buttons and the thumbnail, one method per control event.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/dialogs/dialog_boxes.h"
#include "script/dialogs/slot_store.h"
#include "script/dialogs/dialog_ids.h"

inline constexpr int kIdSlotList = 1021;
inline constexpr int kIdThumbnail = 1058;
inline constexpr int kIdComment = 1023;
inline constexpr int kIdFixComment = 1024;
inline constexpr int kIdDeleteSlot = 1025;
inline constexpr int32_t kSaveSlotCount = 99;
// CP932 bytes the comment edit takes (30 single-byte or 15 double-byte
// characters), which the list's column and the file's 35 bytes hold.
inline constexpr size_t kCommentBytes = 30;
inline constexpr uint32_t kEmptyThumbnail = 0x808080;

struct SaveLoadParams {
  int32_t mode = 0;  // 0 save, 1 load
  int32_t count = kSaveSlotCount;
  int32_t last_saved = -1;  // list index of the slot saved last, -1 for none
};


// One line of the list for file number n; header null for an empty slot. A
// header whose time stamp is no date gets the empty slot's line.
std::string SaveSlotLine(int32_t n, bool last_saved, const SaveHeader* header);
// Fills list with one line per slot.
void FormatSaveSlotLine(std::vector<std::string>& list, const SaveLoadParams& params, const SlotStore& store);
// The 140 x 105 picture of a stored thumbnail area, top row first, as
// 0xRRGGBB; empty unless its header is a 40-byte one of 140 x +-105 at 32 bits.
std::vector<uint32_t> DecodeSlotThumbnail(std::span<const uint8_t> area);

class SaveLoadModel {
 public:
  SaveLoadModel(const SaveLoadParams& params, SlotStore store, DialogBoxes boxes);

  // Opening: title, list, buttons, the last saved slot selected.
  void Init();
  void SelChange(int32_t index);
  void DoubleClick(int32_t index);
  void Command(int id);  // kIdOk, kIdCancel, kIdFixComment, kIdDeleteSlot
  void CommentFocus(bool focused);
  // The comment edit's text, held to kCommentBytes on a character boundary.
  void SetComment(const std::string& text);

  bool Done() const { return done_; }
  int32_t Result() const { return result_; }  // list index, or -1

  bool SaveMode() const { return params_.mode == 0; }
  const std::string& Title() const { return title_; }
  const std::string& OkText() const { return ok_text_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t Selected() const { return selected_; }
  const std::string& Comment() const { return comment_; }
  bool OkEnabled() const { return ok_enabled_; }
  bool FixEnabled() const { return fix_enabled_; }
  bool DeleteEnabled() const { return delete_enabled_; }
  bool HasFixButton() const { return !SaveMode(); }
  // 140 x 105 pixels: the slot's thumbnail, or grey.
  const std::vector<uint32_t>& Thumbnail() const { return thumbnail_; }
  bool ThumbnailShown() const { return thumbnail_shown_; }

 private:
  void Refill();
  bool Stored(int32_t index) const { return store_.exists(index + 1); }
  // A save the list shows with its date: it may be loaded or given a comment.
  bool Listed(int32_t index) const;
  void Ok();
  void FixComment();
  void DeleteSelected();

  SaveLoadParams params_;
  SlotStore store_;
  DialogBoxes boxes_;
  std::string title_, ok_text_, comment_;
  std::vector<std::string> lines_;
  int32_t selected_ = -1;
  bool ok_enabled_ = true, fix_enabled_ = true, delete_enabled_ = true;
  bool comment_focus_ = false;
  std::vector<uint32_t> thumbnail_;
  bool thumbnail_shown_ = false;
  bool done_ = false;
  int32_t result_ = -1;
};

// The dialog in the window; mode 0 save, 1 load. Returns the list index, or
// -1 when cancelled. A save that worked becomes the system data's last slot.
int32_t SaveLoadDialog(int32_t mode);
