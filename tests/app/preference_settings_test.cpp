/*
 * Checks that preferences survive a round trip through the [Tessaly] section of a WIN.INI file,
 * and what is corrected or cut on the way. Each test gets a scratch file, named to the profile
 * code by an environment variable. Tests write settings, reset the profile, and then read back
 * through the settings reader, the profile calls or the raw file text.
 */
#include "app/preference_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/profile.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

class PreferenceSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterProgramStrings();
    char folder[] = "/tmp/tessaly-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    iniPath_ = std::string(folder) + "/win.ini";
    setenv("TESSALY_WIN_INI", iniPath_.c_str(), 1);
    // Follows setenv, so that the profile starts afresh with the scratch path.
    ResetProfile();
  }
  void TearDown() override {
    unsetenv("TESSALY_WIN_INI");
    ResetProfile();
  }
  void Write(const std::string& text) { std::ofstream(iniPath_) << text; }
  std::string FileText() const {
    std::ifstream in(iniPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string iniPath_;
};

TEST_F(PreferenceSettingsTest, AnAbsentSectionGivesTheDialogsDefaults) {
  const PreferenceSettings s = ReadPreferenceSettings();
  EXPECT_TRUE(s.toolbox);
  EXPECT_TRUE(s.rulers);  // as at start-up, which shows them
  EXPECT_FALSE(s.unitCm);
  EXPECT_FALSE(s.sortRightToLeft);
  EXPECT_EQ(s.face, "Arial");
  EXPECT_EQ(s.pointSize, 12u);
  EXPECT_EQ(s.checkChars, "");
}

TEST_F(PreferenceSettingsTest, WrittenSettingsReadBackEqualAndKeepOtherLines) {
  Write("; mine\n[Tessaly]\nShowLogo=0\nWorkPath=/home/u/forms/a.TSM\n[other]\nx=1\n");
  PreferenceSettings a;
  a.toolbox = false;
  a.rulers = true;
  a.unitCm = true;
  a.sortRightToLeft = true;
  a.face = "Times New Roman";
  // 99 here and 6 below are the two ends of the accepted range, so both must come back unchanged.
  a.pointSize = 99;
  a.checkChars = "X";
  PreferenceSettings b;
  b.face = "Courier New";
  b.pointSize = 6;
  b.checkChars = " \"yes\" ";  // blanks and quotes round it survive
  PreferenceSettings c;
  c.face = "Arial";
  c.checkChars = "'v'";
  // All three sets go into the same file in turn, so each must fully replace the values of the one
  // before, including a check text with blanks and quotes.
  for (const PreferenceSettings& s : {a, b, c}) {
    ASSERT_TRUE(WritePreferenceSettings(s));
    // Resets between writing and reading, so the comparison does not rest on state the profile
    // still holds.
    ResetProfile();
    EXPECT_EQ(ReadPreferenceSettings(), s) << s.face;
  }
  const std::string text = FileText();
  // rfind with position 0 can match only at the start, which makes this a "starts with" test: the
  // comment and the section's unrelated keys stay first and in order.
  EXPECT_EQ(text.rfind("; mine\n[Tessaly]\nShowLogo=0\nWorkPath=/home/u/forms/a.TSM\n", 0), 0u) << text;
  EXPECT_NE(text.find("[other]\nx=1\n"), std::string::npos) << text;
}

TEST_F(PreferenceSettingsTest, FlagsAreWrittenAsOneOrZero) {
  PreferenceSettings s;
  s.toolbox = true;
  s.rulers = false;
  s.unitCm = true;
  s.sortRightToLeft = false;
  s.face = "Arial";
  ASSERT_TRUE(WritePreferenceSettings(s));
  // The size and check text were not set here, so the defaults 12 and empty are written out too;
  // an empty text still gets its key.
  EXPECT_EQ(FileText(),
            "[Tessaly]\nToolBox=1\nRuler=0\nLayout=0\nUnit=1\nDefFont=Arial\nCheckChar=\nDefSize=12\n");
}

TEST_F(PreferenceSettingsTest, OutOfRangeSizesAreStoredAsTwelve) {
  // 5 and 100 lie just outside the range 6 to 99; the largest values check that nothing wraps
  // round into it.
  for (uint32_t typed : {0u, 5u, 100u, 65535u, 0xFFFFFFFFu}) {
    PreferenceSettings s;
    s.face = "Arial";
    s.pointSize = typed;
    ASSERT_TRUE(WritePreferenceSettings(s));
    ResetProfile();
    EXPECT_EQ(GetProfileInt("Tessaly", "DefSize", -1), 12) << typed;
  }
  EXPECT_EQ(CorrectedPointSize(6), 6);
  EXPECT_EQ(CorrectedPointSize(99), 99);
}

TEST_F(PreferenceSettingsTest, NoFaceChosenLeavesTheFontKeyAlone) {
  Write("[Tessaly]\nDefFont=Gothic\n");
  PreferenceSettings s;
  // An empty face means no choice, so the stored "Gothic" must survive the write.
  s.face.clear();
  ASSERT_TRUE(WritePreferenceSettings(s));
  ResetProfile();
  EXPECT_EQ(ReadPreferenceSettings().face, "Gothic");
}

TEST_F(PreferenceSettingsTest, TextsAreCutTo31Bytes) {
  PreferenceSettings s;
  s.face = std::string(40, 'f');
  s.checkChars = std::string(40, 'c');
  ASSERT_TRUE(WritePreferenceSettings(s));
  ResetProfile();
  const PreferenceSettings read = ReadPreferenceSettings();
  EXPECT_EQ(read.face, std::string(31, 'f'));
  EXPECT_EQ(read.checkChars, std::string(31, 'c'));
  // Exactly 31 bytes is still within the limit and is not cut.
  EXPECT_EQ(SettingText(std::string(31, 'x')), std::string(31, 'x'));
}

TEST_F(PreferenceSettingsTest, ANegativeStoredSizeIsOutOfRange) {
  Write("[Tessaly]\nDefSize=-4\n");
  // The reader passes the bad size on; it is the correction that turns it into 12.
  EXPECT_EQ(CorrectedPointSize(ReadPreferenceSettings().pointSize), 12);
}

}  // namespace
}  // namespace tessaly
