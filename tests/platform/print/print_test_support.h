// A clean print layer for each test: its own WIN.INI and scratch folder, no
// CUPS scheduler (unless the test starts one), the devices installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/print/device_mode.h"

namespace tessaly::test {

class PrintTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The record of `mode` for `device`.
  std::vector<uint8_t> Record(const char* device, const DeviceMode& mode);
  // A file in this test's scratch folder.
  std::string Path(const std::string& name) const { return folder_ + name; }

  std::string folder_;
  std::string savedIni_;
  bool hadIni_ = false;
};

// A PBM (P4) file's pixels: rows of `width` booleans, true = black.
struct Bitmap1 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> black;  // width * height, 1 = black
  bool at(int x, int y) const { return black[static_cast<size_t>(y) * width + x] != 0; }
};
// Reads P4 (raw) PBM; empty on a malformed file.
Bitmap1 ReadPbm(const std::string& path);
// Runs a shell command line (test tools only); its exit status, or its
// standard output.
int RunTool(const std::string& command);
std::string ToolOutput(const std::string& command);
// GetProfileString's key list of a section, and one value.
std::vector<std::string> ProfileKeys(const char* section);
std::string ProfileValue(const char* section, const char* key);

}  // namespace tessaly::test
