// The running program's view speed, in process and headless: start-up with
// the 2550 x 3300 sample form on the command line up to the first complete
// paint of the form view at fit width, a full repaint of the view at fit
// width, and a scale change (50 %, then fit width again) with its repaint.
//
// The program runs as it would on a 1280 x 1024 screen (Qt's offscreen
// platform with a screen of that size, unless QT_QPA_PLATFORM is set), with
// a scratch WIN.INI (logo off, toolbox and rulers on). Every start-up is
// followed by the main window's DestroyWindow and the resets of every
// subsystem's state, so the next one starts clean; Qt's font database is
// the one thing a process keeps, so the first start-up of a process is
// reported on its own (StartUpToFirstPaint/first_in_process).
//
// Every timing runs until the user would see the result: after the form
// view has painted into its window image, Qt's handling of the updates that
// paint posted (the image copied to the window's backing store and flushed
// to the screen) is timed too. Counters qt_view_paints: those copies of the
// form view per timed step (at least 1, or the step failed); qt_show_ms:
// the time of that Qt step, included in the step's time.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/app_bench_support.h"
#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "platform/base/long_operation.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/posted_commands.h"
#include "platform/base/profile.h"
#include "platform/base/resource_registry.h"
#include "platform/base/show_message.h"
#include "platform/base/window_styles.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/help/win_help.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/resource/icon.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/process_reset.h"
#include "tools/font_list.h"
#include "view/paint_state.h"
#include "view/view_scale.h"
#include "view/view_state.h"

namespace {

using namespace tessaly;
using bench::Clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// How long Qt may take to show a painted view before the step fails.
constexpr double kScreenWaitMs = 1000;

// Counts Qt's paint events of a widget: each is the copy of its window's
// image to the backing store.
class PaintCounter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) ++paints_;
    return false;
  }
  void watch(QWidget* widget) {
    if (widget_) widget_->removeEventFilter(this);
    widget_ = widget;
    if (widget_) widget_->installEventFilter(this);
  }
  long peek() const { return paints_; }
  long take() {
    long n = paints_;
    paints_ = 0;
    return n;
  }

private:
  QWidget* widget_ = nullptr;
  long paints_ = 0;
};

PaintCounter& ViewPaints() {
  static PaintCounter counter;
  return counter;
}

// What follows a paint in the running program before the user sees it: Qt
// handles the update requests the paint posted, copying the window image to
// the backing store and flushing that to the screen. Qt's own handling of a
// window just shown may make the view invalid again; the message loop would
// then paint it once more, and so does this, until Qt has shown a paint of
// the view with nothing left to paint.
double g_showMs = 0;  // time spent in ShowOnScreen since the last take

void ShowOnScreen(HWND view) {
  const Clock::time_point start = Clock::now();
  long copiesBefore = 0;  // Qt's copies of the view before its last paint
  while (MillisecondsSince(start) < kScreenWaitMs) {
    QCoreApplication::sendPostedEvents();
    if (GetUpdateRect(view, nullptr, false)) {
      copiesBefore = ViewPaints().peek();
      UpdateWindow(view);
      continue;
    }
    if (ViewPaints().peek() > copiesBefore) break;
    QCoreApplication::processEvents();
  }
  g_showMs += MillisecondsSince(start);
}

// The Qt step's share of a timed step, reported as qt_show_ms.
double TakeShowMs() {
  const double ms = g_showMs;
  g_showMs = 0;
  return ms;
}

// Answers queued for message boxes, so that one shown by mistake ends in
// an error instead of waiting for a click that never comes.
void GuardAgainstMessageBoxes() {
  for (int i = 0; i < 8; ++i) QueueMessageBoxAnswer(IDCANCEL);
}

// Start-up as the program's entry runs it, to where its message loop would
// begin, and then until the form view has painted and Qt has shown it. False (with the reason
// given to `state`) when it did not end with the form shown at fit width.
bool StartWithForm(benchmark::State& state) {
  GuardAgainstMessageBoxes();
  if (!StartApplication(bench::Scratch().form, SW_SHOWNORMAL)) {
    state.SkipWithError("start-up failed");
    return false;
  }
  const HWND view = Shell().formView;
  ViewPaints().watch(WidgetOf(view));
  UpdateWindow(view);
  ShowOnScreen(view);
  return true;
}

bool ShowsFormAtFitWidth(benchmark::State& state) {
  RECT pending;
  if (!MessageBoxes().calls.empty()) {
    state.SkipWithError(("a message box was shown: " + MessageBoxes().calls.front().text).c_str());
  } else if (!Doc().documentOpen || View().zoomIndex != kZoomFitWidth) {
    state.SkipWithError("the form is not open at fit width");
  } else if (GetUpdateRect(Shell().formView, &pending, false)) {
    state.SkipWithError("the form view has not painted");
  } else {
    return true;
  }
  return false;
}

void CloseProgram() {
  ViewPaints().watch(nullptr);
  DestroyWindow(App().mainWindow);
  bench::ResetProgram();
}

void ReportView(benchmark::State& state) {
  RECT client{};
  GetClientRect(Shell().formView, &client);
  state.counters["view_width"] = client.right;
  state.counters["view_height"] = client.bottom;
  state.counters["zoom_scale"] = View().zoomScale;
}

// Start-up to the first complete paint; the tear-down is not timed.
// The form view's copies to the screen since the last call; false (the
// step failed) when there was none.
bool ReachedScreen(benchmark::State& state, long& paints) {
  paints = ViewPaints().take();
  if (paints > 0) return true;
  state.SkipWithError("the form view's image never reached the screen");
  return false;
}

void StartUpToFirstPaint(benchmark::State& state) {
  double totalMs = 0, showMs = 0;
  long paints = 0;
  for (auto _ : state) {
    TakeShowMs();
    const Clock::time_point start = Clock::now();
    const bool started = StartWithForm(state);
    const double ms = MillisecondsSince(start);
    showMs += TakeShowMs();
    const bool shown = started && ShowsFormAtFitWidth(state) && ReachedScreen(state, paints);
    if (shown) ReportView(state);
    CloseProgram();
    if (!shown) break;
    state.SetIterationTime(ms / 1000);
    totalMs += ms;
  }
  state.counters["start_up_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["qt_show_ms"] = benchmark::Counter(showMs, benchmark::Counter::kAvgIterations);
  state.counters["qt_view_paints"] = double(paints);
}

// A started program for the benchmarks that measure a running one.
class RunningProgram {
public:
  explicit RunningProgram(benchmark::State& state) { ok_ = StartWithForm(state) && ShowsFormAtFitWidth(state); }
  ~RunningProgram() { CloseProgram(); }
  bool ok() const { return ok_; }

private:
  bool ok_ = false;
};

void FullRepaintAtFitWidth(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  const HWND view = Shell().formView;
  double totalMs = 0;
  long paints = 0;
  ViewPaints().take();
  TakeShowMs();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    InvalidateRect(view, nullptr, true);
    UpdateWindow(view);
    ShowOnScreen(view);
    const double ms = MillisecondsSince(start);
    state.SetIterationTime(ms / 1000);
    totalMs += ms;
    if (!ReachedScreen(state, paints)) break;
  }
  ShowsFormAtFitWidth(state);
  ReportView(state);
  state.counters["repaint_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["qt_show_ms"] = benchmark::Counter(TakeShowMs(), benchmark::Counter::kAvgIterations);
  state.counters["qt_view_paints"] = double(paints);
}

// 50 %, then fit width again, each as the menu sends it; each command
// repaints the view before it returns (the view is drawn twice). The two
// halves are reported on their own too.
void ScaleChangeAndBack(benchmark::State& state) {
  RunningProgram program(state);
  if (!program.ok()) return;
  const HWND main = App().mainWindow;
  const HWND view = Shell().formView;
  double totalMs = 0, halfMs = 0;
  long paints = 0;
  ViewPaints().take();
  TakeShowMs();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    SendMessage(main, WM_COMMAND, kCmdScale50, 0);
    UpdateWindow(view);
    ShowOnScreen(view);
    const double toHalf = MillisecondsSince(start);
    if (!ReachedScreen(state, paints)) break;
    SendMessage(main, WM_COMMAND, kCmdFitWidth, 0);
    UpdateWindow(view);
    ShowOnScreen(view);
    const double ms = MillisecondsSince(start);
    if (!ReachedScreen(state, paints)) break;
    state.SetIterationTime(ms / 1000);
    totalMs += ms;
    halfMs += toHalf;
    if (View().zoomIndex != kZoomFitWidth) {
      state.SkipWithError("the scale commands did not apply");
      break;
    }
  }
  ShowsFormAtFitWidth(state);
  ReportView(state);
  state.counters["scale_change_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["to_50_percent_ms"] = benchmark::Counter(halfMs, benchmark::Counter::kAvgIterations);
  state.counters["to_fit_width_ms"] = benchmark::Counter(totalMs - halfMs, benchmark::Counter::kAvgIterations);
  state.counters["qt_show_ms"] = benchmark::Counter(TakeShowMs(), benchmark::Counter::kAvgIterations);
  state.counters["qt_view_paints"] = double(paints);
}

// The first start-up of the process pays for Qt's font database; measured
// once per process (also under --benchmark_repetitions), before anything
// else has touched the fonts. Run the program again for another sample.
BENCHMARK(StartUpToFirstPaint)->Name("StartUpToFirstPaint/first_in_process")->Iterations(1)->Repetitions(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
// The repeated ones also give their fastest repetition: on a shared machine
// the least disturbed run.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(FullRepaintAtFitWidth)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(ScaleChangeAndBack)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return tessaly::bench::RunAppBenchmarks(argc, argv, "/tmp/tessaly-bench-app-XXXXXX");
}
