// The image undo slot on its own: what each kind takes from the image
// selection, and that the bitmaps it holds are deleted with the snapshot.
#include "tools/gui/image_undo.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi_objects.h"
#include "tests/platform/support/process_reset.h"
#include "tests/platform/support/qt_app.h"
#include "tools/image_selection.h"

namespace tessaly {
namespace {

// Fills the image selection with a rectangle and two real GDI bitmaps, takes a snapshot of a given
// kind, then compares the undo slot with what is left in the selection. Selection and slot are
// shared process state, so it is reset before and after each test. The bitmaps' lifetime is
// checked through GDI itself, using handles copied beforehand.
class ImageUndoTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::EnsureQtApp();
    ResetProcessState();
    ImageSelection& sel = ImageSel();
    sel.selection = RECT{10, 20, 110, 70};
    sel.floating = CreateBitmap(300, 150, 1, 1, nullptr);
    sel.floatingView = CreateBitmap(100, 50, 1, 1, nullptr);
  }
  void TearDown() override { ResetProcessState(); }
  // GetObject returns 0 for a handle that no longer names an object, so this tells a deleted
  // bitmap from one merely dropped from the selection.
  static bool Exists(HBITMAP bitmap) {
    BITMAP info;
    return !IsNull(bitmap) && GetObject(ToGdiObject(bitmap), int(sizeof info), &info) != 0;
  }
};

TEST_F(ImageUndoTest, DeleteMovesTheFloatingBitmapsIntoTheSlot) {
  // Copied before the snapshot: afterwards the selection's handles are null, and after the discard
  // the slot no longer offers them.
  const HBITMAP floating = ImageSel().floating;
  const HBITMAP view = ImageSel().floatingView;
  TakeImageUndo(kImageSnapshotDelete);
  const ImageUndo& slot = ImageUndoSlot();
  EXPECT_EQ(slot.kind, kImageSnapshotDelete);
  EXPECT_EQ(slot.floating, floating);
  EXPECT_EQ(slot.floatingView, view);
  EXPECT_EQ(slot.selection, (RECT{10, 20, 110, 70}));
  EXPECT_TRUE(IsNull(ImageSel().floating));
  EXPECT_TRUE(IsNull(ImageSel().floatingView));
  DiscardImageUndo();
  EXPECT_FALSE(Exists(floating));
  EXPECT_FALSE(Exists(view));
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotNone);
}

TEST_F(ImageUndoTest, MoveKeepsOnlyTheRectangleAndANewSnapshotDiscardsTheOld) {
  TakeImageUndo(kImageSnapshotDelete);
  const HBITMAP held = ImageUndoSlot().floating;
  // A different rectangle, so that the one found in the slot can only come from the second
  // snapshot.
  ImageSel().selection = RECT{40, 40, 90, 90};
  TakeImageUndo(kImageSnapshotMove);
  EXPECT_FALSE(Exists(held));
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotMove);
  EXPECT_EQ(ImageUndoSlot().selection, (RECT{40, 40, 90, 90}));
  EXPECT_TRUE(IsNull(ImageUndoSlot().floating));
}

TEST_F(ImageUndoTest, PasteAndRedoSaveNothingAndOtherKindsLeaveItEmpty) {
  const HBITMAP floating = ImageSel().floating;
  TakeImageUndo(kImageSnapshotPaste);
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotPaste);
  EXPECT_TRUE(Exists(floating));
  EXPECT_EQ(ImageSel().floating, floating);
  TakeImageUndo(kImageSnapshotRedoDelete);
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotRedoDelete);
  // The slot holds the redo kind here, so an empty one shows that 5 clears it.
  TakeImageUndo(5);
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotNone);
}

}  // namespace
}  // namespace tessaly
