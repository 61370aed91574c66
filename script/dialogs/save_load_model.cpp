// The save and load dialog's model.
#include "script/dialogs/save_load_model.h"

#include <cstdio>
#include <cstring>

#include "base/byte_codec.h"
#include "platform/text_encoding.h"

namespace {
// Runs the save and load dialog without drawing anything: control events come in as method calls,
// and the slot files and message boxes are reached through the function objects handed to the
// constructor. List indexes start at 0 and file numbers at 1, so each store call adds 1 to the
// index. Init fills the list and then selects a slot; SelChange reloads comment, buttons and
// thumbnail from the slot's file. The list is cached text, so whatever changes a file while the
// dialog stays open must call Refill and then SelChange.
constexpr const char* kSaveFailed = "セーブできませんでした";

std::string Format(const char* format, int32_t n) {
  char text[96];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// A time stamp that this program could have written: a date and time of day
// that fit the line's columns.
bool WellFormedTime(const SaveTime& t) {
  return t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.DayOfWeek <= 6 && t.Day >= 1 && t.Day <= 31 &&
         t.Hour <= 23 && t.Minute <= 59 && t.Second <= 59 && t.Milliseconds <= 999;
}

// The header of a slot file as the list shows it; false for no file, or a
// head that is not a save's (its line is the empty one).
bool ReadListedHeader(const SlotStore& store, int32_t file, SaveHeader& header) {
  // The order matters: the header is read only from a file that exists, and its time is tested
  // only after the read succeeded.
  return store.exists(file) && store.read_header(file, header) && WellFormedTime(header.Time);
}

// The comment, terminated, with control bytes as blanks (no CP932 trail
// byte is one).
std::string ShownComment(const SaveHeader& header) {
  // The length is bounded because the field may come from a file without a terminator.
  std::string comment(header.Comment, strnlen(header.Comment, kSaveCommentSize - 1));
  for (char& c : comment) {
    // Without the cast, a signed char would make CP932 lead bytes negative, and they would be
    // blanked as control bytes.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return comment;
}
}  // namespace

std::string SaveSlotLine(int32_t n, bool last_saved, const SaveHeader* header) {
  const char flag = last_saved ? '>' : ' ';
  char line[128];
  if (!header || !WellFormedTime(header->Time)) {
    std::snprintf(line, sizeof line, "%c%02d ----/--/-- --:--:-- --------------------", flag, n);
    return line;
  }
  const SaveTime& t = header->Time;
  // The fixed widths keep the columns aligned in a fixed-pitch face; the comment is padded to 30.
  // File 7, saved last, starts with ">07 ".
  std::snprintf(line, sizeof line, "%c%02d %04d/%02d/%02d %02d:%02d:%02d %-30s ", flag, n, t.Year, t.Month, t.Day,
                t.Hour, t.Minute, t.Second, ShownComment(*header).c_str());
  return line;
}

void FormatSaveSlotLine(std::vector<std::string>& list, const SaveLoadParams& params, const SlotStore& store) {
  list.clear();
  for (int32_t i = 0; i < params.count; ++i) {
    SaveHeader header;
    const bool listed = ReadListedHeader(store, i + 1, header);
    list.push_back(SaveSlotLine(i + 1, i == params.last_saved, listed ? &header : nullptr));
  }
}

std::vector<uint32_t> DecodeSlotThumbnail(std::span<const uint8_t> area) {
  ByteReader reader(area);
  uint32_t size = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  if (!reader.U32(size) || !reader.I32(width) || !reader.I32(height) || !reader.U16(planes) || !reader.U16(bits))
    return {};
  // The exact size is required because the caller shows the result as a fixed 140 x 105 picture;
  // an empty result means no picture.
  if (size != 40 || width != kThumbnailWidth || (height != kThumbnailHeight && height != -kThumbnailHeight) ||
      bits != 32)
    return {};
  const size_t pixels = static_cast<size_t>(kThumbnailWidth) * kThumbnailHeight;
  // 14700 pixels of 4 bytes after the 40-byte header need at least 58840 bytes; this check bounds
  // all the reads below.
  if (area.size() < 40 + pixels * 4) return {};
  std::vector<uint32_t> out(pixels);
  const uint8_t* rows = area.data() + 40;
  for (int32_t y = 0; y < kThumbnailHeight; ++y) {
    // With height 105, output row 0 comes from stored row 104; with -105, from stored row 0.
    const int32_t stored_row = height > 0 ? kThumbnailHeight - 1 - y : y;  // positive heights are bottom-up
    const uint8_t* p = rows + static_cast<size_t>(stored_row) * kThumbnailWidth * 4;
    for (int32_t x = 0; x < kThumbnailWidth; ++x, p += 4) {
      // Pixels are stored blue, green, red and a fourth byte that is dropped: 10 20 30 in hex
      // becomes 0x302010.
      out[static_cast<size_t>(y) * kThumbnailWidth + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
  return out;
}

SaveLoadModel::SaveLoadModel(const SaveLoadParams& params, SlotStore store, DialogBoxes boxes)
    : params_(params), store_(std::move(store)), boxes_(std::move(boxes)) {}

void SaveLoadModel::Init() {
  title_ = SaveMode() ? "セーブ" : "ロード";
  ok_text_ = SaveMode() ? "セーブ" : "&OK";
  Refill();
  // A last slot outside the list counts as none.
  selected_ = params_.last_saved >= 0 && params_.last_saved < params_.count ? params_.last_saved : -1;
  SelChange(selected_);
  comment_focus_ = false;
}

void SaveLoadModel::Refill() { FormatSaveSlotLine(lines_, params_, store_); }

bool SaveLoadModel::Listed(int32_t index) const {
  SaveHeader header;
  return ReadListedHeader(store_, index + 1, header);
}

void SaveLoadModel::SelChange(int32_t index) {
  // Grey goes in first, so every early return below leaves a full-sized blank picture rather than
  // the previous slot's.
  thumbnail_.assign(static_cast<size_t>(kThumbnailWidth) * kThumbnailHeight, kEmptyThumbnail);
  thumbnail_shown_ = false;
  if (index < 0 || index >= params_.count) {
    // Nothing selected (after a delete): no slot to act on, nothing to preview.
    selected_ = -1;
    // In save mode the buttons keep their initial enabled state; Ok and DeleteSelected check the
    // selection themselves.
    if (!SaveMode()) ok_enabled_ = fix_enabled_ = delete_enabled_ = false;
    return;
  }
  selected_ = index;
  SaveHeader header;
  const bool listed = ReadListedHeader(store_, index + 1, header);
  // This replaces whatever was typed: choosing an empty slot clears the comment.
  comment_ = listed ? ShownComment(header) : std::string();
  if (!SaveMode()) {
    // A file that is not a save cannot be loaded or given a comment, but
    // it can be deleted.
    ok_enabled_ = fix_enabled_ = listed;
    delete_enabled_ = Stored(index);
  }
  if (!listed) return;
  std::vector<uint8_t> area(kSaveThumbnailSize);
  if (!store_.read_thumbnail(index + 1, area)) return;
  std::vector<uint32_t> picture = DecodeSlotThumbnail(area);
  if (picture.empty()) return;
  thumbnail_ = std::move(picture);
  thumbnail_shown_ = true;
}

void SaveLoadModel::DoubleClick(int32_t index) {
  SelChange(index);
  // Tests selected_ rather than index, since SelChange turns an index outside the list into -1. In
  // save mode a double click only selects.
  if (!SaveMode() && selected_ >= 0 && Listed(selected_)) {
    done_ = true;
    result_ = selected_;
  }
}

void SaveLoadModel::CommentFocus(bool focused) {
  // Save mode ignores the focus.
  if (!SaveMode()) comment_focus_ = focused;
}

void SaveLoadModel::SetComment(const std::string& text) { comment_ = text.substr(0, plat::Cp932CutLength(text, kCommentBytes)); }

void SaveLoadModel::Command(int id) {
  switch (id) {
    case kIdOk:
      Ok();
      break;
    case kIdCancel:
      done_ = true;
      result_ = -1;
      break;
    case kIdFixComment:
      if (!SaveMode()) FixComment();
      break;
    case kIdDeleteSlot:
      DeleteSelected();
      break;
    default:
      break;
  }
}

void SaveLoadModel::Ok() {
  if (selected_ < 0) return;
  const int32_t file = selected_ + 1;
  if (!SaveMode()) {
    // While the comment has the focus, OK in load mode writes the comment and keeps the dialog
    // open; the next OK loads.
    if (comment_focus_) {
      FixComment();
      comment_focus_ = false;  // back to the list
    } else if (Listed(selected_)) {
      done_ = true;
      result_ = selected_;
    }
    return;
  }
  // Asks for any existing file, even one the list shows as empty because its header is not a
  // save's.
  if (Stored(selected_) && !boxes_.ask(Format("%d番のデータに上書きしてもよろしいですか？", file), "上書き")) return;
  if (!store_.save(file, comment_.c_str())) {
    // The slot keeps what it had; the player may try another one.
    boxes_.tell(kSaveFailed, "セーブ");
    return;
  }
  done_ = true;
  result_ = selected_;
}

void SaveLoadModel::FixComment() {
  if (selected_ < 0 || !Listed(selected_)) return;
  // The slot stays selected after the rewrite, and SelChange then shows the comment as the file
  // now holds it.
  const int32_t index = selected_;
  store_.rewrite_comment(index + 1, comment_.c_str());
  Refill();
  SelChange(index);
}

void SaveLoadModel::DeleteSelected() {
  // Stored, not Listed: a file with an unreadable header can be deleted too.
  if (selected_ < 0 || !Stored(selected_)) return;
  if (!boxes_.ask(Format("%d番のデータを削除してもよろしいですか？", selected_ + 1), "削除")) return;
  store_.remove(selected_ + 1);
  Refill();
  SelChange(-1);
  // SelChange leaves the comment alone when nothing is selected, so it is cleared here.
  comment_.clear();
}
