// The surface table: restoring lost surfaces from files, archive members and
// DIBs in memory, the loaders' copies and palettes, and the creation errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "presenter/surface_table.h"
#include "tests/presenter/surface_fixture.h"
#include "tools/fixtures/picwrite.h"
#include "tools/safpack/safpack.h"

namespace scr {
namespace {

using surface_test::MakeDib;

// 0xRRGGBB of a test picture's pixel.
uint32_t Colour(int32_t x, int32_t y) { return uint32_t(x * 40 + 1) << 16 | uint32_t(y * 50 + 2) << 8 | 7; }

// The surface's pixel: 32 and 24 bits as 0xRRGGBB (with byte 3 above), 8 bits the index.
uint32_t SurfacePixel(plat::Surface& s, int32_t x, int32_t y) {
  uint8_t* row = s.Lock();
  EXPECT_NE(row, nullptr);
  // ASSERT_NE cannot be used in a function that returns a value, so the null case is reported by
  // the EXPECT and left here with a recognisable number.
  if (!row) return 0xDEADBEEF;
  const int32_t bytes = s.BitsPerPixel() / 8;
  const uint8_t* p = row + y * s.Pitch() + x * bytes;
  uint32_t v = 0;
  // Only the surface's own bytes are copied over a zeroed word, so 8 and 24 bits come back without
  // stray high bits.
  std::memcpy(&v, p, size_t(bytes));
  // The lock has to be released before returning, since a surface left locked refuses later
  // copies, as the CopyBitmapToSurface test shows.
  s.Unlock();
  return v;
}

// Runs the restore for its error alone and hands the caught record back for checking. If nothing
// is thrown the test is marked as failed, but it goes on with an empty record.
ExceptionHandle CatchRecord(SurfaceRecord& record) {
  try {
    surface_restore(record);
  } catch (const ExceptionHandle& e) {
    return e;
  }
  ADD_FAILURE() << "no error record";
  return {};
}

std::vector<uint8_t> RgbPng(int32_t w, int32_t h) {
  picwrite::PngSpec spec;
  spec.width = uint32_t(w);
  spec.height = uint32_t(h);
  // Colour type 2 is PNG truecolour without alpha, so each pixel is three bytes in the order red,
  // green, blue, and rows run from the top. Colour(2, 0) becomes 81, 2, 7.
  spec.color_type = 2;
  std::vector<uint8_t> rows;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t c = Colour(x, y);
      rows.insert(rows.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  return picwrite::WritePng(spec, rows);
}

class SurfaceTableTest : public testing::Test {
 protected:
  // The table is shared by all the tests, so it is emptied on both sides of each one. Otherwise a
  // record left behind would be seen by the next RestoreLostSurfaces.
  void SetUp() override { ClearSurfaceTable(); }
  void TearDown() override {
    // The table is cleared first because its records can still point at the archive that is closed
    // next.
    ClearSurfaceTable();
    if (archive_) CloseArchive(archive_);
  }

  // Checks the 3 x 2 test picture landed upright in a 32-bit surface.
  static void ExpectPicture(plat::Surface* s) {
    // A failed ASSERT leaves only this helper, and the calling test carries on with its next
    // statement.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width(), 3);
    EXPECT_EQ(s->Height(), 2);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(SurfacePixel(*s, x, y) & 0xFFFFFF, Colour(x, y)) << x << "," << y;
  }

  Archive* MakeArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
    safpack::SafWriter writer;
    for (const auto& [name, bytes] : members)
      writer.AddMember(name, bytes.data(), bytes.size(), safpack::Storage::kCompressed);
    const std::string path = (folder_.Path() / "pics.saf").string();
    EXPECT_TRUE(writer.Write(path, kSafVersionPlain)) << writer.Error();
    // The fixture keeps a single archive pointer and a single file name, so a test can call this
    // only once. A second call would lose the first archive before TearDown could close it.
    archive_ = OpenArchive5(path.c_str());
    return archive_;
  }

  // These members are destroyed after TearDown has run, so the archive is closed before its folder
  // is removed, and the table lets go of its surfaces before their device goes.
  ScopedTempFolder folder_;
  plat::SurfaceDevice device_{32};
  Archive* archive_ = nullptr;
};

TEST_F(SurfaceTableTest, LostSurfacesOfEveryKindAreRebuilt) {
  const std::vector<uint8_t> dib = MakeDib(3, 2, 24, false, 0, Colour);
  const std::string bmp_path = folder_.Write("a.bmp", picwrite::BmpFileOfDib(dib, 40));
  // The mixed-case extension here, and "M.PNG" for the member "m.png" below, require that both the
  // choice of loader and the member lookup ignore case.
  const std::string png_path = folder_.Write("b.PnG", RgbPng(3, 2));
  Archive* archive = MakeArchive({{"m.png", RgbPng(3, 2)}, {"n.bmp", picwrite::BmpFileOfDib(dib, 40)}});

  SurfaceRecord* r = SurfaceTable;
  r[0].kind = kSurfaceFile, r[0].name = bmp_path;
  r[1].kind = kSurfaceFile, r[1].name = png_path;
  r[2].kind = kSurfaceMember, r[2].archive = archive, r[2].name = "M.PNG";
  r[3].kind = kSurfaceMember, r[3].archive = archive, r[3].name = "n.bmp";
  // The record is given a bare pointer into the vector, so dib has to stay alive and unchanged
  // until the second restore has read it again.
  r[4].kind = kSurfaceDib, r[4].header = dib.data(), r[4].header_size = dib.size();
  for (int i = 0; i < 5; ++i) {
    r[i].device = &device_;
    // The records start without a surface, so this first pass creates all five. The pass after
    // MarkLost has to fill the same ones again, which is why the creation count is still 5 at the
    // end.
    ExpectPicture(surface_restore(r[i]));
  }
  for (int i = 0; i < 5; ++i) r[i].surface->MarkLost();
  RestoreLostSurfaces();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(r[i].surface->IsLost());
    ExpectPicture(r[i].surface.get());
  }
  EXPECT_EQ(device_.Created(), 5);  // reloaded in place
}

TEST_F(SurfaceTableTest, FreeAndInertRecordsAreLeftAlone) {
  // Each holds a lost surface and a picture it could be rebuilt from.
  const std::vector<uint8_t> dib = MakeDib(3, 2, 24, false, 0, Colour);
  // Both kinds use the same slot, and the second round replaces its surface. The record has
  // everything needed for a rebuild, so only its kind can be what holds the restore back.
  for (const int32_t kind : {kSurfaceFree, kSurfaceNone}) {
    SurfaceRecord& record = SurfaceTable[7];
    record.kind = kind;
    record.header = dib.data(), record.header_size = dib.size();
    record.device = &device_;
    record.surface = device_.CreateSurface(3, 2, 0);
    record.surface->MarkLost();
    plat::Surface* before = record.surface.get();
    // The count is taken after the surface above was made, so any later rise would mean that the
    // restore created one itself.
    const int created = device_.Created();
    RestoreLostSurfaces();
    EXPECT_TRUE(before->IsLost()) << kind;
    // A direct call also hands back the surface it found, still marked lost, and does not throw.
    EXPECT_EQ(surface_restore(record), before) << kind;
    EXPECT_TRUE(before->IsLost()) << kind;
    EXPECT_EQ(device_.Created(), created) << kind;
  }
}

TEST_F(SurfaceTableTest, FailedLoadsRaiseTheCreationErrorOrKeepTheOldPixels) {
  struct Case {
    int32_t kind;
    const char* name;
    int32_t line;
  };
  // Five bytes that are neither a PNG nor a BMP, stored both in the folder and in the archive. The
  // file "missing.bmp" is never written, so that case tests a failed open instead of a failed
  // decode.
  const std::vector<uint8_t> not_a_picture{1, 2, 3, 4, 5};
  folder_.Write("bad.png", not_a_picture);
  folder_.Write("bad.bmp", not_a_picture);
  Archive* archive = MakeArchive({{"bad.png", not_a_picture}, {"bad.bmp", not_a_picture}});
  const std::string base = folder_.Path().string() + "/";
  // Each loading path reports its own Line, so the number tells which one failed: 146 and 163 for
  // PNG and BMP files, 104 and 117 for PNG and BMP members. A missing BMP file and a damaged one
  // share 163.
  for (const Case& c : {Case{kSurfaceFile, "bad.png", 146}, Case{kSurfaceFile, "missing.bmp", 163},
                        Case{kSurfaceFile, "bad.bmp", 163}, Case{kSurfaceMember, "bad.png", 104},
                        Case{kSurfaceMember, "bad.bmp", 117}}) {
    SurfaceRecord record;
    record.kind = c.kind;
    record.name = c.kind == kSurfaceFile ? base + c.name : c.name;
    record.archive = archive;
    record.device = &device_;
    // The record has no surface yet, and that is what makes the failure throw. The same failure
    // further down, with a surface in place, returns that surface.
    const ExceptionHandle e = CatchRecord(record);
    EXPECT_STREQ(e.Source, "surface") << c.name;
    EXPECT_EQ(e.Line, c.line) << c.name;
    EXPECT_EQ(std::string(e.Message), "surface_restore: Don't created surface (" + record.name + ")");

    // With a surface there already, the failed reload keeps it and its pixels.
    record.surface = device_.CreateSurface(2, 2, 0);
    // Four bytes are exactly the first pixel of a 32-bit surface, the one read back as 0x5A5A5A5A
    // after the failed reload.
    std::memset(record.surface->Lock(), 0x5A, 4);
    record.surface->Unlock();
    plat::Surface* kept = record.surface.get();
    EXPECT_EQ(surface_restore(record), kept) << c.name;
    EXPECT_EQ(SurfacePixel(*kept, 0, 0), 0x5A5A5A5Au);
  }

  const std::vector<uint8_t> dib = MakeDib(3, 2, 24, false, 0, Colour);
  SurfaceRecord record;
  record.kind = kSurfaceDib;
  record.header = dib.data();
  record.header_size = dib.size();
  record.device = &device_;
  device_.FailCreations(1);
  EXPECT_EQ(CatchRecord(record).Line, 183);
}

TEST_F(SurfaceTableTest, TopDownDibsAndOtherSizesCopyInPictureOrder) {
  const std::vector<uint8_t> top_down = MakeDib(3, 2, 24, true, 0, Colour);
  DibBits dib;
  ASSERT_TRUE(AttachDib(dib, top_down.data(), top_down.size(), nullptr, 0));
  std::shared_ptr<plat::Surface> surface = CreateSurfaceFromDib(&device_, dib, 0);
  ExpectPicture(surface.get());
  // Caps of 0 give an offscreen plain surface, while a request that combines 0x1000 and 0x40 has
  // to read back as kSurfaceTexture alone.
  EXPECT_EQ(surface->Caps(), plat::kSurfaceOffscreenPlain);
  EXPECT_EQ(CreateSurfaceFromDib(&device_, dib, 0x1000 | 0x40)->Caps(), plat::kSurfaceTexture);

  // A larger picture reloaded into the small surface copies only the overlap.
  const std::vector<uint8_t> big = MakeDib(5, 4, 24, false, 0, Colour);
  ASSERT_TRUE(AttachDib(dib, big.data(), big.size(), nullptr, 0));
  ReloadSurfaceFromDib(surface.get(), dib);
  ExpectPicture(surface.get());
  // A small picture into a large surface leaves the rest.
  std::shared_ptr<plat::Surface> large = device_.CreateSurface(6, 6, 0);
  // dib was last attached to the 5 x 4 picture and has to be pointed back at the small one.
  ASSERT_TRUE(AttachDib(dib, top_down.data(), top_down.size(), nullptr, 0));
  ReloadSurfaceFromDib(large.get(), dib);
  EXPECT_EQ(SurfacePixel(*large, 2, 1) & 0xFFFFFF, Colour(2, 1));
  // One pixel right of the picture and, on the next line, one below it. Both have to stay 0, so
  // the copy neither stretches nor runs on.
  EXPECT_EQ(SurfacePixel(*large, 3, 1), 0u);
  EXPECT_EQ(SurfacePixel(*large, 0, 2), 0u);
}

TEST_F(SurfaceTableTest, DepthPairsTakeTheirCopies) {
  const std::vector<uint8_t> rgb = MakeDib(3, 2, 24, false, 0, Colour);
  DibBits dib;
  ASSERT_TRUE(AttachDib(dib, rgb.data(), rgb.size(), nullptr, 0));
  // 24 into 32: B, G, R, 0, rows of 12 bytes read from the DIB.
  std::shared_ptr<plat::Surface> s32 = CreateSurfaceFromDib(&device_, dib, 0);
  // Compared without the 0xFFFFFF mask, so byte 3 has to be 0 as well.
  EXPECT_EQ(SurfacePixel(*s32, 2, 0), Colour(2, 0));
  plat::SurfaceDevice d24(24), d16(16), d8(8);
  std::shared_ptr<plat::Surface> s24 = CreateSurfaceFromDib(&d24, dib, 0);
  EXPECT_EQ(SurfacePixel(*s24, 1, 1), Colour(1, 1));
  // Other pairs convert: 24 into 16 bits is x1r5g5b5.
  std::shared_ptr<plat::Surface> s16 = CreateSurfaceFromDib(&d16, dib, 0);
  const uint32_t c = Colour(2, 1);
  // Each channel keeps its top five bits, so the shifts are the channel's position plus 3.
  // Colour(2, 1) is 81, 52, 7, which becomes 10, 6, 0 and the word 0x28C0.
  EXPECT_EQ(SurfacePixel(*s16, 2, 1), (c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31));

  // Five one-byte pixels do not fill a multiple of four bytes, so the stored rows are padded. Each
  // index gives its own position: 24 can only be x = 4, y = 2, and a copy that ignored the padding
  // would show another value.
  const std::vector<uint8_t> indexed = MakeDib(5, 3, 8, false, 256, [](int32_t x, int32_t y) { return uint32_t(x + 10 * y); });
  ASSERT_TRUE(AttachDib(dib, indexed.data(), indexed.size(), nullptr, 0));
  std::shared_ptr<plat::Surface> s8 = CreateSurfaceFromDib(&d8, dib, 0);
  EXPECT_EQ(SurfacePixel(*s8, 4, 2), 24u);
  EXPECT_EQ(SurfacePixel(*s8, 0, 1), 10u);
}

TEST_F(SurfaceTableTest, DirectCopiesRefuseOtherDepthsAndTouchNothing) {
  const std::vector<uint8_t> rgb = MakeDib(3, 2, 24, false, 0, Colour);
  const std::vector<uint8_t> indexed = MakeDib(3, 2, 8, false, 256, [](int32_t x, int32_t) { return uint32_t(x); });
  DibBits dib24, dib8;
  ASSERT_TRUE(AttachDib(dib24, rgb.data(), rgb.size(), nullptr, 0));
  ASSERT_TRUE(AttachDib(dib8, indexed.data(), indexed.size(), nullptr, 0));
  using Copy = bool (*)(plat::Surface*, const DibBits&);
  struct Case {
    const char* name;
    Copy copy;
    int32_t surface_bits;
    // A reference, so dib24 and dib8 have to outlive the table of cases.
    const DibBits& dib;
    bool copies;
  } cases[] = {
      {"8 to 8", CopyDib8To8, 8, dib8, true},
      {"8 to 8 from 24", CopyDib8To8, 8, dib24, false},
      {"8 to 8 into 32", CopyDib8To8, 32, dib8, false},
      {"24 to 24", CopyDib24To24, 24, dib24, true},
      {"24 to 24 from 8", CopyDib24To24, 24, dib8, false},
      {"24 to 24 into 8", CopyDib24To24, 8, dib24, false},
      {"24 to 32", CopyDib24To32, 32, dib24, true},
      {"24 to 32 from 8", CopyDib24To32, 32, dib8, false},
      {"24 to 32 into 24", CopyDib24To32, 24, dib24, false},
  };
  for (const Case& c : cases) {
    plat::SurfaceDevice device(c.surface_bits);
    std::shared_ptr<plat::Surface> s = device.CreateSurface(3, 2, 0);
    const size_t bytes = size_t(s->Pitch()) * 2;
    // The whole surface, row padding included, is set to one value, so that any write by a refused
    // copy can be found. The lock is released before the copy, which needs its own.
    std::memset(s->Lock(), 0x5A, bytes);
    s->Unlock();
    EXPECT_EQ(c.copy(s.get(), c.dib), c.copies) << c.name;
    const uint8_t* pixels = s->Lock();
    // The left side is true when every byte still has the fill value. One comparison thus covers
    // both outcomes: a refused copy changes nothing, and an accepted one changes at least one
    // byte.
    EXPECT_EQ(std::count(pixels, pixels + bytes, 0x5A) == ptrdiff_t(bytes), !c.copies) << c.name;
    s->Unlock();
  }
}

TEST_F(SurfaceTableTest, CopyBitmapStretchesThePartOntoTheWholeSurface) {
  const std::vector<uint8_t> rgb = MakeDib(4, 4, 24, false, 0, Colour);
  DibBits dib;
  ASSERT_TRUE(AttachDib(dib, rgb.data(), rgb.size(), nullptr, 0));
  std::shared_ptr<plat::Surface> s = device_.CreateSurface(4, 4, 0);
  EXPECT_EQ(CopyBitmapToSurface(s.get(), nullptr, 0, 0, 0, 0), kSurfaceGenericError);
  // The part starts at (9, 9), outside the 4 x 4 picture, and is refused as a whole.
  EXPECT_EQ(CopyBitmapToSurface(s.get(), &dib, 9, 9, 2, 2), kSurfaceGenericError);
  s->Lock();  // a surface that cannot be locked gets nothing
  EXPECT_EQ(CopyBitmapToSurface(s.get(), &dib, 2, 2, 2, 2), kSurfaceGenericError);
  s->Unlock();
  EXPECT_EQ(CopyBitmapToSurface(s.get(), &dib, 2, 2, 2, 2), kSurfaceOk);
  // Each pixel of the 2 x 2 part covers a 2 x 2 block of the surface. Surface pixel (3, 0), for
  // example, shows picture pixel (3, 2).
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(SurfacePixel(*s, x, y) & 0xFFFFFF, Colour(2 + x / 2, 2 + y / 2));
}

TEST_F(SurfaceTableTest, PalettesFlagTheSystemEntriesAndStopAt256) {
  const std::vector<uint8_t> indexed = MakeDib(2, 2, 8, false, 256, [](int32_t, int32_t) { return 0u; });
  DibBits dib;
  ASSERT_TRUE(AttachDib(dib, indexed.data(), indexed.size(), nullptr, 0));
  PaletteEntry palette[256] = {};
  PaletteFromDib(dib, palette, 0, 256);
  for (uint32_t i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].blue, uint8_t(i));
    EXPECT_EQ(palette[i].green, uint8_t(i ^ 0xFF));
    EXPECT_EQ(palette[i].red, uint8_t(i * 3));
    // The first ten and the last ten entries carry the flag, and the 236 between them have none.
    EXPECT_EQ(palette[i].flags, (i < 10 || i >= 246) ? 0x40 : 0) << i;
  }
  // One entry more than a palette holds. The extra one is a marker that shows whether a write went
  // past index 255.
  PaletteEntry guarded[257] = {};
  guarded[256].red = 0x77;
  // Starting at 250 with a count of 60000, only entries 250 to 255 may be written. Red of entry
  // 255 is 765 cut to a byte, 253, and entry 249 stays 0, where a write would have left 235.
  PaletteFromDib(dib, guarded, 250, 60000);
  EXPECT_EQ(guarded[255].red, uint8_t(255 * 3));
  EXPECT_EQ(guarded[256].red, 0x77);
  EXPECT_EQ(guarded[249].red, 0);
}

}  // namespace
}  // namespace scr
