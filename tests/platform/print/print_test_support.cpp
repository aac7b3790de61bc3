/*
 * Gives a print test a temporary folder and profile of its own, and the helpers that inspect what
 * a job left behind. SetUp points TESSALY_WIN_INI and the CUPS server into that folder before it
 * installs the devices; TearDown puts the variable back and removes the folder. A test turns its
 * settings into a device record with Record, prints, then reads pages through ReadPbm, tool
 * results through RunTool or ToolOutput, and profile entries through ProfileKeys and ProfileValue.
 */
#include "tests/platform/print/print_test_support.h"

#include <cups/cups.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/base/profile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/print/driver_modules.h"
#include "platform/print/print_devices.h"
#include "tests/platform/support/print_answers.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

void PrintTest::SetUp() {
  EnsureQtApp();
  ResetGdiState();
  ResetPrintDevices();
  ResetDeviceModeAnswers();
  const char* root = std::getenv("TESSALY_TEST_TMP");
  std::string base = root && *root ? root : "/tmp";
  std::filesystem::create_directories(base);
  // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
  // folder name afterwards.
  std::string pattern = base + "/print-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  // The trailing slash lets Path() build a file name by plain concatenation.
  folder_ = pattern + "/";
  // The value is copied before setenv replaces it; hadIni_ tells a variable that was unset from
  // one that was set but empty.
  if (const char* ini = std::getenv("TESSALY_WIN_INI")) {
    hadIni_ = true;
    savedIni_ = ini;
  }
  setenv("TESSALY_WIN_INI", (folder_ + "win.ini").c_str(), 1);
  ResetProfile();
  // No scheduler unless a test starts its own: a socket that is not there.
  cupsSetServer((folder_ + "no-cups.sock").c_str());
  InstallPrintDevices();
  ForgetSystemPrinters();
}

void PrintTest::TearDown() {
  ResetPrintDevices();
  ResetDeviceModeAnswers();
  ResetGdiState();
  if (hadIni_) setenv("TESSALY_WIN_INI", savedIni_.c_str(), 1);
  else unsetenv("TESSALY_WIN_INI");
  ResetProfile();
  cupsSetServer(nullptr);
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  // TESSALY_KEEP_PRINT_FILES keeps the folder whatever its value, even an empty one.
  std::error_code ignored;
  if (!std::getenv("TESSALY_KEEP_PRINT_FILES")) std::filesystem::remove_all(folder_, ignored);
}

std::vector<uint8_t> PrintTest::Record(const char* device, const DeviceMode& mode) {
  std::vector<uint8_t> record(kDeviceModeSize);
  DeviceMode m = mode;
  m.deviceName = device;
  EXPECT_TRUE(WriteDeviceMode(m, record));
  return record;
}

Bitmap1 ReadPbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Bitmap1 b;
  auto skipComments = [&in] {
    in >> std::ws;
    while (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      in >> std::ws;
    }
  };
  in >> magic;
  skipComments();
  in >> b.width;
  skipComments();
  in >> b.height;
  // A number that cannot be read leaves 0, so a truncated header is caught here too.
  if (magic != "P4" || b.width <= 0 || b.height <= 0) return {};
  // Exactly one whitespace byte ends the header. Skipping with std::ws could swallow pixel bytes
  // that look like blanks.
  in.get();
  // Rows are padded to whole bytes: 2550 pixels take 319.
  const int rowBytes = (b.width + 7) / 8;
  std::vector<char> bytes(static_cast<size_t>(rowBytes) * b.height);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  b.black.resize(static_cast<size_t>(b.width) * b.height);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const auto byte = static_cast<uint8_t>(bytes[static_cast<size_t>(y) * rowBytes + x / 8]);
      // The leftmost pixel is the high bit: x = 10 is byte 1, shifted by 5.
      b.black[static_cast<size_t>(y) * b.width + x] = (byte >> (7 - x % 8)) & 1;
    }
  }
  return b;
}

int RunTool(const std::string& command) {
  const int status = std::system(command.c_str());
  // system() gives a wait status, not an exit code; a shell ended by a signal yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tessaly::test

namespace tessaly::test {

std::string ToolOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

std::vector<std::string> ProfileKeys(const char* section) {
  std::vector<char> buffer(4096);
  GetProfileString(section, nullptr, "", buffer.data(), static_cast<int>(buffer.size()));
  std::vector<std::string> keys;
  // The keys lie one after another, each ended by a zero, and an empty string ends the list. The
  // buffer starts zeroed, so an untouched one gives no keys.
  for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1) keys.emplace_back(p);
  return keys;
}

std::string ProfileValue(const char* section, const char* key) {
  char buffer[512];
  GetProfileString(section, key, "", buffer, sizeof buffer);
  return buffer;
}

}  // namespace tessaly::test
