// The seeds of the fuzz targets over archives, pictures, sounds, save slots
// and scenarios, made with the fixture writers: usage `fuzzseeds <folder>`,
// which writes <folder>/<target>/<seed> for each.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script/save/save_file_format.h"
#include "tools/fixtures/ogg_encoder.h"
#include "tools/fixtures/picwrite.h"
#include "tools/fixtures/wave_writer.h"
#include "tools/safpack/safpack.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Builds small sample inputs in memory and writes each to a file below g_root, which main must set
// before the first seed function runs. The helpers in the first half assemble pictures and Ogg
// pages byte by byte or through the fixture writers. The functions ending in Seeds combine their
// results, often using Join to put a few leading bytes ahead of the file data, and hand them to
// Put. Pixel and sample patterns made here come from fixed formulas, so they are the same on every
// run.
fs::path g_root;

// Makes the target's folder when it is missing and replaces an existing seed of the same name.
// Binary mode keeps newline bytes as they are on every platform.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path path = g_root / target / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Join(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
void Put16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

Bytes Pack(safpack::SafWriter& writer) {
  Bytes saf;
  if (!writer.Build(kSafVersionPlain, &saf)) std::fprintf(stderr, "pack: %s\n", writer.Error().c_str());
  return saf;
}

Bytes Png(uint32_t width, uint32_t height) {
  picwrite::PngSpec spec;
  spec.width = width;
  spec.height = height;
  // PNG colour type 6 is RGBA, so the loop adds four bytes per pixel: 5 x 3 pixels make 60 bytes.
  // The casts keep the low byte, so the alpha of pixel 9, 279, is stored as 23.
  spec.color_type = 6;
  Bytes rows;
  for (uint32_t i = 0; i < width * height; ++i) rows.insert(rows.end(), {uint8_t(i * 7), 0x40, 0x80, uint8_t(i * 31)});
  return picwrite::WritePng(spec, rows);
}

// A TIFF of bits-per-sample grey (photometric 1) or palette (3) pixels.
Bytes SmallTiff(uint16_t photometric, uint16_t bits) {
  picwrite::TiffSpec spec;
  spec.width = 8;
  spec.height = 4;
  spec.photometric = photometric;
  spec.samples_per_pixel = 1;
  spec.bits_per_sample = bits;
  if (photometric == 3) {
    const size_t entries = size_t{1} << bits;
    // A TIFF colour map holds all reds, then all greens, then all blues, so the colour is the
    // outer loop. Two bits give 4 entries and 12 values. The cast wraps large products: entry 15
    // of the second colour at four bits is 0x1FFFE, stored as 0xFFFE.
    for (int c = 0; c < 3; ++c)
      for (size_t i = 0; i < entries; ++i) spec.colormap.push_back(static_cast<uint16_t>(i * 0x1111 * (c + 1)));
  }
  // Rounds a row up to whole bytes: 8 pixels of 2 bits need 2 bytes, of 4 bits 4 bytes. The 8 here
  // and the 4 below repeat spec.width and spec.height and must change with them.
  const size_t row_bytes = (8 * bits + 7) / 8;
  Bytes rows(row_bytes * 4);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(0x1B * (i + 1));
  return picwrite::WriteTiff(spec, rows);
}

// A packed DIB of w x h (bottom-up for a positive h) at bits per pixel, a grey
// table of 256 entries at 8 bits.
picwrite::BmpSpec DibSpec(int32_t w, int32_t h, uint16_t bits) {
  picwrite::BmpSpec spec;
  spec.width = w;
  spec.height = h;
  spec.bit_count = bits;
  if (bits == 8)
    for (uint32_t i = 0; i < 256; ++i)
      for (int b = 0; b < 4; ++b) spec.table.push_back(b < 3 ? static_cast<uint8_t>(i) : 0);
  return spec;
}

Bytes DibRows(int32_t w, int32_t h, uint16_t bits) {
  const uint32_t row = (static_cast<uint32_t>(w) * bits / 8 + 3) & ~3u;
  Bytes rows(row * static_cast<uint32_t>(h < 0 ? -h : h));
  for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 5);
  return rows;
}

Bytes Dib(int32_t w, int32_t h, uint16_t bits) { return picwrite::WriteDib(DibSpec(w, h, bits), DibRows(w, h, bits)); }

// A BMP file of w x h around Dib(w, h, bits).
Bytes Bmp(int32_t w, int32_t h, uint16_t bits = 24) {
  return picwrite::WriteBmp(DibSpec(w, h, bits), DibRows(w, h, bits));
}

// A ".gdt" file of w x h pixels that differ.
Bytes Gdt(int32_t w, int32_t h) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80402010u + static_cast<uint32_t>(i);
  return picwrite::WriteGdt({w, h, "TEST"}, pixels);
}

// The checksum of Ogg pages: highest bit first, starting from 0, with no final inversion. The more
// common reflected CRC-32 would give values that Ogg readers reject.
uint32_t OggCrc(const uint8_t* p, size_t n) {
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint32_t>(p[i]) << 24;
    for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// The file with every page given another stream serial (and its checksum):
// appended to a first file, a chained file of two logical streams.
Bytes WithSerial(Bytes ogg, uint32_t serial) {
  // Walks from page to page. Byte 26 of the 27-byte header counts the segments, and their sizes
  // follow it: two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes. The input
  // must consist of whole pages.
  for (size_t at = 0; at + 27 <= ogg.size();) {
    const size_t segments = ogg[at + 26];
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
    const size_t size = 27 + segments + body;
    for (int i = 0; i < 4; ++i) ogg[at + 14 + i] = static_cast<uint8_t>(serial >> (8 * i));
    // The checksum is defined over the page with its own field set to zero, so the field is
    // cleared first and filled in afterwards.
    for (int i = 0; i < 4; ++i) ogg[at + 22 + i] = 0;
    const uint32_t crc = OggCrc(&ogg[at], size);
    for (int i = 0; i < 4; ++i) ogg[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += size;
  }
  return ogg;
}

void ArchiveSeeds() {
  // Spells the same paths with different case, separators and dot parts, and adds some that climb
  // above the root. In CP932, 0x83 0x5C is a single character whose second byte equals a
  // backslash, so splitting byte by byte would cut it in two.
  Put("archive_folder_fuzzer", "names.txt",
      Text("IV.TXT\nsub/deep.txt\nSUB\\DEEP.TXT\n./Sub//Deep.txt\n../secret.txt\nSUB/../../secret.txt\n"
           "\x83\x5C/A.TXT\n\x83\x5C.TXT\n\x83\\/a.txt\npipe\n/tmp\n\\secret.txt\nSub\n"));
  // Raw and compressed members stand side by side, with an empty one as the zero-length case.
  safpack::SafWriter w;
  w.AddMember("readme.txt", "a text member", safpack::Storage::kRaw);
  w.AddMember("script/_start.txt", std::string(3000, 'x') + "\n.END\n", safpack::Storage::kCompressed);
  w.AddMember("sound/se/SE01.ogg", std::string(5000, '\x5A'), safpack::Storage::kRaw);
  w.AddMember("empty.bin", "", safpack::Storage::kRaw);
  Put("saf_member_read_fuzzer", "mixed.bin", Join({0x00, 0x41, 0x86, 0xC3, 0x12, 0xFF, 0x7E, 0x39}, Pack(w)));
}

void SoundSeeds() {
  using fixtures::PcmWave;
  Bytes pcm8(400), pcm16(800);
  // Unsigned 8-bit samples rest at 128, so this sawtooth runs from 108 to 147.
  for (size_t i = 0; i < pcm8.size(); ++i) pcm8[i] = static_cast<uint8_t>(128 + (i % 40) - 20);
  for (size_t i = 0; i < pcm16.size(); ++i) pcm16[i] = static_cast<uint8_t>(i * 13);
  Put("wave_effect_fuzzer", "slot2_pcm8_mono.bin", Join({0x08}, PcmWave(1, 22050, 8, pcm8)));
  Put("wave_effect_fuzzer", "slot5_pcm16_stereo_loop.bin", Join({0x0F}, PcmWave(2, 44100, 16, pcm16)));
  Put("wave_effect_fuzzer", "riff_size_past_end.bin",
      Join({0x06}, fixtures::RiffWave({{"fmt ", fixtures::FormatBody(1, 1, 11025, 8), {}}, {"data", pcm8, {}}},
                                      0x10000)));

  const Bytes once = fixtures::EncodeOggVorbis(fixtures::TestSignal(1, 22050, 4410), 1, 22050);
  const Bytes loop = fixtures::EncodeOggVorbis(fixtures::TestSignal(2, 44100, 4410, 2), 2, 44100);
  // Chained Ogg streams need different serials, so the second one is renumbered. The sound also
  // changes at the join, from one channel at 22050 Hz to two at 44100 Hz.
  const Bytes chained = Join(once, WithSerial(loop, 2));
  Put("ogg_reader_fuzzer", "raw_once.bin", Join({0x00}, once));
  Put("ogg_reader_fuzzer", "compressed_loop.bin", Join({0x03}, loop));
  Put("ogg_reader_fuzzer", "chained_raw.bin", Join({0x00}, chained));
  Put("ogg_stream_fuzzer", "chained_loop.bin", Join({0x01}, chained));
}

void PictureSeeds() {
  // The first byte: extension (gdt, tif, png, bmp), depth, storage, a good PNG beside.
  Put("load_image_fuzzer", "gdt.bin", Join({0x00}, Gdt(6, 4)));
  // The low two bits follow the order of the extensions above: 0x25 & 3 is 1, tif. Bit 0x40 is set
  // in the two seeds named for a PNG beside the picture.
  Put("load_image_fuzzer", "tif_compressed.bin", Join({0x25}, SmallTiff(1, 8)));
  Put("load_image_fuzzer", "png_beside_png.bin", Join({0x46}, Png(5, 3)));
  Put("load_image_fuzzer", "bmp16.bin", Join({0x03}, Bmp(5, 3)));
  const Bytes gdt = Gdt(6, 4);
  // The DIB header starts at offset 30, so 50 bytes end halfway through its 40.
  Put("load_image_fuzzer", "cut_gdt_good_png.bin", Join({0x40}, Bytes(gdt.begin(), gdt.begin() + 50)));
  // Both depths pack several pixels into one byte, and each is written as grey and as palette.
  for (uint16_t bits : {2, 4}) {
    Put("tiff_decode_fuzzer", "small-grey-" + std::to_string(bits) + "b.tif", SmallTiff(1, bits));
    Put("tiff_decode_fuzzer", "small-palette-" + std::to_string(bits) + "b.tif", SmallTiff(3, bits));
  }
}

void ScreenSeeds() {
  std::vector<uint16_t> pixels(12);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(0x0421 * i | (i % 5 ? 0 : 0x8000));
  const Bytes raw = picwrite::WriteHbm({4, 3, false, false}, pixels);
  const Bytes deflated_bottom_up = picwrite::WriteHbm({4, 3, true, true}, pixels);
  // The first byte: depth 32 (1), from an archive (2), compressed (4).
  Put("bitmap_source_fuzzer", "file_raw_hbm.bin", Join({0x00}, raw));
  Put("bitmap_source_fuzzer", "member_deflated_hbm.bin", Join({0x02}, deflated_bottom_up));
  Put("bitmap_source_fuzzer", "compressed_member_hbm_at_32.bin", Join({0x07}, raw));
  Put("bitmap_source_fuzzer", "member_bmp8.bin", Join({0x02}, Bmp(5, 3, 8)));
  Put("bitmap_source_fuzzer", "file_png_at_32.bin", Join({0x01}, Png(5, 3)));
  // The first byte: pixels apart (1); then the header's length.
  for (uint16_t bits : {8, 16, 24, 32}) {
    const std::string depth = std::to_string(bits);
    Put("bitmap_convert_fuzzer", "packed_" + depth + ".bin", Join({0x00, 0, 0}, Dib(5, 3, bits)));
    const uint16_t header = bits == 8 ? 40 + 1024 : 40;
    Put("bitmap_convert_fuzzer", "apart_top_down_" + depth + ".bin",
        Join({0x01, uint8_t(header), uint8_t(header >> 8)}, Dib(5, -3, bits)));
  }
  // The first byte: file, member, DIB, DIB apart (0-3); PNG (4); device depth
  // 8, 16, 24, 32 (bits 3-4); a surface there (0x20); a palette (0x40), its
  // first entry in the second byte; a texture (0x80).
  Put("surface_restore_fuzzer", "file_bmp_at_24.bin", Join({0x10, 0}, Bmp(6, 4)));
  Put("surface_restore_fuzzer", "member_png_at_32.bin", Join({0x1D, 0}, Png(5, 3)));
  Put("surface_restore_fuzzer", "member_bmp8_palette_at_8.bin", Join({0x41, 10}, Bmp(6, 4, 8)));
  Put("surface_restore_fuzzer", "dib_reload_at_16.bin", Join({0x2A, 0}, Dib(7, 5, 32)));
  Put("surface_restore_fuzzer", "dib_apart_texture_at_32.bin", Join({0x9B, 0}, Dib(7, -5, 24)));
}

// A slot as save_load_dialog_fuzzer takes it: file number - 1, then kind 0
// (the bytes), 1 (a good slot with the bytes at an offset) or 2 (a good slot
// cut at twice the offset, then the bytes).
Bytes DialogSlot(uint8_t file, uint8_t kind, uint16_t at, const std::string& bytes) {
  Bytes out = {uint8_t(file - 1), kind};
  Put16(out, at);
  Put16(out, static_cast<uint16_t>(bytes.size()));
  return Join(out, Text(bytes));
}

void DialogSeeds() {
  // Load mode, slot 5 saved last: a renamed slot, one cut after its head, one
  // of junk; select, type, fix with Enter and with the button, delete, load.
  Bytes load = {0x01, 5, 3};
  load = Join(load, DialogSlot(5, 1, 4, std::string("森の入口") + '\0'));
  load = Join(load, DialogSlot(6, 2, 30, ""));
  load = Join(load, DialogSlot(7, 0, 0, "junk"));
  const std::string typed = "新しい名前の長いコメントです";
  load = Join(load, {0x00, 6, uint8_t(6 | typed.size() << 3)});
  load = Join(load, Join(Text(typed), {0x0D, 0x02, 0x03, 0x00, 7, 0x04, 0x07, 0x04, 0x00, 8, 0x01, 6}));
  Put("save_load_dialog_fuzzer", "load_fix_delete.bin", load);
  // Save mode over a slot whose picture is stored top-down: overwrite it.
  Bytes save = {0x02, 0, 1};
  save = Join(save, DialogSlot(3, 1, 68, "\x97\xFF\xFF\xFF"));
  save = Join(save, {0x00, 4, uint8_t(6 | 4 << 3), 'a', 'b', 'c', 'd', 0x02});
  Put("save_load_dialog_fuzzer", "save_over_top_down.bin", save);

  // An ini of out-of-range values and a face longer than FontName, faces of
  // 30, 31, 32 and 300 bytes, then: choose each, sliders, buttons, the
  // display's own switch.
  Bytes settings = Text("[VESPRI02TRIAL]\nFullScreen=1\nFontName=" + std::string(40, 'F') +
                        "\nBaseColor=300,-5,12,999\nMainVolume=999\nStreamSize=2147483647\nMessageWait=9\n"
                        "SkipFrame=-3\nTextSkip1=7\n[OTHER]\nFontName=x\n");
  settings.push_back(0);
  settings.push_back(4);
  for (size_t length : {30, 31, 32, 300}) {
    std::string face;
    while (face.size() + 2 <= length) face += "明";
    if (face.size() < length) face += 'A';
    Put16(settings, static_cast<uint16_t>(length));
    settings = Join(settings, Text(face));
  }
  settings = Join(settings, {0x02, 3, 0x02, 5, 0x01, 2, 0, 0x05, 5, 200, 0x11, 7, 0x0C, 0x04, 0x03, 0x14, 0x18, 0x02, 2});
  Put("system_settings_dialog_fuzzer", "hostile_ini_long_faces.bin", settings);
}

void SaveSeeds() {
  SaveFileContents c;
  // The size argument keeps the text within the field and ends it with a 0 byte.
  std::snprintf(c.Header.Comment, sizeof c.Header.Comment, "%s", "二日目の朝");
  c.Header.Time = {2026, 12, 5, 18, 21, 7, 9, 123};
  c.Page = 2;
  c.Records[0] = {2, "B010000"};
  c.Records[1] = {3, "A000100"};
  c.Records[2] = {1, "BGM02"};
  // One entry holds a newline and one variable is negative, so the encoded file covers both cases.
  c.Backlog = {"「おはよう」", "two\nlines"};
  c.Variables = {{"A", 1}, {"ROUTE", -3}};
  const std::string bytes = EncodeSaveFile(c);
  Put("save_restore_fuzzer", "slot.dat", Bytes(bytes.begin(), bytes.end()));
}

void ScriptSeeds() {
  // A 0 byte parts the branch lines from the scenario. It is added as a one-character std::string
  // because a 0 inside the literal would end the text there. The LOOP page jumps to itself, so it
  // has no end of its own.
  Put("textscript_run_fuzzer", "commands.bin",
      Join({0xFF}, Text("ROUTEA IVG 0\nROUTEB IVG 1\n" + std::string(1, '\0') +
                        ".PST A = 1\n.PST B + 2\n.CLM 「c」\n.IVG A\n\n.LAB ROUTEA\n.PJP A = 1 ROUTEB\n"
                        ".RJP ROUTEA\n.RJP ROUTEB\n\n.LAB ROUTEB\n.PST A - 1\n.PJP B > 1 LOOP\n.JMP ROUTEA\n"
                        "\n.LAB LOOP\n.JMP LOOP\n")));
  // Both .SEL targets, L1 and L2, are defined further down, so either choice has a label to go to.
  Put("game_commands_fuzzer", "scene.bin",
      Join({0x0A}, Text(".GRP B010100\n.CHR A000100\n.WAV BGM02\n.S1B SE01\n　朝。#1と#2。\n\n"
                        ".VOI V001\n「声」\n\n.SEL L1 一つ目\n.SEL L2 二つ目\n\n"
                        ".LAB L1\n.GRP B020000\n\n.LAB L2\n.CHL H010000\n.GRP B030000\n.S2A SE02\n"
                        ".WAV BGM03\n　終わり。\n\n.END\n")));
  // The command line, a NUL byte, then "R.RSP".
  Put("command_options_fuzzer", "line_and_response.bin",
      Join(Text("/opt/game/vespri -w \"a b\" @R.RSP @missing.rsp -s"), Join({0}, Text("-a -i\n\"quoted word\" -D2\r\n@R.RSP\n"))));
  // The last six bytes are hex escapes, so they stay the same whatever encoding the compiler uses
  // for the literal.
  Put("font_typing_fuzzer", "kana_kanji_names.bin",
      Join({0x45, 0, 0, 0, 0, 18, 3, 0}, Text("あいう漢字\n#1と#2、ｶﾅ\x81\x40\xFC\xFC\x85\x40")));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzzseeds <seed folder>\n");
    return 2;
  }
  g_root = argv[1];
  ArchiveSeeds();
  SoundSeeds();
  PictureSeeds();
  ScreenSeeds();
  SaveSeeds();
  DialogSeeds();
  ScriptSeeds();
  return 0;
}
