// The template builders are headless: this test is part of the core test
// binary, which links no Qt, so it also proves core code can build dialog
// templates with the window and control constants.
#include "platform/base/dialog_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaly {
namespace {

struct BuilderCase {
  const char* name;
  DialogItemTemplate item;
  const char* className;
  uint32_t style;  // every bit the statement implies, WS_VISIBLE included
};

class DialogBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(DialogBuilderTest, SetsClassStylesAndPlace) {
  const BuilderCase& c = GetParam();
  EXPECT_EQ(c.item.className, c.className);
  EXPECT_EQ(c.item.style, c.style);
  EXPECT_EQ(c.item.id, 7);
  EXPECT_EQ(c.item.x, 10);
  EXPECT_EQ(c.item.y, 20);
}

// Each builder is called with id 7 at (10, 20); the expected styles are the
// bits a resource script statement of that kind sets, written out as numbers.
INSTANTIATE_TEST_SUITE_P(
    Statements, DialogBuilderTest,
    ::testing::Values(
        BuilderCase{"PushButton", DialogPushButton("OK", 7, 10, 20, 40, 14), "BUTTON", 0x10010000},
        BuilderCase{"DefPushButtonWithGroup", DialogDefPushButton("OK", 7, 10, 20, 40, 14, WS_GROUP),
                    "BUTTON", 0x10030001},
        BuilderCase{"CheckBox", DialogCheckBox("Bold", 7, 10, 20, 40, 12), "BUTTON", 0x10010002},
        BuilderCase{"RadioButton", DialogRadioButton("Cm", 7, 10, 20, 40, 12), "BUTTON", 0x10000004},
        BuilderCase{"GroupBox", DialogGroupBox("Unit", 7, 10, 20, 80, 40), "BUTTON", 0x10000007},
        BuilderCase{"EditText", DialogEditText(7, 10, 20, 80, 12, ES_AUTOHSCROLL), "EDIT", 0x10810080},
        BuilderCase{"LText", DialogLText("Name:", 7, 10, 20, 40, 8), "STATIC", 0x10020000},
        BuilderCase{"ListBoxSorted", DialogListBox(7, 10, 20, 80, 60, LBS_SORT | WS_VSCROLL), "LISTBOX",
                    0x10A00003},
        BuilderCase{"ComboBox", DialogComboBox(7, 10, 20, 80, 60), "COMBOBOX", 0x10000003},
        BuilderCase{"Icon", DialogIcon("APPICON", 7, 10, 20), "STATIC", 0x10000003}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) { return std::string(info.param.name); });

TEST(DialogBuildersTest, KeepTextAndSize) {
  DialogItemTemplate item = DialogLText("&Size:", 0xFFFF, 4, 6, 30, 8);
  EXPECT_EQ(item.text, "&Size:");
  EXPECT_EQ(item.id, 0xFFFF);
  EXPECT_EQ(item.cx, 30);
  EXPECT_EQ(item.cy, 8);
  EXPECT_EQ(DialogIcon("APPICON", 1, 0, 0).text, "APPICON");
}

}  // namespace
}  // namespace tessaly
