// The archive interface over ".saf" files and loose folders, the free helpers
// the rest of the program uses on it, and the shell's three opened archives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/ref_count.h"
#include "archive/reserved_slots.h"
#include "archive/saf_format.h"

// A POSIX file descriptor; -1 when there is none.
using ArchiveFileHandle = int;
inline constexpr ArchiveFileHandle kNoArchiveHandle = -1;

// Error records raised by the archives: source "archive", Type 0, these lines.
inline constexpr const char* kArchiveErrorSource = "archive";
inline constexpr int32_t kArchiveOpenErrorLine = 1051;    // "ArchiveOpen: ..."
inline constexpr int32_t kInflateErrorLine = 1293;        // "Archive5::ReadDecode: inflate error '%s'."
inline constexpr int32_t kLoadFileErrorLine = 2385;       // LoadFile: "File not found '%s'."
inline constexpr int32_t kLoadTextFileErrorLine = 2407;   // LoadTextFile: "File not found '%s'."

// One archive: a ".saf" file (Archive5) or a folder (ArchiveFolder). Only one
// member is current at a time, and opening a member moves the archive's one
// shared file position. Every operation is safe on a closed archive. The
// operations nothing calls are in reserved_slots.h.
class Archive : public RefCountBase, public ArchiveReservedSlots {
 public:
  // Opens a ".saf" file or takes a folder path; returns 1 or throws.
  virtual int ArchiveOpen(const char* path) = 0;
  virtual void Close() = 0;
  // Current byte position of the file handle (the open member file for folders).
  virtual uint32_t Tell() = 0;
  virtual ArchiveFileHandle GetHandle() = 0;
  // Index of the named file entry in directory[0, count), or -1.
  virtual int32_t Find(const SafDirEntry* directory, int32_t count, const char* name) = 0;
  // Makes the named member current and moves the file position to its first
  // byte; false (and no current member) when it is absent.
  virtual bool OpenMember(const char* name) = 0;
  virtual void CloseMember() = 0;
  // Sizes of the current member; 0 without one. OriginalSize 0 = stored raw.
  virtual int32_t StoredSize() = 0;
  virtual int32_t OriginalSize() = 0;
  // Inflates the current compressed member into buffer (room: OriginalSize
  // bytes). A stream that ends early leaves the rest of buffer zeroed.
  virtual void ReadDecode(void* buffer) = 0;
  // Reads n bytes at the current file position; bytes past what the file
  // holds are zeroed. Returns the count actually read.
  virtual int32_t Read(void* buffer, int32_t n) = 0;
  // Reads n bytes (0: the stored size) of the named member without decoding;
  // null and *count = 0 when absent. buffer must hold the bytes.
  virtual void* ReadByName(const char* name, void* buffer, int32_t n, int32_t* count) = 0;
  // The same from an entry of GetEntries (ignored by folders: the open member).
  virtual void* ReadEntry(const SafDirEntry* entry, void* buffer, int32_t n, int32_t* count) = 0;
  // In 2048-byte sectors: origin 0 from the member's start, 1 from the current
  // position. Returns the new position in sectors; 0 for other origins or
  // without a current member.
  virtual int32_t Seek(int32_t offset, int32_t origin) = 0;
  // The directory and its entry count; null and 0 for a folder.
  virtual const SafDirEntry* GetEntries(int32_t* count) = 0;
  // The current member's entry, or null.
  virtual const SafDirEntry* CurrentEntry() = 0;
  // Writes a member (inflated) to a new file: 0 done, 1 no such member,
  // 2 the file cannot be created, 3 inflate error (the file is removed).
  virtual int32_t ExtractToFile(const char* name, const char* path) = 0;
};

// A ".saf" archive; a null path gives an unopened archive. Throws
// "ArchiveOpen: File not found '%s'." or a corrupt-archive record.
Archive* OpenArchive5(const char* path);

// A folder archive over folder (null: unopened). Never fails: a missing
// folder only shows as members that cannot be found. Member names resolve one
// component at a time, ignoring ASCII case; "/" and a backslash (outside a
// double-byte pair) separate; absolute names and ".." are refused.
Archive* OpenArchiveFolder(const char* folder);

// Closes and releases an archive; nothing for null.
void CloseArchive(Archive* archive);

// An archive closed when its owner lets it go; the owning forms of the two
// openers, with the same errors.
struct ArchiveCloser {
  void operator()(Archive* archive) const { CloseArchive(archive); }
};
using ArchivePtr = std::unique_ptr<Archive, ArchiveCloser>;
ArchivePtr OpenSafArchive(const char* path);
ArchivePtr OpenFolderArchive(const char* folder);

// 1 when the member exists (leaves no member open), else 0.
int MemberExists(Archive* archive, const char* name);
// Opens the member and returns its unpacked size (the stored size when raw);
// 0 when absent. The member stays open and current.
int32_t OpenMemberSize(Archive* archive, const char* name);
// Reads the current member: inflates it when compressed, else reads n bytes.
void ReadMember(Archive* archive, void* buffer, int32_t n);
void CloseMember(Archive* archive);

// Loads a whole member. Without a buffer a new one is allocated (free it with
// delete[]); a caller's buffer must hold the member. *size receives its size.
// A missing or empty member throws "File not found '%s'.".
uint8_t* LoadFile(Archive* archive, const char* name, void* buffer, int32_t* size);
// The same with a NUL after the text: the buffer has size + 1 bytes and
// *length receives size + 1.
char* LoadTextFile(Archive* archive, const char* name, void* buffer, int32_t* length);

// Owning forms of LoadFile and LoadTextFile: the whole member (the text
// without a NUL), with the same "File not found" record.
std::vector<uint8_t> LoadMemberBytes(Archive* archive, const char* name);
std::string LoadMemberText(Archive* archive, const char* name);

// The directory (null and 0 for a folder archive).
const SafDirEntry* GetArchiveEntries(Archive* archive, int32_t* count);

// For readers that keep their own position, such as streamed sound. After
// OpenMemberSize(archive, name) succeeds on a raw member:
//   fd = ArchiveHandle(archive), start = ArchiveTell(archive)
// and bytes [start, start + size) of fd are the member, for pread(fd, buf, n,
// start + offset). For a ".saf" archive fd is the archive file, shared by all
// its members; for a folder it is the open member file (start 0), so a reader
// that needs its own member file opens a private folder archive on
// ArchiveFolderPath(archive). Plain read()/ReadMember use the shared position.
ArchiveFileHandle ArchiveHandle(Archive* archive);
uint32_t ArchiveTell(Archive* archive);
// The folder of a folder archive; null for an archive with a directory.
const char* ArchiveFolderPath(Archive* archive);

// The archives the shell opens at start and closes at its end (system, then
// script and sound, which may be folders); null while not open.
extern Archive* SystemArchive;
extern Archive* ScriptArchive;
extern Archive* SoundArchive;
