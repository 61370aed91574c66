// The scene records and their bounded name copy.
#include "script/state/scene_record.h"

#include <algorithm>
#include <iterator>

#include "base/exception_handle.h"

SceneRecord SceneRecords[kSceneRecordCount];

void SetSceneRecord(SceneRecord& record, uint8_t kind, const char* name) {
  record.kind = kind;
  // The terminator takes the field's last byte, so at most 30 bytes of text.
  SceneRecord cleared;
  CopyCp932Bounded(cleared.name, sizeof cleared.name, name);
  std::copy(std::begin(cleared.name), std::end(cleared.name), record.name);
}

void ClearSceneRecords() {
  for (SceneRecord& record : SceneRecords) record = SceneRecord{};
}
