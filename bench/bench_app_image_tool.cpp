// The select image tool in the running program, in process and headless: a
// 1000 x 1000 area of the 300 dpi letter-size sample form lifted off the
// page (copy into a monochrome bitmap, the page made paper under it, the
// display bitmap made at the selection's client size) and laid down again
// with AND, as a release after enclosing and a click outside do it. The
// page is at 50 % (the selection 500 x 500 client pixels) and at actual
// size (1000 x 1000, the display bitmap a plain copy). The page's bits are
// checked to be back as they were after every pair.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "bench/app_bench_support.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/base/window_styles.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/process_reset.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/select_image_tool.h"
#include "view/view_state.h"

namespace {

using namespace tessaly;

std::vector<uint8_t> PageBytes() {
  const FormDocument& doc = Doc();
  const uint8_t* bits = static_cast<const uint8_t*>(GlobalLock(doc.pageImage));
  std::vector<uint8_t> bytes(bits, bits + size_t(doc.imageInfo.stride) * size_t(doc.imageInfo.height));
  GlobalUnlock(doc.pageImage);
  return bytes;
}

void Delete(HBITMAP bitmap) {
  if (!IsNull(bitmap)) DeleteObject(bitmap);
}

// The page area [700, 1700) x [900, 1900): boxes, lines and lettering.
void LiftAndMerge(benchmark::State& state, uint16_t scaleCommand) {
  for (int i = 0; i < 8; ++i) QueueMessageBoxAnswer(IDCANCEL);
  if (!StartApplication(bench::Scratch().form, SW_SHOWNORMAL) || !Doc().documentOpen) {
    state.SkipWithError("start-up failed");
    return;
  }
  SendMessage(App().mainWindow, WM_COMMAND, scaleCommand, 0);
  SendMessage(App().mainWindow, WM_COMMAND, IDM_TOOL_SELECT_IMAGE, 0);
  bench::RunProgramQueue();
  const RECT page{700, 900, 1700, 1900};
  // The view's origin put on the area's corner, so that all of it shows.
  View().scrollX = page.left;
  View().scrollY = page.top;
  const RECT client = PageRectToClient(page);
  const std::vector<uint8_t> before = PageBytes();
  for (auto _ : state) {
    const HBITMAP floating = LiftSelection(client, true);
    const HBITMAP shown = ScaleBitmap(floating, client.right - client.left, client.bottom - client.top);
    MergeFloating(client, floating);
    state.PauseTiming();
    Delete(floating);
    Delete(shown);
    if (IsNull(floating) || IsNull(shown) || PageBytes() != before) state.SkipWithError("the page did not come back");
    state.ResumeTiming();
  }
  state.counters["client_width"] = client.right - client.left;
  state.counters["page_width"] = page.right - page.left;
  DestroyWindow(App().mainWindow);
  bench::ResetProgram();
}

void BM_LiftAndMerge1000_At50(benchmark::State& state) { LiftAndMerge(state, IDM_SCALE_50); }
void BM_LiftAndMerge1000_ActualSize(benchmark::State& state) { LiftAndMerge(state, IDM_ACTUAL_SIZE); }
BENCHMARK(BM_LiftAndMerge1000_At50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiftAndMerge1000_ActualSize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tessaly::bench::RunAppBenchmarks(argc, argv, "/tmp/tessaly-bench-image-XXXXXX");
}
