// The program's own resources go through the platform loaders: every menu,
// the accelerator table, every bitmap, cursor and the icon load, and the menu
// pictures attach to their items as start-up attaches them.
#include <gtest/gtest.h>

#include "platform/base/resource_registry.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/resource/icon.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/cursor.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {
namespace {

constexpr HINSTANCE kInstance = 1;

// Each test gets freshly registered program resources and starts without icons, GDI objects or
// accelerators from an earlier one.
class ProgramResourcesLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetResources();
    ResetIcons();
    ResetGdiState();
    ResetAccelerators();
    // Must come after the resets, which would otherwise clear what it registers.
    RegisterProgramResources();
  }
  // The registries are shared by the whole process, so they are emptied again for the tests that
  // follow.
  void TearDown() override {
    ResetResources();
    ResetIcons();
    ResetGdiState();
    ResetAccelerators();
  }
};

TEST_F(ProgramResourcesLoad, MenusLoadWithTheirPopupsAndStates) {
  HMENU bar = LoadMenu(kInstance, kMainMenuName);
  ASSERT_FALSE(IsNull(bar));
  EXPECT_EQ(GetMenuItemCount(bar), 7);
  // Submenu positions count from 0, so this is the second popup of the bar.
  HMENU edit = GetSubMenu(bar, 1);
  ASSERT_FALSE(IsNull(edit));
  EXPECT_FALSE(IsNull(GetSubMenu(edit, 7)));  // Alignment
  // MF_BYCOMMAND searches the popups below the bar too, so an item is found by its id without
  // knowing where it sits.
  EXPECT_TRUE(GetMenuState(bar, 125, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(bar, 140, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, 141, MF_BYCOMMAND) & MF_CHECKED);
  // Start-up gives the alignment and rotation items their pictures.
  for (UINT id : {125u, 126u, 127u, 128u, 129u, 130u, 132u, 133u, 134u}) {
    // Ids 125 to 130 are also the picture ids; 132 to 134 take pictures 142 to 144. Id 131 is left
    // out of the list.
    UINT picture = id <= 130 ? id : id + 10;
    HBITMAP bitmap = LoadBitmap(kInstance, picture);
    ASSERT_FALSE(IsNull(bitmap)) << picture;
    // The empty handle is the picture for the unchecked state, so only a checked item shows the
    // bitmap.
    EXPECT_TRUE(SetMenuItemBitmaps(bar, id, MF_BYCOMMAND, HBITMAP{}, bitmap)) << id;
  }
  EXPECT_TRUE(DestroyMenu(bar));
  for (const char* name : {kZoomMenuName, kRulerUnitMenuName}) {
    HMENU menu = LoadMenu(kInstance, name);
    ASSERT_FALSE(IsNull(menu)) << name;
    // The items of these menus sit in a popup at position 0, and that popup is what the program
    // can show on its own.
    EXPECT_FALSE(IsNull(GetSubMenu(menu, 0))) << name;
    EXPECT_TRUE(DestroyMenu(menu));
  }
  EXPECT_FALSE(IsNull(LoadAccelerators(kInstance, kAcceleratorName)));
}

TEST_F(ProgramResourcesLoad, EveryPictureLoadsAtItsSize) {
  std::vector<uint16_t> ids = {IDB_ABOUT_PICTURE, IDB_LOGO, IDB_DROP_BUTTON, IDB_BOLD,
                               IDB_ITALIC, IDB_UNDERLINE, IDB_CHAR_SPACING, IDB_SPIN,
                               IDB_LINE_SPACING, IDB_MAGNIFIER};
  // Pictures of one family have consecutive ids, so the first id and a count cover them.
  for (int i = 0; i < 6; ++i) ids.push_back(static_cast<uint16_t>(IDB_ALIGN_FIRST + i));
  for (int i = 0; i < 3; ++i) {
    ids.push_back(static_cast<uint16_t>(IDB_ROTATE_FIRST + i));
    ids.push_back(static_cast<uint16_t>(IDB_TOOL_FIRST + i));
    ids.push_back(static_cast<uint16_t>(IDB_TOOL_ACTIVE_FIRST + i));
  }
  // The count comes from the resources, so a key added there is tested without a change here.
  for (int i = 0; i < kKeypadKeyCount; ++i) ids.push_back(static_cast<uint16_t>(IDB_KEYPAD_FIRST + i));
  for (uint16_t id : ids) {
    HBITMAP bitmap = LoadBitmap(kInstance, id);
    ASSERT_FALSE(IsNull(bitmap)) << id;
    BITMAP bm;
    ASSERT_NE(GetObject(ToGdiObject(bitmap), sizeof bm, &bm), 0) << id;
    // The expected size is read from the registry. New artwork of another size therefore passes,
    // while a loader that crops or scales fails.
    EXPECT_EQ(bm.bmWidth, FindBitmapResource(id)->width) << id;
    EXPECT_EQ(bm.bmHeight, FindBitmapResource(id)->height) << id;
    // The loader hands over a bitmap that the caller deletes; a failure here would mean the handle
    // is not an ordinary one.
    EXPECT_TRUE(DeleteObject(bitmap)) << id;
  }
  for (uint16_t id : {1, 2, 3, 10, 11, 12, 13, 14, 15}) {
    EXPECT_FALSE(IsNull(LoadCursor(kInstance, id))) << id;
  }
  EXPECT_FALSE(IsNull(LoadIcon(kInstance, kMainIconName)));
}

}  // namespace
}  // namespace tessaly::test
