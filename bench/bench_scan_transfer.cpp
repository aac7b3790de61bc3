// Scanning a 300 dpi letter page (2550 x 3300) in line art from SANE's test
// backend. BM_TransferAfterRead: what the program does once the device has
// been read (sane_read on the reader thread, not timed): the strips from
// the source's buffer, the copy and inversion into the page, ending the
// transfer, closing the device and installing the page; the counter
// install_us is the install alone, closing_us the source manager's calls
// that disable and close the device and end the SANE session, and
// overhead_us the rest (strips, copy, inversion, the transfer's triplets).
// BM_ProgramScan: the whole scan, reading
// included. BM_ScanimageToFile: scanimage writing the same page to a PBM
// file (a process each time), the peer.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/library_modules.h"
#include "platform/base/show_message.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "scan/process_source_event.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"
#include "tests/support/sane_test_config.h"

namespace tessaly {
namespace {

using Clock = std::chrono::steady_clock;

const std::pair<const char*, const char*> kLetterLineArt[] = {
    {"mode", "Gray"}, {"depth", "1"}, {"resolution", "300"}, {"br-x", "215.95"}, {"br-y", "279.45"},
    {"test-picture", "Grid"}};

double installSeconds = 0;
double closingSeconds = 0;

// The real manager, with the time of the closing calls added up.
TW_UINT16 TimedEntry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg,
                     TW_MEMREF data) {
  const bool closing = msg == MSG_DISABLEDS || msg == MSG_CLOSEDS || msg == MSG_CLOSEDSM;
  const auto start = Clock::now();
  const TW_UINT16 result = DSM_Entry(origin, dest, group, dat, msg, data);
  if (closing) closingSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

void Prepare() {
  test::UseSaneTestBackend();
  SetMessageSink([](const MessageRequest&) { return IDOK; });
  RegisterModule(kSourceManagerModule, {{kSourceManagerEntry, reinterpret_cast<FARPROC>(&TimedEntry)}});
  SetTwainIdentity(ProgramTwainIdentity(), HWND{});
  ScanShell().installPage = [](HGLOBAL page, int16_t width, int16_t height, int16_t stride) {
    const auto start = Clock::now();
    FormDocument& doc = Doc();
    if (doc.pageImage) GlobalFree(doc.pageImage);
    doc.pageImage = page;
    doc.imageInfo = ImageInfo{kImageTiff, stride, width, height, 1, 1, 0, 0};
    doc.imageChanged = true;
    installSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  };
}

// Opens and enables the source and waits until its reader has the page.
bool ScanReady() {
  Twain().sourceIdentity = TW_IDENTITY{};
  if (!OpenSourceManager() || !OpenSource()) return false;
  for (const auto& [name, value] : kLetterLineArt)
    if (SetSourceOption(Twain().sourceIdentity.Id, name, value).status != OptionStatus::kOk) return false;
  if (!RequestMemoryTransfer() || !EnableSource(false)) return false;
  return WaitForSourceEvent(30000);
}

bool Transfer() {
  MSG message{};
  message.message = kSourceEventMessage;
  ProcessSourceEvent(&message);
  return Twain().lastSourceMessage == MSG_XFERREADY && !Twain().sourceOpen && Doc().pageImage != 0 &&
         Doc().imageInfo.width == 2550 && Doc().imageInfo.height == 3300;
}

void BM_TransferAfterRead(benchmark::State& state) {
  Prepare();
  double install = 0, closing = 0, total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!ScanReady()) state.SkipWithError("the test backend did not scan");
    closingSeconds = 0;
    state.ResumeTiming();
    const auto start = Clock::now();
    if (!Transfer()) state.SkipWithError("no page");
    total += std::chrono::duration<double>(Clock::now() - start).count();
    install += installSeconds;
    closing += closingSeconds;
  }
  const double n = double(state.iterations());
  state.counters["install_us"] = benchmark::Counter(install * 1e6 / n);
  state.counters["closing_us"] = benchmark::Counter(closing * 1e6 / n);
  state.counters["overhead_us"] = benchmark::Counter((total - install - closing) * 1e6 / n);
  state.SetBytesProcessed(int64_t(state.iterations()) * 319 * 3300);
}
BENCHMARK(BM_TransferAfterRead)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_ProgramScan(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    if (!ScanReady() || !Transfer()) state.SkipWithError("no page");
  }
}
BENCHMARK(BM_ProgramScan)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ScanimageToFile(benchmark::State& state) {
  const std::string folder = test::UseSaneTestBackend();
  std::string command = "scanimage -d test:0 --format=pnm --mode Gray --depth 1 --resolution 300 -x 215.95 "
                        "-y 279.45 --test-picture Grid -o '" + folder + "/letter.pbm' 2>/dev/null";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("scanimage failed");
  }
}
BENCHMARK(BM_ScanimageToFile)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
