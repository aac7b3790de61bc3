/*
 * Checks how menu text is split at its tab and searched for its '&' marker, and which flags the
 * menu builder functions put on their items.
 */
#include "platform/base/resource_menu.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessaly {
namespace {

TEST(MenuText, SplitsAtTheTab) {
  MenuTextParts parts = SplitMenuText("&Save\tF3");
  EXPECT_EQ(parts.label, "&Save");
  EXPECT_EQ(parts.shortcut, "F3");
  EXPECT_EQ(SplitMenuText("Fax").shortcut, "");
  // Only the tab is dropped; the space before it stays in the label.
  EXPECT_EQ(SplitMenuText("&Fit Window width \tCtrl+Home").label, "&Fit Window width ");
}

struct MnemonicCase {
  const char* label;
  char mnemonic;
  const char* stripped;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << '"' << c.label << '"'; }

class MenuMnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(MenuMnemonics, FindsTheMarkedCharacter) {
  const MnemonicCase& c = GetParam();
  EXPECT_EQ(MenuMnemonic(c.label), c.mnemonic);
  EXPECT_EQ(StripMnemonics(c.label), c.stripped);
}

// A doubled '&' stands for one literal '&', so "R&&D &Tools" gives T and not D. The mnemonic comes
// back in upper case, and 0 means there is none, which includes an '&' with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Labels, MenuMnemonics,
    ::testing::Values(MnemonicCase{"Save &As...", 'A', "Save As..."},
                      MnemonicCase{"e&xit", 'X', "exit"},
                      MnemonicCase{"9&0 degrees", '0', "90 degrees"},
                      MnemonicCase{"Fax", 0, "Fax"},
                      MnemonicCase{"R&&D &Tools", 'T', "R&D Tools"},
                      MnemonicCase{"trailing&", 0, "trailing"}));

TEST(MenuBuilders, SetKindFlags) {
  MenuItemTemplate popup =
      MenuPopup("&Rotate", {MenuCommand("&90 degrees", 132, MF_CHECKED), MenuSeparator()});
  EXPECT_EQ(popup.flags & MF_POPUP, MF_POPUP);
  // Fatal on a wrong count, because the lines below index both items.
  ASSERT_EQ(popup.items.size(), 2u);
  EXPECT_EQ(popup.items[0].id, 132);
  EXPECT_EQ(popup.items[0].flags, MF_CHECKED);
  EXPECT_EQ(popup.items[1].flags, MF_SEPARATOR);
}

}  // namespace
}  // namespace tessaly
