/*
 * Registers menus, accelerators, dialogs and raw data under resource keys and looks them up again.
 * Raw data also goes through the handle calls, in the order FindResource, LoadResource,
 * LockResource, FreeResource. The registry and the global memory blocks are process-wide, so the
 * fixture resets both around each test.
 */
#include "platform/base/resource_registry.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

DialogTemplate Captioned(const char* caption) {
  DialogTemplate dialog;
  dialog.caption = caption;
  return dialog;
}

class ResourceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetResources();
    ResetGlobalMemory();
  }
  void TearDown() override {
    ResetResources();
    ResetGlobalMemory();
  }
};

TEST_F(ResourceRegistryTest, KindsHaveSeparateKeys) {
  RegisterMenuResource("IMACTUAL", MenuTemplate{{MenuCommand("&New", 100)}});
  // Registered in lower case and found in upper case below, since keys fold case; the menu of the
  // same name is not replaced.
  RegisterAcceleratorResource("imactual", AccelTemplate{{{FVIRTKEY | FCONTROL, 'N', 100}}});
  ASSERT_NE(FindMenuResource("IMACTUAL"), nullptr);
  ASSERT_NE(FindAcceleratorResource("IMACTUAL"), nullptr);
  EXPECT_EQ(FindDialogResource("IMACTUAL"), nullptr);
  // 100 is a command inside the menu, not a key of the registry.
  EXPECT_EQ(FindMenuResource(100), nullptr);
  EXPECT_EQ(FindAcceleratorResource("IMACTUAL")->entries[0].command, 100);
}

TEST_F(ResourceRegistryTest, RegisteringAgainReplacesAndOtherPointersStay) {
  RegisterDialogResource(505, Captioned("Create New Form"));
  const DialogTemplate* first = FindDialogResource(505);
  RegisterDialogResource(519, Captioned("About Tessaly"));
  EXPECT_EQ(FindDialogResource(505), first);  // adding another key keeps it
  // The same key now holds another template, so it is looked up again rather than read through the
  // earlier pointer.
  RegisterDialogResource(505, Captioned("Other"));
  EXPECT_EQ(FindDialogResource(505)->caption, "Other");
  ResetResources();
  EXPECT_EQ(FindDialogResource(519), nullptr);
}

TEST_F(ResourceRegistryTest, RcDataThroughFindLoadLock) {
  std::vector<uint8_t> table(512, 0);
  // One nonzero byte away from the start shows that the contents, not just the size, reach the
  // locked block.
  table[1] = 0x80;
  RegisterRcDataResource("FLIPDATA", table);
  HRSRC found = FindResource(1, "FlipData", RT_RCDATA);
  ASSERT_NE(found, 0);
  EXPECT_EQ(FindResource(1, "FLIPDATA", RT_RCDATA), found);  // same handle again
  EXPECT_EQ(SizeofResource(1, found), 512u);
  HGLOBAL block = LoadResource(1, found);
  ASSERT_NE(block, 0);
  auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[1], 0x80);
  EXPECT_TRUE(FreeResource(block));
  // Zero blocks left means FreeResource() released the loaded block and the registered data itself
  // takes up none.
  EXPECT_EQ(GlobalBlockCount(), 0u);
}

TEST_F(ResourceRegistryTest, MissingRcDataGivesNoHandles) {
  EXPECT_EQ(FindResource(1, "SHOWFONT", RT_RCDATA), 0);
  RegisterRcDataResource("SHOWFONT", std::vector<uint8_t>(50, 0));
  EXPECT_EQ(FindResource(1, "SHOWFONT", RT_MENU), 0);  // other kinds load their own way
  EXPECT_EQ(LoadResource(1, 0), 0);
  // 77 is a handle that FindResource() did not give out, and it is refused like 0.
  EXPECT_EQ(LoadResource(1, 77), 0);
  EXPECT_EQ(SizeofResource(1, 77), 0u);
  EXPECT_FALSE(FreeResource(0));
}

}  // namespace
}  // namespace tessaly
