// Turning the letter-size page at 300 dpi (2550 x 3300, the sample form,
// 1,056,000 bytes), as the Rotate commands do: a quarter turn each way into
// a new block through the 32 KB work buffers, the half turn in place.
// Beside them in the same run: Leptonica's pixRotate90 and pixRotate180 on
// the same page (a Pix made from the same bits), and netpbm's pamflip run
// on the page as a PBM file (a whole process: start, read, turn, write).
// Each also on the inverted page (mostly ink), where a pixel-by-pixel turn
// that only sets the ink bits does the most work.
//
// Argument 0 or 1, for ours and Leptonica alike: 0 = glibc's allocator as
// it starts (a 1 MB block is mapped afresh and every page of it faults in
// when first written: the first turn of a session), 1 = freed memory kept
// for the next block (every later turn).
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/scratch_folder.h"
#include "platform/base/global_memory.h"
#include "resources/program_resources.h"
#include "resources/samples/mono_page.h"
#include "tools/band_transpose.h"
#include "tools/page_rotation.h"

namespace tessaly {
namespace {

MonoPage Page(bool inverted) {
  MonoPage page = MakeSampleForm(300);
  if (inverted)
    for (uint8_t& byte : page.bits) byte = uint8_t(~byte);
  return page;
}

RotationWork Hold(const MonoPage& page) {
  RotationWork work;
  work.info = ImageInfo{kImagePcx, int16_t(page.stride), int16_t(page.width), int16_t(page.height), 1, 1, 0, 0};
  work.image = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
  std::memcpy(GlobalLock(work.image), page.bits.data(), page.bits.size());
  GlobalUnlock(work.image);
  return work;
}

void SetAllocatorMode(const benchmark::State& state) {
  const bool keep = state.range(0) != 0;
  mallopt(M_MMAP_THRESHOLD, keep ? 32 << 20 : 128 << 10);
  mallopt(M_TRIM_THRESHOLD, keep ? 64 << 20 : 128 << 10);
}

// Each turn starts from the page itself (the copy back is not timed).
void QuarterTurn(benchmark::State& state, bool left, bool inverted) {
  SetAllocatorMode(state);
  const MonoPage page = Page(inverted);
  for (auto _ : state) {
    state.PauseTiming();
    RotationWork work = Hold(page);
    state.ResumeTiming();
    if (!(left ? RotateQuarterLeft(work) : RotateQuarterRight(work))) state.SkipWithError("turn failed");
    state.PauseTiming();
    GlobalFree(work.image);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bits.size()));
}

void BM_QuarterTurnLeft(benchmark::State& state) { QuarterTurn(state, true, false); }
void BM_QuarterTurnRight(benchmark::State& state) { QuarterTurn(state, false, false); }
void BM_QuarterTurnLeft_Inverted(benchmark::State& state) { QuarterTurn(state, true, true); }
void BM_QuarterTurnRight_Inverted(benchmark::State& state) { QuarterTurn(state, false, true); }

// The half turn undoes itself, so the same block turns again and again.
void HalfTurn(benchmark::State& state, bool inverted) {
  RegisterProgramRcData();
  const MonoPage page = Page(inverted);
  RotationWork work = Hold(page);
  for (auto _ : state)
    if (!RotateHalf(work)) state.SkipWithError("turn failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bits.size()));
  GlobalFree(work.image);
}

void BM_HalfTurn(benchmark::State& state) { HalfTurn(state, false); }
void BM_HalfTurn_Inverted(benchmark::State& state) { HalfTurn(state, true); }

// The kernels alone on one chunk's band (3328 rows x 9 bytes), for where
// the time goes.
void Kernel(benchmark::State& state, BitKernel kernel) {
  if (!BitKernelAvailable(kernel)) {
    state.SkipWithError("kernel not available here");
    return;
  }
  std::string band(3328 * 9, '\0'), out(3328 * 9, '\0');
  for (size_t i = 0; i < band.size(); ++i) band[i] = char(i * 2654435761u >> 13);
  for (auto _ : state) {
    TurnBandLeftWith(kernel, reinterpret_cast<const uint8_t*>(band.data()), 3328, 9, reinterpret_cast<uint8_t*>(out.data()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(band.size()));
}
void BM_BandKernel_Portable(benchmark::State& state) { Kernel(state, BitKernel::kPortable); }
void BM_BandKernel_Sse2(benchmark::State& state) { Kernel(state, BitKernel::kSse2); }
void BM_BandKernel_Avx2(benchmark::State& state) { Kernel(state, BitKernel::kAvx2); }

// The extraction alone: the 35 whole chunks' bands of the page, for where
// the time goes.
void BM_ExtractBands(benchmark::State& state) {
  const MonoPage page = Page(false);
  std::string band(32768, '\0');
  for (auto _ : state) {
    for (int32_t first = 0; first + 9 <= 320; first += 9)
      ExtractBand(reinterpret_cast<uint8_t*>(band.data()), 9, 3328, first, page.bits.data(), 320, 3300);
    benchmark::DoNotOptimize(band.data());
  }
}

// Leptonica keeps 1 bpp rows in 32-bit words, most significant bit first,
// 1 = black.
PIX* LeptonicaPix(const MonoPage& page) {
  PIX* pix = pixCreate(page.width, page.height, 1);
  const int32_t wpl = pixGetWpl(pix);
  l_uint32* data = pixGetData(pix);
  for (int32_t y = 0; y < page.height; ++y) {
    const uint8_t* row = page.bits.data() + size_t(y) * size_t(page.stride);
    for (int32_t w = 0; w < wpl; ++w) {
      uint32_t word = 0;
      for (int32_t b = 0; b < 4; ++b) {
        const int32_t at = w * 4 + b;
        word = word << 8 | (at < page.stride ? uint8_t(~row[at]) : 0);
      }
      data[size_t(y) * size_t(wpl) + size_t(w)] = word;
    }
  }
  return pix;
}

void LeptonicaQuarter(benchmark::State& state, int direction, bool inverted) {
  SetAllocatorMode(state);
  PIX* pix = LeptonicaPix(Page(inverted));
  for (auto _ : state) {
    PIX* turned = pixRotate90(pix, direction);
    benchmark::DoNotOptimize(turned);
    pixDestroy(&turned);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(1056000));
  pixDestroy(&pix);
}

void BM_LeptonicaRotate90Ccw(benchmark::State& state) { LeptonicaQuarter(state, -1, false); }
void BM_LeptonicaRotate90Cw(benchmark::State& state) { LeptonicaQuarter(state, 1, false); }
void BM_LeptonicaRotate90Ccw_Inverted(benchmark::State& state) { LeptonicaQuarter(state, -1, true); }
void BM_LeptonicaRotate90Cw_Inverted(benchmark::State& state) { LeptonicaQuarter(state, 1, true); }

void LeptonicaHalf(benchmark::State& state, bool inverted) {
  SetAllocatorMode(state);
  PIX* pix = LeptonicaPix(Page(inverted));
  for (auto _ : state) {
    PIX* turned = pixRotate180(nullptr, pix);
    benchmark::DoNotOptimize(turned);
    pixDestroy(&turned);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(1056000));
  pixDestroy(&pix);
}

void BM_LeptonicaRotate180(benchmark::State& state) { LeptonicaHalf(state, false); }
void BM_LeptonicaRotate180_Inverted(benchmark::State& state) { LeptonicaHalf(state, true); }

// netpbm's pamflip as the user runs it: a process reading a PBM file and
// writing one (page cache, not disk).
std::string PbmOfPage(bool inverted) {
  const MonoPage page = Page(inverted);
  const std::string path = bench::ScratchFolder("rotation") + (inverted ? "inverted.pbm" : "page.pbm");
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fprintf(file, "P4\n%d %d\n", page.width, page.height);
  const int32_t rowBytes = (page.width + 7) / 8;
  std::string row(size_t(rowBytes), '\0');
  for (int32_t y = 0; y < page.height; ++y) {
    for (int32_t i = 0; i < rowBytes; ++i) row[size_t(i)] = char(~page.bits[size_t(y) * size_t(page.stride) + size_t(i)]);
    std::fwrite(row.data(), 1, row.size(), file);
  }
  std::fclose(file);
  return path;
}

void Pamflip(benchmark::State& state, const char* option, bool inverted) {
  const std::string path = PbmOfPage(inverted);
  const std::string command = std::string("pamflip ") + option + " '" + path + "' > '" + path + ".out'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("pamflip failed (is netpbm installed?)");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(1056000));
}

void BM_Pamflip_r90(benchmark::State& state) { Pamflip(state, "-r90", false); }
void BM_Pamflip_r270(benchmark::State& state) { Pamflip(state, "-r270", false); }
void BM_Pamflip_r180(benchmark::State& state) { Pamflip(state, "-r180", false); }
void BM_Pamflip_r90_Inverted(benchmark::State& state) { Pamflip(state, "-r90", true); }

BENCHMARK(BM_QuarterTurnLeft)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_QuarterTurnRight)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_QuarterTurnLeft_Inverted)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_QuarterTurnRight_Inverted)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_HalfTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HalfTurn_Inverted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExtractBands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandKernel_Portable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandKernel_Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandKernel_Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeptonicaRotate90Ccw)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_LeptonicaRotate90Cw)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_LeptonicaRotate90Ccw_Inverted)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_LeptonicaRotate90Cw_Inverted)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_LeptonicaRotate180)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_LeptonicaRotate180_Inverted)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_Pamflip_r90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pamflip_r270)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pamflip_r180)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pamflip_r90_Inverted)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessaly
BENCHMARK_MAIN();
