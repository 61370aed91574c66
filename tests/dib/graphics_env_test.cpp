// The blend tables' worked values, the processor tests over a fake CPUID
// and the scratch image cache.
#include <gtest/gtest.h>

#include "dib/blend_tables.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace {

// Checks three things: blend-table entries against hand-worked values and formulas, CPU feature
// detection against scripted CPUID answers, and the reuse rules of the scratch image. The
// processor tests share the g_ globals: a case fills them first, then calls the detector, which
// reaches them through FakeCpuid once SetCpuidSource has installed it. Passing nullptr afterwards
// brings back the real processor, and the environment has to be destroyed before it detects again.
uint64_t Words(uint64_t w) { return w | w << 16 | w << 32; }

TEST(BlendTables, WorkedValues) {
  const BlendTables& t = GetBlendTables();
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(t.MulDiv255Table[255][x], x);
    EXPECT_EQ(t.DibAlphaUnionTable[0][x], x);
    EXPECT_EQ(t.DibAlphaUnionTable[255][x], 255);
    EXPECT_EQ(t.GreyPixelTable[x], uint32_t(x) * 0x01010101u);
  }
  for (int a = 0; a < 256; ++a) EXPECT_EQ(t.DibSourceWeightTable[a][255], 255) << a;
  // (128 * 255 + 127) / 255 is 128. The next two lines sit on either side of the rounding step:
  // 127 + 127 = 254 gives 0, 128 + 127 = 255 gives 1.
  EXPECT_EQ(t.MulDiv255Table[128][255], 128);
  EXPECT_EQ(t.MulDiv255Table[1][127], 0);
  EXPECT_EQ(t.MulDiv255Table[1][128], 1);
  EXPECT_EQ(t.DibAlphaUnionTable[128][128], 191);
  EXPECT_EQ(t.DibSourceWeightTable[255][128], 128);
  // The union of 128 and 128 is 191, and 128 * 255 / 191 = 170.9 is cut to 170.
  EXPECT_EQ(t.DibSourceWeightTable[128][128], 170);
  // With both alphas 0 the union is 0 and the quotient has no value; the table holds 255 there.
  EXPECT_EQ(t.DibSourceWeightTable[0][0], 255);
  EXPECT_EQ(t.DibSourceWeightTable[7][0], 0);
  EXPECT_EQ(t.AlphaMulTable[255], Words(256));
  EXPECT_EQ(t.AlphaMulTable[0], 0u);
  // A nonzero alpha is stored here as alpha + 1 in the three low 16-bit lanes, while 0 stays 0.
  // The cut table checked below still gives 0 at alpha 2 and starts at 3.
  EXPECT_EQ(t.AlphaMulTable[1], Words(2));
  EXPECT_EQ(t.AlphaMulCutTable[2], 0u);
  EXPECT_EQ(t.AlphaMulCutTable[3], Words(4));
  EXPECT_EQ(t.Clamp(-1), 0);
  EXPECT_EQ(t.Clamp(256), 255);
  EXPECT_EQ(t.Clamp(-768), 0);
  EXPECT_EQ(t.Clamp(1023), 255);
  EXPECT_EQ(t.DibClampTable()[77], 77);
}

TEST(BlendTables, ProductsAreRoundedDivisionsBy255) {
  const BlendTables& t = GetBlendTables();
  for (uint32_t b = 0; b < 256; ++b)
    for (uint32_t x = 0; x < 256; ++x) {
      ASSERT_EQ(t.MulDiv255Table[b][x], (b * x + 127) / 255);
      // The union's quotient is cut, not rounded: for 128 and 128, 128 * 127 / 255 = 63.7 adds 63.
      ASSERT_EQ(t.DibAlphaUnionTable[b][x], std::min(255u, b + x * (255 - b) / 255));
    }
}

// A processor whose leaves come from a table.
uint32_t g_max_leaf, g_max_extended, g_edx1, g_edx_ext, g_ecx1, g_ebx7;
bool FakeCpuid(uint32_t leaf, uint32_t regs[4]) {
  // A feature leaf answers even when the maximum leaf excludes it, so a detector that skipped the
  // maximum check would fail the cases below.
  regs[0] = regs[1] = regs[2] = regs[3] = 0;
  if (leaf == 0) regs[0] = g_max_leaf;
  else if (leaf == 1) regs[2] = g_ecx1, regs[3] = g_edx1;
  else if (leaf == 7) regs[1] = g_ebx7;
  else if (leaf == 0x80000000u) regs[0] = g_max_extended;
  else if (leaf == 0x80000001u) regs[3] = g_edx_ext;
  return true;
}

TEST(ProcessorTests, ReadTheFeatureBitsBehindTheirMaximumLeaves) {
  SetCpuidSource(FakeCpuid);
  struct Case {
    uint32_t max_leaf, max_extended, edx1, edx_ext;
    bool mmx, three_dnow;
  } cases[] = {
      {1, 0x80000001u, 1u << 23, 1u << 31, true, true},
      {0, 0x80000001u, 1u << 23, 1u << 31, false, true},  // no leaf 1
      {1, 0, 1u << 23, 1u << 31, true, false},            // no extended leaves
      {1, 0x80000001u, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    g_max_leaf = c.max_leaf;
    g_max_extended = c.max_extended;
    g_edx1 = c.edx1;
    g_edx_ext = c.edx_ext;
    EXPECT_EQ(HasMmx(), c.mmx);
    EXPECT_EQ(Has3DNow(), c.three_dnow);
  }
  // The environment asks for 3DNow! only with MMX present.
  g_max_leaf = 0;
  g_max_extended = 0x80000001u;
  // Detection results are kept in the environment, so it is rebuilt to see the fake leaves, and
  // again after the real source returns.
  DestroyGraphicsEnv();
  EXPECT_FALSE(GetGraphicsEnv()->mmx_detected);
  EXPECT_FALSE(GetGraphicsEnv()->three_dnow_detected);
  SetCpuidSource(nullptr);
  DestroyGraphicsEnv();
  // This machine: x86-64 has MMX; no current processor has 3DNow!.
  EXPECT_TRUE(GetGraphicsEnv()->mmx_in_use);
  EXPECT_FALSE(GetGraphicsEnv()->three_dnow_in_use);
  EXPECT_EQ(GetGraphicsEnv()->program_folder.back(), '/');
}

TEST(ProcessorTests, Avx2NeedsTheSystemsRegisterSupportAndLeaf7) {
  SetCpuidSource(FakeCpuid);
  // Bits 27 and 28 of leaf 1's ECX are OSXSAVE and AVX; a case below sets AVX alone.
  constexpr uint32_t kOsXsaveAvx = 3u << 27, kAvx2 = 1u << 5;
  struct Case {
    uint32_t max_leaf, ecx1, ebx7;
    bool avx2;
  } cases[] = {
      {7, kOsXsaveAvx, kAvx2, true},
      {1, kOsXsaveAvx, kAvx2, false},      // no leaf 7
      {7, 1u << 28, kAvx2, false},         // AVX without the system's support
      {7, kOsXsaveAvx, ~kAvx2, false},
  };
  g_max_extended = 0;
  g_edx1 = 1u << 23;
  for (const Case& c : cases) {
    g_max_leaf = c.max_leaf;
    g_ecx1 = c.ecx1;
    g_ebx7 = c.ebx7;
    EXPECT_EQ(HasAvx2(), c.avx2) << c.max_leaf << " " << std::hex << c.ecx1 << " " << c.ebx7;
  }
  g_ecx1 = g_ebx7 = 0;
  SetCpuidSource(nullptr);
}

TEST(ScratchDib, GrowsOnlyWhenTooSmall) {
  GraphicsEnv* env = GetGraphicsEnv();
  // Starts with no cached image, whatever earlier tests left behind.
  env->DropScratchDib();
  DibImage* first = GetScratchDib(env, 100, 10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Depth(), 8);
  EXPECT_EQ(GetScratchDib(env, 50, 5), first);
  // 20 rows do not fit in 10, so a new image is made at exactly the requested size; the old width
  // of 100 is not carried over.
  DibImage* second = GetScratchDib(env, 40, 20);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Width(), 40);
  EXPECT_EQ(second->SignedHeight(), 20);
  EXPECT_EQ(GetScratchDib(env, 0, 5), second);  // fits: cached
  // A failed request also gives up the cached image, so the environment holds no scratch image
  // afterwards.
  EXPECT_EQ(GetScratchDib(env, 100000, 100000), nullptr);
  EXPECT_EQ(env->scratch, nullptr);
}

}  // namespace
