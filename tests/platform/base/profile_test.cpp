/*
 * Checks reading and writing of a win.ini style settings file, by entry and byte for byte. The
 * fixture points TESSALY_WIN_INI at a scratch file and resets the profile state; a test then lays
 * down text, goes through GetProfileString, GetProfileInt or WriteProfileString, and compares the
 * result or the file. The profile, code page, write limit and environment are shared by the
 * process, so changes to them are undone afterwards. A change of environment has to be followed by
 * ResetProfile before the path is used.
 */
#include "platform/base/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/code_page.h"
#include "platform/base/file_io.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

// Binary mode keeps CRLF visible to the comparisons. A file that can't be opened reads as an empty
// string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of this statement, so the text is on
  // disk before the profile code looks.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keeps an environment variable for the test and puts it back afterwards.
class SavedEnv {
public:
  explicit SavedEnv(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate the pointer getenv returned. An
    // unset variable leaves saved_ empty, which differs from one set to "".
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~SavedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> saved_;
};

class ProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = testing::ScratchFolder();
    ASSERT_FALSE(folder_.empty());
    path_ = folder_ + "win.ini";
    setenv("TESSALY_WIN_INI", path_.c_str(), 1);
    // Comes after setenv so that nothing remembered from an earlier path is used.
    ResetProfile();
  }
  // Runs even when a test stops at a failed ASSERT, so a write limit or code page set there can't
  // reach the next test.
  void TearDown() override {
    SetFileWriteLimit(-1);
    SetAnsiCodePage(1252);
    ResetProfile();
  }

  // The returned length must leave out the closing NUL. Not usable for key lists, whose embedded
  // NULs would end strlen early.
  std::string Get(const char* section, const char* key, const char* fallback = "") {
    char buffer[256];
    int length = GetProfileString(section, key, fallback, buffer, sizeof buffer);
    EXPECT_EQ(size_t(length), std::strlen(buffer));
    return buffer;
  }

  // Built before SetUp changes the variable and destroyed after TearDown, so it brings back the
  // value from before the test.
  SavedEnv savedIni_{"TESSALY_WIN_INI"};
  std::string folder_;
  std::string path_;
};

TEST_F(ProfileTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt) {
  EXPECT_EQ(GetProfileInt("Tessaly", "ShowLogo", 1), 1);
  EXPECT_EQ(Get("Tessaly", "DefFont", "Arial"), "Arial");
  // Reading defaults must not create the file.
  EXPECT_FALSE(FileExists(path_));
  ASSERT_TRUE(WriteProfileString("Tessaly", "Ruler", "0"));
  EXPECT_EQ(ReadText(path_), "[Tessaly]\nRuler=0\n");
  EXPECT_EQ(GetProfileInt("Tessaly", "Ruler", 1), 0);
}

TEST_F(ProfileTest, ValuesRoundTripAndReplaceInPlace) {
  ASSERT_TRUE(WriteProfileString("Tessaly", "DefFont", "Times New Roman"));
  ASSERT_TRUE(WriteProfileString("Tessaly", "DefSize", "14"));
  ASSERT_TRUE(WriteProfileString("Tessaly", "CheckChar", "X"));
  ASSERT_TRUE(WriteProfileString("Tessaly", "DefSize", "9"));
  EXPECT_EQ(Get("Tessaly", "DefFont"), "Times New Roman");
  EXPECT_EQ(GetProfileInt("Tessaly", "DefSize", 12), 9);
  EXPECT_EQ(ReadText(path_), "[Tessaly]\nDefFont=Times New Roman\nDefSize=9\nCheckChar=X\n");
}

TEST_F(ProfileTest, SectionAndKeyNamesIgnoreCaseAndTheFileKeepsItsSpelling) {
  WriteText(path_, "[TESSALY]\nShowLogo=0\n");
  EXPECT_EQ(GetProfileInt("Tessaly", "showlogo", 1), 0);
  EXPECT_EQ(GetProfileInt("tessaly", "SHOWLOGO", 1), 0);
  // A write finds its line ignoring case and changes the value alone; the names in the file stay
  // as they were typed.
  ASSERT_TRUE(WriteProfileString("tessaly", "SHOWLOGO", "1"));
  ASSERT_TRUE(WriteProfileString("tessaly", "Unit", "1"));
  EXPECT_EQ(ReadText(path_), "[TESSALY]\nShowLogo=1\nUnit=1\n");
}

TEST_F(ProfileTest, CaseFoldingStopsAtDoubleByteCharacters) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  // 0x82 0x61 is one character; its trail byte is the letter 'a' but must not
  // match 'A'.
  WriteText(path_, "[s]\n\x82\x61=1\n");
  // Folding the trail byte 0x41 to 0x61 would find the entry and give 1 instead of the default 7.
  EXPECT_EQ(GetProfileInt("s", "\x82\x41", 7), 7);
  EXPECT_EQ(GetProfileInt("s", "\x82\x61", 7), 1);
}

TEST_F(ProfileTest, WritesKeepCommentsOtherSectionsAndLineOrder) {
  const std::string original =
      "; user settings\n"
      "[windows]\n"
      "device=Laser,LASER,LPT1:\n"
      "\n"
      "[Tessaly]\n"
      "; the logo is annoying\n"
      "ShowLogo=0\n"
      "WorkPath=C:\\FORMS\\A.TSM\n"
      "\n"
      "; devices follow\n"
      "[devices]\n"
      "Laser=LASER,LPT1:\n";
  WriteText(path_, original);
  ASSERT_TRUE(WriteProfileString("Tessaly", "ShowLogo", "1"));
  // A new key goes after the section's last entry, before the blank line and the comment that lead
  // up to the next header. A new section goes to the end, set off by a blank line.
  ASSERT_TRUE(WriteProfileString("Tessaly", "Layout", "0"));
  ASSERT_TRUE(WriteProfileString("Extra", "Key", "v"));
  EXPECT_EQ(ReadText(path_),
            "; user settings\n"
            "[windows]\n"
            "device=Laser,LASER,LPT1:\n"
            "\n"
            "[Tessaly]\n"
            "; the logo is annoying\n"
            "ShowLogo=1\n"
            "WorkPath=C:\\FORMS\\A.TSM\n"
            "Layout=0\n"
            "\n"
            "; devices follow\n"
            "[devices]\n"
            "Laser=LASER,LPT1:\n"
            "\n"
            "[Extra]\n"
            "Key=v\n");
  EXPECT_EQ(Get("windows", "device"), "Laser,LASER,LPT1:");
}

TEST_F(ProfileTest, CrlfFilesStayCrlf) {
  WriteText(path_, "[Tessaly]\r\nRuler=1\r\n");
  EXPECT_EQ(GetProfileInt("Tessaly", "Ruler", 5), 1);
  // The added line takes the CRLF ending the file already uses.
  ASSERT_TRUE(WriteProfileString("Tessaly", "Unit", "1"));
  EXPECT_EQ(ReadText(path_), "[Tessaly]\r\nRuler=1\r\nUnit=1\r\n");
}

TEST_F(ProfileTest, BlanksAndQuotesAroundValuesAreDropped) {
  // Blanks outside the quotes go, then one matching pair of quotes; blanks inside the quotes stay,
  // and a lone quote is part of the value.
  WriteText(path_, "[s]\n  a  =  spaced value  \nb=\"quoted \"\nc='x'\nd=\"unbalanced\n");
  EXPECT_EQ(Get("s", "a"), "spaced value");
  EXPECT_EQ(Get("s", "b"), "quoted ");
  EXPECT_EQ(Get("s", "c"), "x");
  EXPECT_EQ(Get("s", "d"), "\"unbalanced");
  // The default loses its trailing blanks too.
  EXPECT_EQ(Get("s", "missing", "fallback   "), "fallback");
  char buffer[8];
  EXPECT_EQ(GetProfileString("s", "missing", nullptr, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

// The default stands in for a missing key, not for a bad value: "abc" and an empty value give 0,
// not 77. A number too large for int stops at INT_MAX.
TEST_F(ProfileTest, IntegersReadTheLeadingNumber) {
  WriteText(path_, "[s]\nplain=42\nneg=-3\ntrail=12pt\ntext=abc\nempty=\nhuge=99999999999\n");
  struct Case {
    const char* key;
    int expected;
  };
  for (const Case& c : {Case{"plain", 42}, Case{"neg", -3}, Case{"trail", 12}, Case{"text", 0}, Case{"empty", 0},
                        Case{"huge", INT_MAX}, Case{"absent", 77}}) {
    EXPECT_EQ(GetProfileInt("s", c.key, 77), c.expected) << c.key;
  }
  EXPECT_EQ(GetProfileInt("nosection", "plain", -1), -1);
}

TEST_F(ProfileTest, DuplicateKeysAndSectionsUseTheFirst) {
  WriteText(path_, "[s]\nk=first\nk=second\n[S]\nk=third\nonly=here\n");
  EXPECT_EQ(Get("s", "k"), "first");
  // [S] is the same name as [s], and lookup stops at the first such section, so a key found just
  // in the second one counts as missing.
  EXPECT_EQ(Get("s", "only", "none"), "none");
  ASSERT_TRUE(WriteProfileString("s", "k", "new"));
  EXPECT_EQ(ReadText(path_), "[s]\nk=new\nk=second\n[S]\nk=third\nonly=here\n");
}

// The size includes the closing NUL: 4 bytes hold "abc" and the NUL, 1 byte holds the NUL alone.
TEST_F(ProfileTest, ValuesAreCutLikeWindows) {
  WriteText(path_, "[s]\nk=abcdef\n");
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 4), 3);
  EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  buffer[0] = 'x';
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'x');  // nothing may be written into a zero-size buffer
}

// A null key asks for the key names, each ended by a NUL, with one more NUL closing the list. The
// length leaves out that last one: 5 + 1 for Laser and 7 + 1 for Telvane make 14. The comment line
// gives no name.
TEST_F(ProfileTest, KeyListOfASection) {
  WriteText(path_, "[devices]\nLaser=LASER,LPT1:\n; a comment\nTelvane=FAXDRV,Fax/Modem,COM2:\n\n[other]\nx=1\n");
  char buffer[64];
  int length = GetProfileString("devices", nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(length, 14);
  EXPECT_EQ(std::string(buffer, 15), std::string("Laser\0Telvane\0\0", 15));
  // A missing section is an empty list: two NULs.
  buffer[0] = buffer[1] = 'x';
  EXPECT_EQ(GetProfileString("nothing", nullptr, "ignored", buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '\0');
}

TEST_F(ProfileTest, KeyListTooLongIsCutAndStillEndsInTwoNuls) {
  WriteText(path_, "[devices]\nLaser=1\nTelvane=2\n");
  char buffer[10];
  std::memset(buffer, 'x', sizeof buffer);
  // A cut list fills the buffer less its two NULs: 10 - 2 = 8, which is Laser, its NUL and "Te".
  EXPECT_EQ(GetProfileString("devices", nullptr, "", buffer, sizeof buffer), 8);
  EXPECT_EQ(std::string(buffer, 10), std::string("Laser\0Te\0\0", 10));
}

TEST_F(ProfileTest, NullValueDeletesAKeyAndNullKeyDeletesTheSection) {
  WriteText(path_, "[a]\nx=1\ny=2\n[Tessaly]\n; about the program\nz=3\n[b]\nw=4\n");
  ASSERT_TRUE(WriteProfileString("a", "x", nullptr));
  EXPECT_EQ(Get("a", "x", "gone"), "gone");
  // The section goes with its header, its comment and its keys.
  ASSERT_TRUE(WriteProfileString("Tessaly", nullptr, nullptr));
  EXPECT_EQ(ReadText(path_), "[a]\ny=2\n[b]\nw=4\n");
  // Deleting what is not there changes nothing and succeeds.
  ASSERT_TRUE(WriteProfileString("a", "never", nullptr));
  ASSERT_TRUE(WriteProfileString("never", nullptr, nullptr));
  EXPECT_EQ(ReadText(path_), "[a]\ny=2\n[b]\nw=4\n");
}

// These texts would read back as something else: a line break starts a new line, '=' in a key
// moves the split, a leading '[' or ';' turns the entry into a header or comment, and ']' ends a
// section name early. Refusal must leave the file untouched.
TEST_F(ProfileTest, TextThatCannotBeOneLineIsRefused) {
  WriteText(path_, "[s]\nk=1\n");
  EXPECT_FALSE(WriteProfileString("s", "k", "two\nlines"));
  EXPECT_FALSE(WriteProfileString("s", "k\r", "v"));
  EXPECT_FALSE(WriteProfileString("s", "a=b", "v"));
  EXPECT_FALSE(WriteProfileString("s", "[x", "v"));
  EXPECT_FALSE(WriteProfileString("s", ";x", "v"));
  EXPECT_FALSE(WriteProfileString("s]", "k", "v"));
  EXPECT_FALSE(WriteProfileString("", "k", "v"));
  EXPECT_FALSE(WriteProfileString("s", "", "v"));
  EXPECT_EQ(ReadText(path_), "[s]\nk=1\n");
}

TEST_F(ProfileTest, AFailedWriteLeavesTheFileAsItWas) {
  WriteText(path_, "[s]\nk=old value\n");
  // The limit is far below the length of the new text, so the write fails partway.
  SetFileWriteLimit(3);
  EXPECT_FALSE(WriteProfileString("s", "k", "a much longer new value"));
  SetFileWriteLimit(-1);
  EXPECT_EQ(ReadText(path_), "[s]\nk=old value\n");
  // No partial file may stay behind under the temporary name, which ends in the process id.
  EXPECT_FALSE(FileExists(path_ + ".tmp" + std::to_string(getpid())));
}

TEST_F(ProfileTest, RewriteKeepsTheFileMode) {
  WriteText(path_, "[s]\nk=1\n");
  // Under the common umask 022 a newly created file would get 0644, so 0640 shows whether the mode
  // was carried over.
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  ASSERT_TRUE(WriteProfileString("s", "k", "2"));
  struct stat info;
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, ASymbolicLinkStaysALink) {
  std::string real = folder_ + "dotfiles-win.ini";
  WriteText(real, "[s]\nk=1\n");
  ASSERT_EQ(symlink(real.c_str(), path_.c_str()), 0);
  ASSERT_TRUE(WriteProfileString("s", "k", "2"));
  struct stat info;
  // lstat looks at the link itself; stat would follow it and hide that a plain file had replaced
  // it.
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadText(real), "[s]\nk=2\n");
}

TEST_F(ProfileTest, ConfigFolderComesFromXdgOrHome) {
  SavedEnv xdg("XDG_CONFIG_HOME");
  SavedEnv home("HOME");
  unsetenv("TESSALY_WIN_INI");
  setenv("XDG_CONFIG_HOME", (folder_ + "xdg").c_str(), 1);
  ResetProfile();
  EXPECT_EQ(ProfilePath(), folder_ + "xdg/tessaly/win.ini");
  // Nothing here creates the xdg folder or tessaly inside it, so the write has to.
  ASSERT_TRUE(WriteProfileString("Tessaly", "Unit", "1"));
  EXPECT_EQ(ReadText(folder_ + "xdg/tessaly/win.ini"), "[Tessaly]\nUnit=1\n");

  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", (folder_ + "home").c_str(), 1);
  ResetProfile();
  EXPECT_EQ(ProfilePath(), folder_ + "home/.config/tessaly/win.ini");
}

TEST_F(ProfileTest, ASupplierAddsEntriesTheFileLeavesOut) {
  std::vector<std::string> seen;
  // The supplier holds a reference to the local seen, so it must be removed before this test
  // returns; the fixture's reset doesn't do that.
  SetProfileSupplier("Devices", [&seen](const std::vector<std::string>& fileKeys) {
    seen = fileKeys;
    return std::vector<ProfileEntry>{{"Queue", "CUPS,ipp://a"}, {"mine", "DRV,LPT9:"}, {"queue", "dup"}};
  });
  WriteText(path_, "[devices]\nMine=HPPCL5E,LPT1:\n[other]\nQueue=x\n");
  EXPECT_EQ(Get("devices", "queue"), "CUPS,ipp://a");
  EXPECT_EQ(Get("DEVICES", "Mine"), "HPPCL5E,LPT1:");  // the file's own key wins
  EXPECT_EQ(seen, std::vector<std::string>{"Mine"});
  char list[64];
  // "mine" gives way to the file's Mine and the second "queue" to the first, ignoring case, which
  // leaves Mine and Queue: 4 + 1 + 5 + 1 = 11.
  EXPECT_EQ(GetProfileString("devices", nullptr, "", list, sizeof list), 11);
  EXPECT_EQ(std::string(list, 12), std::string("Mine\0Queue\0", 12));
  EXPECT_EQ(Get("other", "Queue"), "x");  // other sections are untouched
  // Integer reads don't take supplied entries: a supplied text without a leading number would give
  // 0, not the default 5.
  EXPECT_EQ(GetProfileInt("devices", "Queue", 5), 5);
  ResetProfile();
  EXPECT_EQ(Get("devices", "Queue"), "CUPS,ipp://a");  // suppliers outlive the reset
  // A null supplier removes the earlier one, and the section name matches whatever its case.
  SetProfileSupplier("devices", nullptr);
  EXPECT_EQ(Get("devices", "Queue", "none"), "none");
}

}  // namespace
}  // namespace tessaly
