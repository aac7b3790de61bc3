/*
 * Checks how start-up reads its settings from a scratch WIN.INI. ReadStartupSettings returns the
 * three show flags, but puts the sort mode, ruler unit and check characters into the process and
 * application globals. The fixture therefore resets the profile and both sets of globals before
 * and after each test.
 */
#include "app/startup_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <string>

#include "app/app_globals.h"
#include "document/process_globals.h"
#include "platform/base/profile.h"

namespace tessaly {
namespace {

class StartupSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/tessaly-settings-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    iniPath_ = std::string(folder) + "/win.ini";
    setenv("TESSALY_WIN_INI", iniPath_.c_str(), 1);
    ResetProfile();
    ResetAppGlobals();
    ResetProcessGlobals();
  }
  void TearDown() override {
    // Removed before the reset, so that later tests do not pick up the scratch path.
    unsetenv("TESSALY_WIN_INI");
    ResetProfile();
    ResetAppGlobals();
    ResetProcessGlobals();
  }
  void Write(const std::string& text) { std::ofstream(iniPath_) << text; }
  std::string iniPath_;
};

TEST_F(StartupSettingsTest, DefaultsWithoutAFile) {
  const StartupSettings settings = ReadStartupSettings();
  EXPECT_TRUE(settings.toolbox);
  EXPECT_TRUE(settings.rulers);
  EXPECT_TRUE(settings.showLogo);
  EXPECT_EQ(Process().fieldSortMode, 2);
  // The default unit is 43; Unit=1 in the file selects 42, as the next test shows.
  EXPECT_EQ(App().rulerUnit, 43);
  EXPECT_STREQ(App().checkChars, "");
}

TEST_F(StartupSettingsTest, EveryKeyIsRead) {
  Write("[Tessaly]\nToolBox=0\nRuler=0\nShowLogo=0\nLayout=1\nUnit=1\nCheckChar=XX\n");
  const StartupSettings settings = ReadStartupSettings();
  EXPECT_FALSE(settings.toolbox);
  EXPECT_FALSE(settings.rulers);
  EXPECT_FALSE(settings.showLogo);
  EXPECT_EQ(Process().fieldSortMode, 1);
  EXPECT_EQ(App().rulerUnit, 42);
  EXPECT_STREQ(App().checkChars, "XX");
}

TEST_F(StartupSettingsTest, CheckCharsAreCutTo31Bytes) {
  Write("[Tessaly]\nCheckChar=" + std::string(40, 'v') + "\n");
  // The result is not needed: the check characters go to the globals.
  ReadStartupSettings();
  EXPECT_EQ(std::strlen(App().checkChars), 31u);
}

}  // namespace
}  // namespace tessaly
