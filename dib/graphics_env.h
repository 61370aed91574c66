// Process-wide state of the pixel operations: processor features that pick
// the plain or MMX (SSE2) loops, and the cached 8-bit scratch image for text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class DibImage;

// Holder of one polymorphic object; nothing places one in it.
class ObjectHolder {
 public:
  struct Object {
    virtual ~Object() = default;
  };
  std::unique_ptr<Object> object;
};

struct GraphicsEnv {
  GraphicsEnv();
  ~GraphicsEnv();
  GraphicsEnv(const GraphicsEnv&) = delete;
  GraphicsEnv& operator=(const GraphicsEnv&) = delete;

  // Deletes the cached scratch image, under the environment lock.
  void DropScratchDib();

  std::unique_ptr<DibImage> scratch;
  std::unique_ptr<ObjectHolder> holder;
  // The pixel operations read the in-use flags on every call; tests set them
  // to reach either form.
  bool mmx_in_use = false;
  bool mmx_detected = false;
  bool three_dnow_in_use = false;
  bool three_dnow_detected = false;
  // The MMX form's loops run eight pixels wide where AVX2 is in use.
  bool avx2_in_use = false;
  bool avx2_detected = false;
  std::string program_folder;  // the executable's folder, ending in "/"
};

// The singleton, made on first use.
GraphicsEnv* GetGraphicsEnv();
void DestroyGraphicsEnv();

// An 8-bit image of at least width x height, cached and grown on demand
// (replaced by one of exactly that size); null when it cannot be made.
DibImage* GetScratchDib(GraphicsEnv* env, int32_t width, int32_t height);

// Processor tests. x86-64 always has CPUID; MMX comes with SSE2 there, and
// no current processor reports 3DNow!.
bool HasMmx();
bool Has3DNow();
// AVX2 with the processor's and the system's support of the wide registers.
bool HasAvx2();

// CPUID as the processor tests see it: fills eax, ebx, ecx, edx of a leaf and
// returns false when the leaf is not available. Tests install their own.
using CpuidSource = bool (*)(uint32_t leaf, uint32_t regs[4]);
void SetCpuidSource(CpuidSource source);  // null restores the processor's
