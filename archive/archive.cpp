// The free helpers over any archive, its owning forms and the shell's archive
// globals.
#include "archive/archive.h"

#include <memory>

#include "archive/archive_folder.h"
#include "base/exception_handle.h"

// Wraps the archive interface's open, size, read and close steps into single calls. A load goes
// through OpenForLoad, which makes the member current and refuses a size of 0, then ReadMember,
// then CloseMember. That order matters because the size, the choice between inflating and raw
// reading, and the file position all belong to the one current member.
Archive* SystemArchive = nullptr;
Archive* ScriptArchive = nullptr;
Archive* SoundArchive = nullptr;

// Close runs before Release, so the file is let go even when another reference keeps the object
// alive.
void CloseArchive(Archive* archive) {
  if (!archive) return;
  archive->Close();
  archive->Release();
}

ArchivePtr OpenSafArchive(const char* path) { return ArchivePtr(OpenArchive5(path)); }

ArchivePtr OpenFolderArchive(const char* folder) { return ArchivePtr(OpenArchiveFolder(folder)); }

int MemberExists(Archive* archive, const char* name) {
  if (!archive->OpenMember(name)) return 0;
  archive->CloseMember();
  return 1;
}

int32_t OpenMemberSize(Archive* archive, const char* name) {
  if (!archive->OpenMember(name)) return 0;
  int32_t size = archive->OriginalSize();
  // Sizes of 1200 unpacked and 500 stored give 1200; 0 and 500 mark a raw member and give 500.
  return size != 0 ? size : archive->StoredSize();
}

// n counts only for a raw member. A compressed one writes OriginalSize bytes whatever n says, so
// the buffer must be sized from OpenMemberSize.
void ReadMember(Archive* archive, void* buffer, int32_t n) {
  if (archive->OriginalSize() != 0)
    archive->ReadDecode(buffer);
  else
    archive->Read(buffer, n);
}

void CloseMember(Archive* archive) { archive->CloseMember(); }

namespace {
// Opens the member and returns its size, throwing "File not found" for a
// missing or empty member.
int32_t OpenForLoad(Archive* archive, const char* name, int32_t line) {
  int32_t size = OpenMemberSize(archive, name);
  if (size <= 0) RaiseError(kArchiveErrorSource, line, kRecordError, "File not found '%s'.", name);
  return size;
}
}  // namespace

namespace {
// Reads the open member into buffer, or into a new buffer of room bytes that
// is not lost when the read throws.
template <typename T>
T* ReadOpenMember(Archive* archive, void* buffer, int32_t n, size_t room) {
  std::unique_ptr<T[]> owned(buffer ? nullptr : new T[room]);
  T* data = buffer ? static_cast<T*>(buffer) : owned.get();
  ReadMember(archive, data, n);
  archive->CloseMember();
  // Ownership passes to the caller only once the read and the close are done. With a caller's
  // buffer, owned is null and this does nothing.
  owned.release();
  return data;
}
}  // namespace

uint8_t* LoadFile(Archive* archive, const char* name, void* buffer, int32_t* size) {
  int32_t n = OpenForLoad(archive, name, kLoadFileErrorLine);
  uint8_t* data = ReadOpenMember<uint8_t>(archive, buffer, n, static_cast<size_t>(n));
  if (size) *size = n;
  return data;
}

char* LoadTextFile(Archive* archive, const char* name, void* buffer, int32_t* length) {
  int32_t n = OpenForLoad(archive, name, kLoadTextFileErrorLine);
  // A member of 10 bytes gets 11 here, with the NUL at text[10] and *length set to 11. A caller's
  // own buffer needs that extra byte too, since room only sizes a new one.
  char* text = ReadOpenMember<char>(archive, buffer, n, static_cast<size_t>(n) + 1);
  text[n] = '\0';
  if (length) *length = n + 1;
  return text;
}

std::vector<uint8_t> LoadMemberBytes(Archive* archive, const char* name) {
  int32_t n = OpenForLoad(archive, name, kLoadFileErrorLine);
  std::vector<uint8_t> bytes(static_cast<size_t>(n));
  ReadMember(archive, bytes.data(), n);
  archive->CloseMember();
  return bytes;
}

std::string LoadMemberText(Archive* archive, const char* name) {
  int32_t n = OpenForLoad(archive, name, kLoadTextFileErrorLine);
  // The string gets its full length first, because ReadMember writes through the pointer and
  // cannot grow it.
  std::string text(static_cast<size_t>(n), '\0');
  ReadMember(archive, text.data(), n);
  archive->CloseMember();
  return text;
}

const SafDirEntry* GetArchiveEntries(Archive* archive, int32_t* count) {
  return archive->GetEntries(count);
}

ArchiveFileHandle ArchiveHandle(Archive* archive) { return archive->GetHandle(); }

uint32_t ArchiveTell(Archive* archive) { return archive->Tell(); }

const char* ArchiveFolderPath(Archive* archive) {
  int32_t count = 0;
  // A directory means this is no folder. A closed \".saf\" archive also has none, so the cast
  // below still has to tell the two apart.
  if (archive->GetEntries(&count)) return nullptr;
  auto* folder = dynamic_cast<ArchiveFolder*>(archive);
  return folder ? folder->FolderPath() : nullptr;
}
