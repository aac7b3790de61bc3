// Writing a letter-size page at 300 dpi (2550 x 3300, the sample form) as
// the PCX image file, to a file on disk. Counters: bytes and allocations
// beyond the page image per write, and the file size. (That netpbm decodes
// the output to the same pixels is checked by the test suite.)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "bench/bench_allocation_counter.h"
#include "bench/scratch_folder.h"
#include "document/form_document.h"
#include "document/pcx_writer.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"
#include "resources/samples/mono_page.h"

namespace tessaly {
namespace {

void InstallSampleForm() {
  MonoPage page = MakeSampleForm(300);
  FormDocument& doc = Doc();
  doc.imageInfo = ImageInfo{kImagePcx, int16_t(page.stride), int16_t(page.width), int16_t(page.height), 1, 1, 0, 0};
  doc.pageImage = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
  std::copy(page.bits.begin(), page.bits.end(), LockAs<uint8_t>(doc.pageImage));
  GlobalUnlock(doc.pageImage);
}

// `fresh`: the file is removed before each write (a first save); otherwise
// each write replaces the last one by truncation, which makes ext4 start
// writing the old blocks back at close (its replace-by-truncate rule).
void WritePage(benchmark::State& state, bool fresh) {
  InstallSampleForm();
  SetMessageSink([](const MessageRequest&) { return IDOK; });
  const std::string folder = bench::ScratchFolder("pcx-writer");
  if (folder.empty()) return state.SkipWithError("no scratch folder");
  const std::string path = folder + "page.fim";
  RemoveFile(path);  // every run starts with a first save
  size_t bytes = 0, count = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      RemoveFile(path);
      state.ResumeTiming();
    }
    size_t before = bench::allocatedBytes, beforeCount = bench::allocationCount;
    if (!WritePageImageFile(path)) state.SkipWithError("write failed");
    bytes = bench::allocatedBytes - before;
    count = bench::allocationCount - beforeCount;
  }
  File written;
  written.openForRead(path);
  state.counters["file_bytes"] = double(written.size());
  state.counters["allocated_bytes"] = double(bytes);
  state.counters["allocations"] = double(count);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(GlobalSize(Doc().pageImage)));
  GlobalFree(Doc().pageImage);
  Doc().pageImage = 0;
}

void BM_WritePageImageFile_New(benchmark::State& state) { WritePage(state, true); }
void BM_WritePageImageFile_Replace(benchmark::State& state) { WritePage(state, false); }
BENCHMARK(BM_WritePageImageFile_New)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WritePageImageFile_Replace)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EncodePcxRows(benchmark::State& state) {
  MonoPage page = MakeSampleForm(300);
  std::vector<uint8_t> out(2 * size_t(page.stride));
  for (auto _ : state) {
    size_t total = 0;
    for (int32_t y = 0; y < page.height; ++y)
      total += EncodePcxRow(page.bits.data() + size_t(y) * page.stride, page.stride, out.data());
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bits.size()));
}
BENCHMARK(BM_EncodePcxRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
