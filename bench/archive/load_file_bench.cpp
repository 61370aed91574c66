// LoadFile of 16 MiB members, raw and compressed, each timed against its
// baseline in the same run: a plain pread of the stored bytes, and one zlib
// uncompress of the same compressed bytes already in memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "bench/paired_timing.h"
#include "tools/safpack/safpack.h"

namespace {
constexpr size_t kMemberSize = 16 << 20;

struct Fixture {
  std::string path;
  Archive* archive = nullptr;
  int fd = -1;
  uint64_t raw_offset = 0;
  std::vector<uint8_t> compressed;  // the stored bytes of "z.bin"

  Fixture() {
    std::vector<uint8_t> data(kMemberSize);
    uint32_t x = 1;
    for (size_t i = 0; i < data.size(); ++i) {  // text-like: compresses about 3:1
      x = x * 1103515245 + 12345;
      data[i] = static_cast<uint8_t>('a' + (x >> 16) % 16);
    }
    safpack::SafWriter w;
    w.AddMember("raw.bin", data.data(), data.size(), safpack::Storage::kRaw);
    w.AddMember("z.bin", data.data(), data.size(), safpack::Storage::kCompressed);
    path = "/tmp/archive_bench_" + std::to_string(getpid()) + ".saf";
    if (!w.Write(path, kSafVersionPlain)) std::fprintf(stderr, "%s\n", w.Error().c_str());
    archive = OpenArchive5(path.c_str());
    fd = open(path.c_str(), O_RDONLY);
    OpenMemberSize(archive, "z.bin");
    compressed.resize(archive->StoredSize());
    pread(fd, compressed.data(), compressed.size(), ArchiveTell(archive));
    OpenMemberSize(archive, "raw.bin");
    raw_offset = ArchiveTell(archive);
  }
  ~Fixture() {
    CloseArchive(archive);
    close(fd);
    unlink(path.c_str());
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Times LoadFile of name per iteration and baseline beside it; reports the ratio.
template <typename Baseline>
void RunAgainst(benchmark::State& state, const char* name, const char* ratio_name, Baseline baseline) {
  Fixture& f = Shared();
  std::vector<uint8_t> buffer(kMemberSize);
  const bench::PairedSeconds t = bench::TimePaired(
      state, [&] { LoadFile(f.archive, name, buffer.data(), nullptr); },
      [&] {
        baseline(f, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
      });
  state.counters[ratio_name] = t.baseline > 0 ? t.subject / t.baseline : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMemberSize));
}

void BM_LoadFileRaw(benchmark::State& state) {
  RunAgainst(state, "raw.bin", "vs_pread", [](Fixture& f, uint8_t* out) {
    benchmark::DoNotOptimize(pread(f.fd, out, kMemberSize, static_cast<off_t>(f.raw_offset)));
  });
}

void BM_LoadFileCompressed(benchmark::State& state) {
  RunAgainst(state, "z.bin", "vs_uncompress", [](Fixture& f, uint8_t* out) {
    uLongf size = kMemberSize;
    benchmark::DoNotOptimize(uncompress(out, &size, f.compressed.data(), f.compressed.size()));
  });
}

BENCHMARK(BM_LoadFileRaw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileCompressed)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
