// The generated blitter: its loops against the scalar model over random
// flags, rects and pixels, its regeneration rule, its refusals, the branch
// encoder and the code buffer's protection while loops run.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dib/blit_compiler.h"
#include "dib/blit_loop.h"
#include "tests/dib/generated_blit_model.h"
#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

const BlitCompiler& CompilerOf(const DibImage& image) {
  // Casting to a reference throws if the image has another kind of blitter, so a wrong setup
  // cannot yield a meaningless count.
  return dynamic_cast<const BlitCompiler&>(*image.Blitter());
}

TEST(EmitJcc, ShortWithinAByteElseNear) {
  uint8_t code[64];
  struct Case {
    ptrdiff_t displacement;  // from the end of the short form
    std::vector<uint8_t> bytes;
  };
  // The short form takes 2 bytes and the near form 6, so the near displacement is 4 less than the
  // one listed: 128 is encoded as 124, or 0x7C. The table also fixes -128 as near, although a
  // signed byte could hold it.
  const Case cases[] = {
      {-2, {0x75, 0xFE}},
      {-127, {0x75, 0x81}},
      {127, {0x75, 0x7F}},
      {-128, {0x0F, 0x85, 0x7C, 0xFF, 0xFF, 0xFF}},  // -128 - 4 from the end of the near form
      {128, {0x0F, 0x85, 0x7C, 0x00, 0x00, 0x00}},
      {-100000, {0x0F, 0x85, 0x5C, 0x79, 0xFE, 0xFF}},
  };
  // Large enough for a target 100000 bytes away in front of the middle to stay inside one array.
  static uint8_t space[300000];
  const uint8_t* at = space + 150000;
  for (const Case& c : cases) {
    const size_t n = EmitJcc(code, at, at + 2 + c.displacement);
    EXPECT_EQ(std::vector<uint8_t>(code, code + n), c.bytes) << c.displacement;
  }
  // The last two arguments replace the default opcodes: 0x74 is the whole short opcode, and 0x84
  // is the second byte of the near one, after 0x0F.
  EXPECT_EQ(EmitJcc(code, at, at - 10, 0x74, 0x84), 2u);
  EXPECT_EQ(code[0], 0x74);
  EXPECT_EQ(EmitJcc(code, at, at - 1000, 0x74, 0x84), 6u);
  EXPECT_EQ(code[1], 0x84);
}

// Every combination of the flags the loops read, in all four shapes.
TEST(GenerateBlitLoop, EveryLoopFitsTheBuffer) {
  const DrawFlags options[] = {DRAW_SRCALPHA, DRAW_DESTALPHA, DRAW_OPACITY,  DRAW_TINT,
                               DRAW_GRAYSRC,  DRAW_CHANNELMASK, DRAW_BILINEAR};
  std::vector<uint8_t> buffer(CodeBuffer::kCapacity);
  for (uint32_t mode = 0; mode < 7; ++mode) {
    // Each bit of set switches one option on, which makes 128 sets for each of the 7 modes and 4
    // shapes, 3584 loops in all. The code is only generated here, not run.
    for (uint32_t set = 0; set < 1u << 7; ++set) {
      DrawFlags flags = DRAW_GENERATED | mode;
      for (int i = 0; i < 7; ++i) {
        if (set >> i & 1) flags |= options[i];
      }
      for (int shape = 0; shape < 4; ++shape) {
        // The two bits of shape become the two boolean arguments, and a size of 0 counts as
        // failure.
        const size_t size = GenerateBlitLoop(buffer.data(), buffer.size(), flags, shape & 1, shape & 2);
        ASSERT_GT(size, 0u) << std::hex << flags << " " << shape;
      }
    }
  }
}

// Each option is set about one time in three, so most draws mix several. The mode stays within the
// valid 0 to 6; refused modes are tested separately.
DrawFlags RandomFlags(std::mt19937& rng) {
  const DrawFlags options[] = {DRAW_SRCALPHA,    DRAW_DESTALPHA, DRAW_OPACITY, DRAW_TINT,     DRAW_GRAYSRC,
                               DRAW_CHANNELMASK, DRAW_MIRRORX,   DRAW_MIRRORY, DRAW_BILINEAR};
  DrawFlags f = DRAW_GENERATED | DrawFlags(rng() % 7);
  for (const DrawFlags o : options) {
    if (rng() % 3 == 0) f |= o;
  }
  return f;
}

TEST(GeneratedBlit, EqualsTheModel) {
  ScopedForm form(true);
  std::mt19937 rng(29);
  for (int round = 0; round < 3000; ++round) {
    const int sw = 1 + int(rng() % 20), sh = 1 + int(rng() % 9), dw = 1 + int(rng() % 24), dh = 1 + int(rng() % 9);
    auto src = MakeImage(32, sw, sh, 0, rng() % 2);
    auto base = MakeImage(32, dw, dh, 0, rng() % 2);
    Randomize(*src, rng);
    Randomize(*base, rng);
    const Rect src_rect = RandomRect(rng, sw, sh);
    Rect dst_rect = RandomRect(rng, dw, dh);
    if (rng() % 2) {  // same size
      dst_rect.right = dst_rect.left + std::abs(src_rect.Width());
      dst_rect.bottom = dst_rect.top + std::abs(src_rect.Height());
    }
    DrawParams p = Params(RandomFlags(rng), rng() % 4 ? 1 + rng() % 255 : rng() % 300, uint32_t(rng()));
    p.channel_mask = uint32_t(rng());
    const Rect clip = rng() % 2 ? RandomRect(rng, dw, dh) : Rect{0, 0, dw, dh};
    const int ox = int(rng() % 5) - 2, oy = int(rng() % 5) - 2;
    auto generated = MakeImage(32, dw, dh), modelled = MakeImage(32, dw, dh);
    for (DibImage* image : {generated.get(), modelled.get()}) {
      for (int y = 0; y < dh; ++y) std::copy_n(base->Row(y), 4 * dw, image->Row(y));
      image->SetClip(&clip);
      image->SetOrigin(ox, oy);
    }
    const int expected = blit_model::Blit(*modelled, &dst_rect, src.get(), &src_rect, p, true);
    ASSERT_NE(expected, -1) << "a tap outside the source, round " << round;
    ASSERT_EQ(generated->Blt(&dst_rect, src.get(), &src_rect, &p), expected) << round;
    ASSERT_EQ(Snapshot(*generated), Snapshot(*modelled)) << "round " << round << " flags " << std::hex << p.flags;
  }
}

// A null source means the image draws from itself. Where the rects overlap, the result depends on
// whether written pixels are read again, and the generated loop has to match the model in that as
// well.
TEST(GeneratedBlit, InPlaceEqualsTheModel) {
  ScopedForm form(true);
  std::mt19937 rng(30);
  for (int round = 0; round < 300; ++round) {
    auto a = MakeImage(32, 16, 8), b = MakeImage(32, 16, 8);
    Randomize(*a, rng);
    for (int y = 0; y < 8; ++y) std::copy_n(a->Row(y), 64, b->Row(y));
    const Rect dst_rect = RandomRect(rng, 16), src_rect = RandomRect(rng, 16);
    DrawParams p = Params(RandomFlags(rng), 1 + rng() % 255, uint32_t(rng()));
    const int expected = blit_model::Blit(*b, &dst_rect, nullptr, &src_rect, p, true);
    ASSERT_EQ(a->Blt(&dst_rect, nullptr, &src_rect, &p), expected);
    ASSERT_EQ(Snapshot(*a), Snapshot(*b)) << round;
  }
}

TEST(GeneratedBlit, RegeneratesOnlyWhenFlagsStretchOrMirrorChange) {
  ScopedForm form(true);
  auto src = MakeImage(32, 8, 8, 0x80402010);
  auto dst = MakeImage(32, 16, 16);
  const DrawParams p = Params(DRAW_GENERATED | DRAW_SRCALPHA);
  const Rect same{0, 0, 8, 8}, wide{0, 0, 16, 16};
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &p), 1);
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &p), 1);
  EXPECT_EQ(CompilerOf(*dst).Generations(), 1u);
  const DrawParams mirrored = Params(DRAW_GENERATED | DRAW_SRCALPHA | DRAW_MIRRORX);
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &mirrored), 1);
  EXPECT_EQ(CompilerOf(*dst).Generations(), 2u);
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &mirrored), 1);
  EXPECT_EQ(dst->Blt(&wide, src.get(), nullptr, &mirrored), 1);  // stretched
  EXPECT_EQ(CompilerOf(*dst).Generations(), 3u);
  // A blend mode other than Normal drops DRAW_DESTALPHA: both flag sets share a loop.
  const DrawParams add = Params(DRAW_GENERATED | 1), addDest = Params(DRAW_GENERATED | 1 | DRAW_DESTALPHA);
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &add), 1);
  EXPECT_EQ(dst->Blt(&same, src.get(), nullptr, &addDest), 1);
  EXPECT_EQ(CompilerOf(*dst).Generations(), 4u);
  // Equal flags with the source rect reversed: the mirror alone regenerates.
  auto ramp = MakeImage(32, 8, 1);
  for (int x = 0; x < 8; ++x) Pixel(*ramp, x, 0) = 0xFF000000u | uint32_t(x);
  auto row = MakeImage(32, 8, 1);
  const DrawParams copy = Params(DRAW_GENERATED);
  const Rect forward{0, 0, 8, 1}, reversed{8, 0, 0, 1};
  EXPECT_EQ(row->Blt(&forward, ramp.get(), &forward, &copy), 1);
  EXPECT_EQ(row->Blt(&forward, ramp.get(), &reversed, &copy), 1);
  EXPECT_EQ(CompilerOf(*row).Generations(), 2u);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(*row, x, 0) & 255, uint32_t(7 - x)) << x;
}

TEST(GeneratedBlit, Refusals) {
  auto src = MakeImage(32, 4, 4, 0xFF112233);
  auto src8 = MakeImage(8, 4, 4, 7);
  auto dst8 = MakeImage(8, 4, 4);
  const DrawParams p = Params(DRAW_GENERATED);
  {
    ScopedForm form(true);
    EXPECT_EQ(dst8->Blt(nullptr, src.get(), nullptr, &p), 0);  // the null blitter
    EXPECT_EQ(dst8->Blt(nullptr, src8.get(), nullptr, &p), 0);
    auto dst = MakeImage(32, 4, 4, 0x01010101);
    auto blit = [&](DrawFlags flags, uint32_t opacity) {
      const DrawParams q = Params(DRAW_GENERATED | flags, opacity);
      return dst->Blt(nullptr, src.get(), nullptr, &q);
    };
    EXPECT_EQ(dst->Blt(nullptr, src8.get(), nullptr, &p), 0);
    EXPECT_EQ(blit(7, 0), 0);  // not a blend mode
    EXPECT_EQ(blit(DRAW_OPACITY, 256), 0);
    // Opacity 0 draws nothing and never maps the buffer.
    EXPECT_EQ(blit(DRAW_OPACITY, 0), 1);
    // This holds only because no draw on this image has succeeded in generating a loop yet, so a
    // successful blended draw must not be placed above it.
    EXPECT_EQ(dst->Blitter()->Buffer(), nullptr);
    EXPECT_EQ(Pixel(*dst, 0, 0), 0x01010101u);
  }
  // The inner block has ended by now, so the two form guards do not overlap.
  ScopedForm plain(false);
  auto dst = MakeImage(32, 4, 4, 0x01010101);
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 0);
  EXPECT_EQ(Pixel(*dst, 3, 3), 0x01010101u);
}

// The permissions of the mapping that holds address, from /proc/self/maps.
std::string Permissions(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const uintptr_t a = reinterpret_cast<uintptr_t>(address);
  // Each line starts with a hexadecimal range such as begin-end, followed by four permission
  // letters. The end address is exclusive, and an address in no mapping gives an empty string.
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::string perms;
    in >> std::hex >> begin >> dash >> end >> perms;
    if (a >= begin && a < end) return perms;
  }
  return "";
}

TEST(GeneratedBlit, BufferIsNeverWritableAndExecutable) {
  const DrawParams kGenerated = Params(DRAW_GENERATED);
  ScopedForm form(true);
  auto src = MakeImage(32, 512, 256, 0x80FFFFFF);
  auto dst = MakeImage(32, 512, 256);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &kGenerated), 1);
  const void* buffer = dst->Blitter()->Buffer();
  ASSERT_NE(buffer, nullptr);
  std::atomic<bool> done{false};
  std::thread blits([&] {
    // Alternating flags regenerate between the runs.
    for (int i = 0; i < 200; ++i) {
      const DrawParams p = Params(DRAW_GENERATED | (i % 2 ? DRAW_SRCALPHA : DRAW_TINT));
      dst->Blt(nullptr, src.get(), nullptr, &p);
    }
    done = true;
  });
  // Sampled while the thread runs, checked after it ends: a failed assertion
  // must not leave the thread running.
  std::vector<std::string> seen;
  while (!done) seen.push_back(Permissions(buffer));
  blits.join();
  int executable = 0;
  for (const std::string& perms : seen) {
    ASSERT_EQ(perms.size(), 4u);
    EXPECT_FALSE(perms[1] == 'w' && perms[2] == 'x') << perms;
    executable += perms[2] == 'x';
  }
  EXPECT_GT(seen.size(), 0u);
  EXPECT_GT(executable, 0);
  EXPECT_EQ(Permissions(buffer).substr(0, 3), "r-x");
}

}  // namespace
