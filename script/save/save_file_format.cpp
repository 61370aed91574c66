// Field-by-field encoding and checked parsing of save slot files.
#include "script/save/save_file_format.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "base/byte_codec.h"
#include "platform/text_encoding.h"

namespace {

// Writes 4 + 36 + 16 = 56 bytes, field by field in the order ReadHeader expects; change both
// together. RewriteSaveComment also depends on this fixed length.
void WriteHeader(const SaveHeader& header, ByteWriter& w) {
  w.U32(header.FirstWord);
  w.Bytes(header.Comment, kSaveCommentSize);
  const SaveTime& t = header.Time;
  for (uint16_t field : {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds}) {
    w.U16(field);
  }
}

bool ReadHeader(ByteReader& r, SaveHeader& header) {
  SaveTime& t = header.Time;
  bool ok = r.U32(header.FirstWord) && r.Bytes(header.Comment, kSaveCommentSize);
  for (uint16_t* field : {&t.Year, &t.Month, &t.DayOfWeek, &t.Day, &t.Hour, &t.Minute, &t.Second, &t.Milliseconds}) {
    ok = ok && r.U16(*field);
  }
  // A field that another writer filled to its end may split its last character.
  const std::string_view comment(header.Comment, strnlen(header.Comment, kSaveCommentSize - 1));
  // Runs even after a short read, so the comment is terminated either way. If 35 bytes are in use
  // and the last is the first half of a two-byte character, the text is cut to 34 and the rest
  // zeroed.
  std::fill(header.Comment + plat::Cp932CutLength(comment, comment.size()), std::end(header.Comment), '\0');
  return ok;
}

}  // namespace

void EncodeSaveHeader(const SaveHeader& header, std::string& out) {
  ByteWriter w;
  WriteHeader(header, w);
  out = w.Take();
}

std::string EncodeSaveFile(const SaveFileContents& contents) {
  ByteWriter w;
  WriteHeader(contents.Header, w);
  w.I32(contents.Page);
  // A shorter thumbnail is padded with zeros and a longer one cut, so the records start at byte
  // 65636 whatever the caller supplies.
  const size_t thumbnail = std::min(contents.Thumbnail.size(), kSaveThumbnailSize);
  w.Bytes(contents.Thumbnail.data(), thumbnail);
  w.Zeros(kSaveThumbnailSize - thumbnail);
  for (const SavedRecord& record : contents.Records) {
    w.Bytes(&record.Kind, 1);
    w.Bytes(record.Name, kSaveRecordNameSize);
  }
  // A lone 0 byte ends this list and the next, so texts and variable names must not be empty: the
  // parser would take one for the end of its section.
  for (const std::string& text : contents.Backlog) w.CString(text);
  w.Zeros(1);
  for (const auto& [name, value] : contents.Variables) {
    w.CString(name);
    w.I32(value);
  }
  w.Zeros(1);
  return w.Take();
}

// Needs only the first 56 bytes, so a slot damaged further on still gives its comment and time.
bool ParseSaveHeader(std::span<const uint8_t> bytes, SaveHeader& out) {
  ByteReader r(bytes);
  return ReadHeader(r, out);
}

// Fills out as it goes, so a failure in a late section leaves the earlier ones already replaced.
// Bytes after the end of the variables are ignored.
bool ParseSaveFile(std::span<const uint8_t> bytes, SaveFileContents& out, std::string& why) {
  // The minimum is 65636 + 5 * 32 + 2 = 65798 bytes. It covers everything up to the backlog, which
  // is why the reads below ignore their results until then.
  if (bytes.size() < kSaveMinimumSize) {
    why = "shorter than " + std::to_string(kSaveMinimumSize) + " bytes";
    return false;
  }
  ByteReader r(bytes);
  out.Thumbnail.assign(kSaveThumbnailSize, 0);
  // The fixed part fits: the size was checked above.
  ReadHeader(r, out.Header);
  r.I32(out.Page);
  r.Bytes(out.Thumbnail.data(), kSaveThumbnailSize);
  for (SavedRecord& record : out.Records) {
    r.Bytes(&record.Kind, 1);
    r.Bytes(record.Name, kSaveRecordNameSize);
    // A name that fills all 31 bytes loses its last one to the terminator.
    record.Name[kSaveRecordNameSize - 1] = '\0';
  }
  out.Backlog.clear();
  for (;;) {
    std::string text;
    if (!r.CString(text)) {
      why = "backlog text without its terminator at byte " + std::to_string(r.Pos());
      return false;
    }
    if (text.empty()) break;
    out.Backlog.push_back(std::move(text));
  }
  out.Variables.clear();
  for (;;) {
    std::string name;
    if (!r.CString(name)) {
      why = "variable name without its terminator at byte " + std::to_string(r.Pos());
      return false;
    }
    if (name.empty()) break;
    int32_t value;
    // The name was complete but fewer than four bytes follow it.
    if (!r.I32(value)) {
      why = "variable " + name + " cut short";
      return false;
    }
    out.Variables.emplace_back(std::move(name), value);
  }
  return true;
}
