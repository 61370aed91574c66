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
#include "sound/fixtures/ogg_encoder.h"
#include "sound/fixtures/wave_writer.h"
#include "tools/picwrite/picwrite.h"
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
// Lowest byte first, whatever the host's byte order: 54 is written as 36 00 00 00 in hex.
void Put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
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

// A bottom-up 24-bit BMP file of w x h.
Bytes Bmp(int32_t w, int32_t h) {
  // BMP rows are padded to a multiple of four bytes: 5 pixels are 15 bytes, and (15 + 3) & ~3
  // gives 16.
  const uint32_t row = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  Bytes out = {'B', 'M'};
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header, so a 5 x 3
  // picture is 54 + 16 * 3 = 102 bytes long.
  Put32(out, 54 + row * static_cast<uint32_t>(h));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  // A positive height is what marks the rows as bottom-up.
  Put32(out, static_cast<uint32_t>(h));
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (uint32_t i = 0; i < row * static_cast<uint32_t>(h); ++i) out.push_back(static_cast<uint8_t>(i * 5));
  return out;
}

// A ".gdt" file: four words, a named header, then a 32-bit packed DIB.
Bytes Gdt(int32_t w, int32_t h) {
  Bytes out = {1, 0, 2, 0, 3, 0, 4, 0, 4, 'T', 'E', 'S', 'T'};
  // Pads the 13 bytes so far with zeros, so the DIB header starts at offset 30. PictureSeeds
  // relies on this when it cuts the file.
  out.resize(30, 0);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int32_t i = 0; i < w * h; ++i) Put32(out, 0x80402010u + static_cast<uint32_t>(i));
  return out;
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
  // Checked before anything is written, so a wrong call leaves no files behind.
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzzseeds <seed folder>\n");
    return 2;
  }
  g_root = argv[1];
  ArchiveSeeds();
  SoundSeeds();
  PictureSeeds();
  SaveSeeds();
  ScriptSeeds();
  return 0;
}
