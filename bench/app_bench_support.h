// Shared set-up of the benchmarks that run the whole program in process and
// headless (bench_app_*): a scratch folder with a copy of the sample form, a
// WIN.INI and a 1280 x 1024 offscreen screen, and the main that starts the
// window system once and removes the folder at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/application.h"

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

// The benchmark program's main: the scratch folder, the window system (the
// application object keeps argc and argv: the program name alone), the
// program's state reset by `resetEverything`, the benchmarks, the clean-up.
inline int RunAppBenchmarks(int argc, char** argv, const char* pattern, void (*resetEverything)()) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!PrepareScratch(pattern)) return 1;
  static int qtArgc = 1;
  static char name[] = "tessaly";
  static char* qtArgv[] = {name, nullptr};
  if (!StartWindowSystem(qtArgc, qtArgv)) return 1;
  resetEverything();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(Scratch().folder, error);
  return 0;
}

}  // namespace tessaly::bench
