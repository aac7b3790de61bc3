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
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/gui/process_reset.h"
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
#include "platform/msgbox/message_box_answers.h"
#include "platform/window/application.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/gui/editing_windows.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace {

using namespace tessaly;
using Clock = std::chrono::steady_clock;

constexpr int kFields = 100;

std::string g_scratch;
std::string g_form;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The program's own loop, until nothing is waiting (the paints come last).
void RunQueue() {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (TranslateAccelerator(App().mainWindow, Shell().accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void ResetEverything() {
  ResetProcessState();
  std::ofstream(g_scratch + "/win.ini") << "[Tessaly]\nShowLogo=0\nToolBox=1\nRuler=1\n";
  ResetProfile();
}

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
  RunQueue();
}

class RunningProgram {
public:
  explicit RunningProgram(benchmark::State& state) {
    for (int i = 0; i < 8; ++i) QueueMessageBoxAnswer(IDCANCEL);
    ok_ = StartApplication(g_form, SW_SHOWNORMAL) && Doc().documentOpen;
    if (!ok_) {
      state.SkipWithError("start-up failed");
      return;
    }
    AddFields();
    UpdateWindow(Shell().formView);
  }
  ~RunningProgram() {
    DestroyWindow(App().mainWindow);
    ResetEverything();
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
  RunQueue();
}

void Key(WPARAM key) {
  PostMessage(EditWindows().editControl, WM_KEYDOWN, key, 1);
  PostMessage(EditWindows().editControl, WM_KEYUP, key, int32_t(0xC0000001u));
  RunQueue();
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& us, const char* prefix) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters[std::string(prefix) + "_median_us"] = us[us.size() / 2];
  state.counters[std::string(prefix) + "_p99_us"] = us[us.size() * 99 / 100];
  state.counters[std::string(prefix) + "_max_us"] = us.back();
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

bool PrepareScratch() {
  char folder[] = "/tmp/tessaly-bench-filling-XXXXXX";
  if (!mkdtemp(folder)) return false;
  g_scratch = folder;
  const std::string source = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.";
  std::error_code error;
  std::filesystem::copy_file(source + "TSM", g_scratch + "/sample.TSM", error);
  if (error) return false;
  std::filesystem::copy_file(source + "FIM", g_scratch + "/sample.FIM", error);
  if (error) return false;
  g_form = g_scratch + "/sample.TSM";
  std::ofstream(g_scratch + "/screen.json")
      << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
      << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("TESSALY_WIN_INI", (g_scratch + "/win.ini").c_str(), 1);
  setenv("TMPDIR", g_scratch.c_str(), 1);  // the single-instance channel stays private
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + g_scratch + "/screen.json").c_str(), 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!PrepareScratch()) return 1;
  static int qtArgc = 1;
  static char name[] = "tessaly";
  static char* qtArgv[] = {name, nullptr};
  StartWindowSystem(qtArgc, qtArgv);
  ResetEverything();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(g_scratch, error);
  return 0;
}
