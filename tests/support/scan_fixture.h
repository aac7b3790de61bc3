// The program's scanning path headless, as the command line drives it: the
// real source manager (logged), SANE's test backend through a private
// configuration, the source enabled without its dialog, its events run by
// a plain loop, the pages it installs and the messages it shows kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/show_message.h"
#include "platform/scan/sane_device.h"

namespace tessaly::test {

struct InstalledPage {
  int16_t width = 0;
  int16_t height = 0;
  int16_t stride = 0;
  int16_t xDpi = 0;
  int16_t yDpi = 0;
  std::vector<uint8_t> bits;  // stride x height
};

class ScanFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Everything scanning back to the start (pages and messages forgotten),
  // for a test that scans more than once.
  void Restart();
  // Writes test.conf for the backend (kLetterTestConf unless given).
  void UseTestConf(const std::string& testConf);
  // Opens the manager and the source (`name` none: the default one), sets
  // the device options and enables it without its dialog. False (with the
  // reason in failure) when any step fails.
  bool Start(const std::optional<std::string>& name,
             const std::vector<std::pair<std::string, std::string>>& options = {});
  // Runs the source's events until an image came or the source closed.
  void RunEvents();

  std::vector<InstalledPage> pages;
  std::vector<MessageRequest> messages;
  std::string failure;
};

// The options that give a 300 dpi letter page (2,550 x 3,300) in line art.
std::vector<std::pair<std::string, std::string>> LetterLineArt(const std::string& picture = "Grid");

}  // namespace tessaly::test
