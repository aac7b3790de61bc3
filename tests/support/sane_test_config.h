// SANE's own "test" backend for tests, through a private configuration
// folder: SANE_CONFIG_DIR names a folder of this process whose dll.conf holds
// "test" only (so no real scanner is probed), with a test.conf the test
// writes. One folder per process: the library keeps the folder it found
// first, so later tests of the same process change test.conf only.
#pragma once

#include <dlfcn.h>
#include <sane/sane.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessaly::test {

// SANE's test backend stops a reader thread that is still at work
// asynchronously (pthread_cancel with asynchronous cancellation), wherever it
// is. Under the address sanitizer, whose runtime takes its own locks in
// nearly every step a thread makes, such a stop can leave one of them taken
// and hang the process; the scans that make the backend stop a reader at
// work (a read that fails at once) are left to the plain build there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBackendStopMayHang = true;
#else
inline constexpr bool kBackendStopMayHang = false;
#endif

// What most tests want: two devices, a scan area that holds a letter page
// (geometry without quantisation, so 215.95 mm at 300 dpi is 2,550 pixels),
// and 75 dpi to start with (without a resolution line the backend starts at
// a fraction of a dot per inch).
inline const char* const kLetterTestConf =
    "number_of_devices 2\n"
    "resolution 75.0\n"
    "geometry_max 300.0\n"
    "geometry_quant 0.0\n";

// Makes (once) the process's folder, writes `testConf` as its test.conf
// and points SANE_CONFIG_DIR at it. Returns the folder.
inline std::string UseSaneTestBackend(const std::string& testConf = kLetterTestConf);

// No scanner at all: the folder's dll.conf names no backend. (The test
// backend itself cannot be asked for none: it crashes listing zero devices.)
inline void UseNoSaneDevice() {
  const std::string folder = UseSaneTestBackend();
  std::ofstream(folder + "/dll.conf", std::ios::trunc) << "";
}

// The folder, removed when the process ends.
struct SaneTestFolder {
  std::string dir;
  SaneTestFolder() {
    const char* base = std::getenv("TESSALY_TEST_TMP");
    const std::string root = base && *base ? base : "/tmp";
    dir = root + "/sane-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  ~SaneTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// Keeps the test backend loaded for the whole process. The library unloads
// its backends when a session ends; pinned, the backend's own frames still
// have a name when the leak checker reports what it keeps (it holds on to a
// buffer of a scan cut short), so the suppression in leak_suppressions.cpp finds
// them.
inline void PinSaneTestBackend() {
  static const bool pinned = [] {
    Dl_info library{};
    if (!dladdr(reinterpret_cast<void*>(&sane_init), &library) || !library.dli_fname) return false;
    const std::string folder = std::filesystem::path(library.dli_fname).parent_path().string();
    return dlopen((folder + "/sane/libsane-test.so.1").c_str(), RTLD_NOW) != nullptr;
  }();
  (void)pinned;
}

inline std::string UseSaneTestBackend(const std::string& testConf) {
  static const SaneTestFolder folder;
  PinSaneTestBackend();
  std::ofstream(folder.dir + "/dll.conf", std::ios::trunc) << "test\n";
  std::ofstream(folder.dir + "/test.conf", std::ios::trunc) << testConf;
  ::setenv("SANE_CONFIG_DIR", folder.dir.c_str(), 1);
  return folder.dir;
}

}  // namespace tessaly::test
