// Editing fields in the running program, in process and headless, on the
// 300 dpi letter-size sample form at fit width on a 1280 x 1024 screen:
// - one step of dragging a selection of 50 fields with the select field
//   tool (the 50 frames erased, the fields moved with their guide snapping
//   and off-page test, the frames drawn again), beside a repaint of the
//   whole view, which is what the step avoids;
// - Select All of 262 fields (the table's limit) followed by an alignment
//   (the snapshot, the moves, the repaint of what moved, the posted
//   re-sort).
// Each step is timed on its own, from posting its messages until the
// program's queue is empty again; the counters give median and 99th
// percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "bench/app_bench_support.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/base/window_messages.h"
#include "platform/base/window_styles.h"
#include "platform/menu/accelerator.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/process_reset.h"
#include "tools/field_selection.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/selection_frames.h"
#include "tools/select_tool_state.h"
#include "view/view_state.h"

namespace {

using namespace tessaly;
using bench::Clock;
using bench::MicrosecondsSince;
using bench::ReportPercentiles;

// Fields of a line of text each, four to a row, from page row `top` down.
void AddFields(int count, int16_t top) {
  for (int i = 0; i < count; ++i) {
    FieldRecord record;
    InitNewFieldTemplate(record);
    const std::string text = "Entry number " + std::to_string(i);
    const int16_t left = int16_t(150 + (i % 4) * 600), row = int16_t(top + (i / 4) * 24);
    record.rect = RECT{left, row, int16_t(left + 500), int16_t(row + 20)};
    record.textLength = int16_t(text.size());
    record.dataHandle = GlobalAlloc(GHND, 255);
    std::memcpy(GlobalLock(record.dataHandle), text.data(), text.size());
    GlobalUnlock(record.dataHandle);
    if (AddField(record) < 0) GlobalFree(record.dataHandle);
  }
  bench::RunProgramQueue();
}

class RunningProgram {
public:
  explicit RunningProgram(benchmark::State& state) {
    for (int i = 0; i < 8; ++i) QueueMessageBoxAnswer(IDCANCEL);
    ok_ = StartApplication(bench::Scratch().form, SW_SHOWNORMAL) && Doc().documentOpen;
    if (!ok_) state.SkipWithError("start-up failed");
  }
  ~RunningProgram() {
    DestroyWindow(App().mainWindow);
    bench::ResetProgram();
  }
  bool ok() const { return ok_; }

private:
  bool ok_ = false;
};

void Command(uint16_t command) {
  PostMessage(App().mainWindow, WM_COMMAND, command, 0);
  bench::RunProgramQueue();
}

LPARAM ClientParam(POINT client) { return MAKELPARAM(uint16_t(client.x), uint16_t(client.y)); }

// 50 fields selected by a rectangle and held by the mouse; each step moves
// them one client pixel (alternately right and back).
void MoveFiftySelectedFieldsOneStep(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  const int16_t top = 1000;  // in the view at fit width, below the sample's own fields
  AddFields(50, top);
  Command(IDM_TOOL_SELECT_FIELD);
  if (SelectFieldsInRect(RECT{0, top, 2550, int16_t(top + 13 * 24)}) != 50) {
    state.SkipWithError("the rectangle did not select the 50 fields");
    return;
  }
  DrawSelectionFramesOnView();
  const HWND view = Shell().formView;
  RECT first{};
  GetFieldAttr(SelectionAt(0), FieldAttr::Rect, &first);
  const RECT client = PageRectToClient(first);
  const POINT grab{int16_t(client.left + 5), int16_t(client.top + 3)};
  PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, ClientParam(grab));
  bench::RunProgramQueue();
  std::vector<double> us;
  int n = 0;
  for (auto _ : state) {
    const POINT to{int16_t(grab.x + (++n % 2)), grab.y};
    const Clock::time_point start = Clock::now();
    PostMessage(view, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(to));
    bench::RunProgramQueue();
    const double took = MicrosecondsSince(start);
    state.SetIterationTime(took / 1e6);
    us.push_back(took);
  }
  // One more step: the fields must stand one client pixel to the right.
  PostMessage(view, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(POINT{int16_t(grab.x + 1), grab.y}));
  bench::RunProgramQueue();
  RECT moved{};
  GetFieldAttr(SelectionAt(0), FieldAttr::Rect, &moved);
  if (SelectTool().selectState != kSelectMoving || PageRectToClient(moved).left != client.left + 1)
    state.SkipWithError("the fields did not follow the mouse");
  RECT shown{};
  GetClientRect(view, &shown);
  const RECT last = PageRectToClient(moved);
  state.counters["frames_in_view"] = last.bottom <= shown.bottom && SelectionClientBounds().bottom <= shown.bottom;
  PostMessage(view, WM_LBUTTONUP, 0, ClientParam(grab));
  bench::RunProgramQueue();
  state.counters["fields"] = SelectionCount();
  state.counters["zoom_scale"] = View().zoomScale;
  ReportPercentiles(state, us, "step");
}

// The reference: the whole view repainted once (page, 50 fields' texts).
void RepaintTheWholeView(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  AddFields(50, 1000);
  const HWND view = Shell().formView;
  std::vector<double> us;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    InvalidateRect(view, nullptr, false);
    UpdateWindow(view);
    const double took = MicrosecondsSince(start);
    state.SetIterationTime(took / 1e6);
    us.push_back(took);
  }
  ReportPercentiles(state, us, "repaint");
}

// Select All of every field the table can hold, then Left and Right in
// turn, so every round moves fields.
void SelectAllAndAlign262Fields(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  AddFields(kMaxFieldSlots - Doc().slotCount, 400);
  if (Doc().liveCount != kMaxFieldSlots) {
    state.SkipWithError("the table did not fill");
    return;
  }
  std::vector<double> us;
  int n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Command(IDM_SELECT_ALL);
    Command(++n % 2 ? IDM_ALIGN_LEFT : IDM_ALIGN_RIGHT);
    const double took = MicrosecondsSince(start);
    state.SetIterationTime(took / 1e6);
    us.push_back(took);
  }
  state.counters["fields"] = Doc().liveCount;
  ReportPercentiles(state, us, "select_all_align");
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK(MoveFiftySelectedFieldsOneStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(RepaintTheWholeView)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(SelectAllAndAlign262Fields)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300)
    ->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return tessaly::bench::RunAppBenchmarks(argc, argv, "/tmp/tessaly-bench-editing-XXXXXX");
}
