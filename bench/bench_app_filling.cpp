// Filling a form in the running program, in process and headless: one
// keystroke into a field (the key through the edit control, the commit that
// writes and re-fits the field, the repaint of its area) and one click that
// detects a printed box and places the insertion bar (with whatever it
// repaints), on the 300 dpi letter-size sample form holding 100 fields.
//
// Each keystroke and each click is timed on its own, from posting its
// messages until the queue is empty again (the form view's WM_PAINT comes
// last, when nothing else waits), so the counters give the median and the
// 99th percentile. The program runs as on a 1280 x 1024 screen (Qt's
// offscreen platform) at fit width, with a scratch WIN.INI.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/app_bench_support.h"
#include "app/app_globals.h"
#include "tests/platform/support/process_reset.h"
#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/base/virtual_keys.h"
#include "platform/base/window_styles.h"
#include "platform/menu/accelerator.h"
#include "tests/platform/support/message_box_answers.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/gui/editing_windows.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace {

using namespace tessaly;
using bench::Clock;
using bench::MicrosecondsSince;
using bench::ReportPercentiles;

constexpr int kFields = 100;

// 100 fields of a line of text each over the page, as a filled form has them.
void AddFields() {
  for (int i = 0; i < kFields; ++i) {
    FieldRecord record;
    InitNewFieldTemplate(record);
    const std::string text = "Entry number " + std::to_string(i);
    const int16_t left = int16_t(150 + (i % 4) * 600), top = int16_t(2000 + (i / 4) * 48);
    record.rect = RECT{left, top, int16_t(left + 500), int16_t(top + 40)};
    record.textLength = int16_t(text.size());
    record.dataHandle = GlobalAlloc(GHND, 255);
    std::memcpy(GlobalLock(record.dataHandle), text.data(), text.size());
    GlobalUnlock(record.dataHandle);
    AddField(record);
  }
  bench::RunProgramQueue();
}

class RunningProgram {
public:
  explicit RunningProgram(benchmark::State& state) {
    for (int i = 0; i < 8; ++i) QueueMessageBoxAnswer(IDCANCEL);
    ok_ = StartApplication(bench::Scratch().form, SW_SHOWNORMAL) && Doc().documentOpen;
    if (!ok_) {
      state.SkipWithError("start-up failed");
      return;
    }
    AddFields();
    UpdateWindow(Shell().formView);
  }
  ~RunningProgram() {
    DestroyWindow(App().mainWindow);
    bench::ResetProgram();
  }
  bool ok() const { return ok_; }

private:
  bool ok_ = false;
};

LPARAM ClientPointParam(POINT page) {
  RECT client{};
  GetClientRect(Shell().formView, &client);
  MapPageClient(&page, 1, kPageToClient, 1, SIZE{client.right, client.bottom});
  return MAKELPARAM(uint16_t(page.x), uint16_t(page.y));
}

void Click(LPARAM at) {
  const HWND view = Shell().formView;
  PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(view, WM_LBUTTONUP, 0, at);
  bench::RunProgramQueue();
}

void Key(WPARAM key) {
  PostMessage(EditWindows().editControl, WM_KEYDOWN, key, 1);
  PostMessage(EditWindows().editControl, WM_KEYUP, key, int32_t(0xC0000001u));
  bench::RunProgramQueue();
}

// Letters typed into a field in a box of the form; every 40 letters the
// field is emptied again (not timed), so it never reaches the length limit.
void KeystrokeIntoAField(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  Click(ClientPointParam(POINT{400, 700}));  // the NAME box of the sample form
  Key('A');
  const int16_t field = Editing().currentField;
  if (field < 0) {
    state.SkipWithError("the click placed no bar");
    return;
  }
  std::vector<double> us;
  int typed = 1;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Key(WPARAM('A' + typed % 26));
    const double took = MicrosecondsSince(start);
    state.SetIterationTime(took / 1e6);
    us.push_back(took);
    if (++typed % 40 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 39; ++i) Key(VK_BACK);
      state.ResumeTiming();
    }
  }
  int16_t length = 0;
  GetFieldAttr(Editing().currentField, FieldAttr::TextLength, &length);
  if (Editing().currentField != field || length <= 0) state.SkipWithError("the keystrokes did not reach the field");
  state.counters["fields"] = Doc().liveCount;
  state.counters["zoom_scale"] = View().zoomScale;
  ReportPercentiles(state, us, "keystroke");
}

// Clicks alternating between two boxes of the sample form; each detects the
// box and puts the bar on its text line.
void ClickDetectingABox(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  const LPARAM boxes[2] = {ClientPointParam(POINT{400, 700}), ClientPointParam(POINT{2000, 700})};
  std::vector<double> us;
  int n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Click(boxes[n++ % 2]);
    const double took = MicrosecondsSince(start);
    state.SetIterationTime(took / 1e6);
    us.push_back(took);
  }
  if (Editing().inputMark.bottom == -1 || Editing().currentField != -1) state.SkipWithError("no bar was placed");
  ReportPercentiles(state, us, "click");
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK(KeystrokeIntoAField)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(ClickDetectingABox)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return tessaly::bench::RunAppBenchmarks(argc, argv, "/tmp/tessaly-bench-filling-XXXXXX");
}
