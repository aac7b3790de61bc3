// Shared set-up of the benchmarks that run the whole program in process and
// headless (bench_app_*): a scratch folder with a copy of the sample form, a
// WIN.INI and a 1280 x 1024 offscreen screen, the main that starts the
// window system once and removes the folder at the end, and what a step is
// timed with (the program's own loop, the clock, the percentiles).
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "platform/base/profile.h"
#include "platform/base/window_messages.h"
#include "platform/menu/accelerator.h"
#include "platform/window/application.h"
#include "platform/window/message_queue.h"
#include "tests/platform/support/process_reset.h"

namespace tessaly::bench {

struct AppScratch {
  std::string folder;  // settings, the screen description and the form
  std::string form;    // the sample form's copy
};

inline AppScratch& Scratch() {
  static AppScratch scratch;
  return scratch;
}

// `pattern` is a mkdtemp pattern. WIN.INI is $folder/win.ini; Qt's offscreen
// platform gets the 1280 x 1024 screen unless QT_QPA_PLATFORM is set.
inline bool PrepareScratch(const char* pattern) {
  std::string folder = pattern;
  if (!mkdtemp(folder.data())) return false;
  AppScratch& scratch = Scratch();
  scratch.folder = folder;
  const std::string source = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.";
  std::error_code error;
  std::filesystem::copy_file(source + "TSM", folder + "/sample.TSM", error);
  if (error) return false;
  std::filesystem::copy_file(source + "FIM", folder + "/sample.FIM", error);
  if (error) return false;
  scratch.form = folder + "/sample.TSM";
  std::ofstream(folder + "/screen.json")
      << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
      << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("TESSALY_WIN_INI", (folder + "/win.ini").c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + folder + "/screen.json").c_str(), 1);
  return true;
}

using Clock = std::chrono::steady_clock;

inline double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The program's own loop, until nothing is waiting (the paints come last).
inline void RunProgramQueue() {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (TranslateAccelerator(App().mainWindow, Shell().accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Every subsystem's state back to a fresh process's (the resets the shell
// tests use), and the settings file rewritten, since closing writes to it.
inline void ResetProgram() {
  ResetProcessState();
  std::ofstream(Scratch().folder + "/win.ini") << "[Tessaly]\nShowLogo=0\nToolBox=1\nRuler=1\n";
  ResetProfile();
}

// `<prefix>_median_us`, `<prefix>_p99_us` and `<prefix>_max_us` of the step
// times `us` (sorted in place).
inline void ReportPercentiles(benchmark::State& state, std::vector<double>& us, const char* prefix) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters[std::string(prefix) + "_median_us"] = us[us.size() / 2];
  state.counters[std::string(prefix) + "_p99_us"] = us[us.size() * 99 / 100];
  state.counters[std::string(prefix) + "_max_us"] = us.back();
}

// The benchmark program's main: the scratch folder, the window system (the
// application object keeps argc and argv: the program name alone), the
// program's state reset, the benchmarks, the clean-up.
inline int RunAppBenchmarks(int argc, char** argv, const char* pattern) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!PrepareScratch(pattern)) return 1;
  static int qtArgc = 1;
  static char name[] = "tessaly";
  static char* qtArgv[] = {name, nullptr};
  if (!StartWindowSystem(qtArgc, qtArgv)) return 1;
  ResetProgram();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(Scratch().folder, error);
  return 0;
}

}  // namespace tessaly::bench
