// Any bytes read as a save slot file parse or are refused, never overrun;
// what parses writes back no longer than it was and parses the same again,
// and its comment holds whole characters only.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/text_encoding.h"
#include "script/save/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveFileContents contents;
  std::string why;
  if (!ParseSaveFile({data, size}, contents, why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  const size_t comment = std::strlen(contents.Header.Comment);
  // The comment ends on a whole character.
  if (comment >= kSaveCommentSize || plat::Cp932CutLength(contents.Header.Comment, comment) != comment) std::abort();
  for (const SavedRecord& record : contents.Records) {
    if (std::strlen(record.Name) >= kSaveRecordNameSize) std::abort();
  }
  const std::string again = EncodeSaveFile(contents);
  if (again.size() > size) std::abort();
  SaveFileContents twice;
  if (!ParseSaveFile({reinterpret_cast<const uint8_t*>(again.data()), again.size()}, twice, why)) std::abort();
  if (twice.Page != contents.Page || twice.Backlog != contents.Backlog || twice.Variables != contents.Variables ||
      twice.Thumbnail != contents.Thumbnail) {
    std::abort();
  }
  return 0;
}
