// The graphics environment singleton, the processor tests and the scratch
// image.
#include "dib/graphics_env.h"

#include <cpuid.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "dib/dib_image.h"

namespace {

// Finds out which vector instructions the processor offers and keeps the one shared GraphicsEnv
// with its scratch image. GetGraphicsEnv builds the environment on first use, and its constructor
// runs the processor tests through g_cpuid, so SetCpuidSource must be called before that to
// influence the flags.
bool ProcessorCpuid(uint32_t leaf, uint32_t regs[4]) {
  return __get_cpuid_count(leaf, 0, &regs[0], &regs[1], &regs[2], &regs[3]) != 0;
}

std::atomic<CpuidSource> g_cpuid{&ProcessorCpuid};
std::mutex g_env_lock;
std::atomic<GraphicsEnv*> g_env{nullptr};

// The maximum leaf of the range that leaf belongs to must reach it.
bool QueryLeaf(uint32_t leaf, uint32_t regs[4]) {
  const CpuidSource cpuid = g_cpuid.load();
  uint32_t top[4] = {};
  // Leaf 7 is checked against the maximum from leaf 0, and 0x80000001 against the one from
  // 0x80000000.
  if (!cpuid(leaf & 0x80000000u, top) || top[0] == 0 || top[0] < leaf) return false;
  return cpuid(leaf, regs);
}

std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Defined after the lock and the pointer, so it is destroyed before them at exit and can still use
// both.
struct EnvTeardown {
  ~EnvTeardown() { DestroyGraphicsEnv(); }
} g_teardown;

}  // namespace

bool HasMmx() {
  uint32_t regs[4] = {};
  return QueryLeaf(1, regs) && (regs[3] & (1u << 23));
}

bool Has3DNow() {
  uint32_t regs[4] = {};
  return QueryLeaf(0x80000001u, regs) && (regs[3] & (1u << 31));
}

bool HasAvx2() {
  uint32_t basic[4] = {}, extended[4] = {};
  if (!QueryLeaf(1, basic) || !(basic[2] & (1u << 27)) || !(basic[2] & (1u << 28))) return false;  // OSXSAVE, AVX
  if (!QueryLeaf(7, extended) || !(extended[1] & (1u << 5))) return false;
  // The system saves the SSE and AVX state (XCR0 bits 1 and 2); asked only
  // of the processor itself.
  if (g_cpuid.load() != &ProcessorCpuid) return true;
  uint32_t lo = 0, hi = 0;
  // xgetbv is legal only with OSXSAVE set, which the first test has established. A low word of 7
  // passes; 3 lacks the AVX state and fails.
  __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (lo & 6) == 6;
}

void SetCpuidSource(CpuidSource source) { g_cpuid = source ? source : &ProcessorCpuid; }

GraphicsEnv::GraphicsEnv()
    : holder(std::make_unique<ObjectHolder>()), program_folder(ExecutableFolder()) {
  mmx_detected = HasMmx();
  // 3DNow and AVX2 count only alongside MMX, so a CPUID source that hides MMX turns everything
  // off.
  three_dnow_detected = mmx_detected && Has3DNow();
  mmx_in_use = mmx_detected;
  three_dnow_in_use = three_dnow_detected;
  avx2_detected = mmx_detected && HasAvx2();
  avx2_in_use = avx2_detected;
}

GraphicsEnv::~GraphicsEnv() = default;

void GraphicsEnv::DropScratchDib() {
  std::lock_guard<std::mutex> guard(g_env_lock);
  scratch.reset();
}

GraphicsEnv* GetGraphicsEnv() {
  if (GraphicsEnv* env = g_env.load(std::memory_order_acquire)) return env;
  std::lock_guard<std::mutex> guard(g_env_lock);
  // Checked again under the lock, since another thread may have built it after the first look. The
  // release store pairs with the acquire load above.
  if (!g_env.load()) g_env.store(new GraphicsEnv, std::memory_order_release);
  return g_env.load();
}

void DestroyGraphicsEnv() {
  std::lock_guard<std::mutex> guard(g_env_lock);
  delete g_env.exchange(nullptr);
}

DibImage* GetScratchDib(GraphicsEnv* env, int32_t width, int32_t height) {
  DibImage* cached = env->scratch.get();
  // The cached image may be larger than asked and still holds earlier drawing. Both sides must
  // fit: a 100 x 20 image is replaced by 120 x 10 when that is requested, which ends the old
  // pointer.
  if (cached && cached->Width() >= width && cached->Height() >= height) return cached;
  env->scratch.reset();
  auto image = std::make_unique<DibImage>(8);
  if (!image->Create(width, height)) return nullptr;
  env->scratch = std::move(image);
  return env->scratch.get();
}
