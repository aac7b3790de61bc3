// The Edit commands on the select image tool's floating selection, with the
// tool's own part (display bitmap, laying pixels down) played by simple
// stand-ins: Copy as a monochrome CF_BITMAP, Paste of a bitmap with the
// page's limits, Clear and the image slot's Undo.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <vector>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/clipboard/clipboard.h"
#include "platform/gdi/gdi_objects.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/tools/gui/editing_fixture.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/image_undo.h"
#include "tools/image_selection.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// Counts StandInCommit calls. It is global because the hook is a plain function, so SetUp sets it
// back to 0 for each test.
int commits = 0;

// Ignores the source and gives a bitmap of the asked size with no set contents, so tests may check
// a scaled bitmap's size or existence but not its pixels.
HBITMAP StandInScale(HBITMAP, int width, int height) { return CreateBitmap(width, height, 1, 1, nullptr); }

// Frees both bitmaps and then resets the whole selection, so no handle to a deleted bitmap is left
// in it. No pixels reach the page.
void StandInCommit() {
  ImageSelection& sel = ImageSel();
  DeleteObject(sel.floating);
  DeleteObject(sel.floatingView);
  sel = ImageSelection{};
  ++commits;
}

// GetObject gives 0 for a handle that has been deleted, so this tells a live bitmap from a stale
// handle that is merely not null.
bool Exists(HBITMAP bitmap) {
  BITMAP info;
  return !IsNull(bitmap) && GetObject(ToGdiObject(bitmap), int(sizeof info), &info) != 0;
}

// The zeroed info makes a bitmap that cannot be read come out as 0 by 0.
SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(ToGdiObject(bitmap), int(sizeof info), &info);
  return SIZE{int16_t(info.bmWidth), int16_t(info.bmHeight)};
}

// A monochrome bitmap, ink (0) on the left half of every row.
HBITMAP HalfInk(int width, int height) {
  // CreateBitmap takes rows padded to 16 bits: a width of 40 gives 55 / 16 = 3 words, so 6 bytes.
  // The bits start as 1, paper, and ink clears them from the high bit down, so x = 3 clears 0x10
  // in the row's first byte.
  const int stride = (width + 15) / 16 * 2;
  std::vector<uint8_t> bits(size_t(stride) * size_t(height), 0xFF);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width / 2; ++x) bits[size_t(y * stride + x / 8)] &= uint8_t(~(0x80 >> (x % 8)));
  return CreateBitmap(width, height, 1, 1, bits.data());
}

// SetClipboardData hands the bitmap over to the clipboard, so the caller must not delete it
// afterwards.
void PutOnClipboard(HBITMAP bitmap) {
  ASSERT_TRUE(OpenClipboard(HWND{}));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, static_cast<HANDLE>(bitmap));
  CloseClipboard();
}

class ImageEditTest : public EditingTest {
protected:
  void SetUp() override {
    EditingTest::SetUp();
    StartBlank(800, 600);
    EditHooks().scaleBitmap = StandInScale;
    EditHooks().commitFloatingSelection = StandInCommit;
    commits = 0;
    Command(IDM_TOOL_SELECT_IMAGE);
    Pump();
    ASSERT_EQ(Painting().activeTool, kToolSelectImage);
  }
};

TEST_F(ImageEditTest, CopyPutsAMonochromeCopyOfTheFloatingPixelsOnTheDesktop) {
  ImageSelection& sel = ImageSel();
  sel.floating = HalfInk(40, 10);
  sel.floatingView = StandInScale(sel.floating, 40, 10);
  sel.selection = RECT{5, 5, 45, 15};
  Command(IDM_COPY);
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.size(), QSize(40, 10));
  // Of 40 columns the ink covers 0 to 19, so column 3 is black and column 30 is white.
  EXPECT_EQ(qGray(image.pixel(3, 4)), 0);
  EXPECT_EQ(qGray(image.pixel(30, 4)), 255);
  EXPECT_TRUE(Exists(sel.floating));  // the selection keeps its own
}

TEST_F(ImageEditTest, PasteMakesTheBitmapTheFloatingSelectionAndUndoClearsIt) {
  PutOnClipboard(HalfInk(100, 50));
  Command(IDM_PASTE);
  ImageSelection& sel = ImageSel();
  ASSERT_TRUE(Exists(sel.floating));
  EXPECT_EQ(SizeOf(sel.floating).cx, 100);
  EXPECT_EQ(SizeOf(sel.floating).cy, 50);
  EXPECT_EQ(sel.selection.left, 0);
  EXPECT_EQ(sel.selection.top, 0);
  // The selection is in client pixels while the bitmap is in page pixels. Taking off the client
  // position of the page's origin leaves the scaled width alone.
  EXPECT_EQ(sel.selection.right, PageRectToClient(RECT{0, 0, 100, 50}).right - PageRectToClient(RECT{}).left);
  EXPECT_TRUE(Exists(sel.floatingView));
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotPaste);

  // Kept to show that Clear moves this very bitmap into the slot and the next Undo brings it back,
  // with no copy made. `sel` refers to the live selection, so it shows each change.
  const HBITMAP pasted = sel.floating;
  Command(IDM_UNDO);  // kind 22: Clear, which keeps the pixels in the slot
  EXPECT_TRUE(IsNull(sel.floating));
  EXPECT_TRUE(IsEmptyRect(sel.selection));
  EXPECT_TRUE(Doc().imageChanged);
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotDelete);
  EXPECT_EQ(ImageUndoSlot().floating, pasted);
  Command(IDM_UNDO);  // kind 1: the pixels float again
  EXPECT_EQ(sel.floating, pasted);
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotRedoDelete);
  Command(IDM_UNDO);
  EXPECT_TRUE(IsNull(sel.floating));
}

TEST_F(ImageEditTest, ABitmapWiderThanThePageIsRefusedWithMessage32Only) {
  // One answer for the first paste and two for the second. The page is 800 by 600, so 801 by 600
  // is only too wide, while 801 by 601 breaks both limits and brings two more messages, three in
  // all.
  for (int i = 0; i < 3; ++i) QueueMessageBoxAnswer(IDOK);
  PutOnClipboard(CreateBitmap(801, 600, 1, 1, nullptr));
  Command(IDM_PASTE);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Image too large, cannot paste it!"});
  EXPECT_TRUE(IsNull(ImageSel().floating));
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotPaste);
  PutOnClipboard(CreateBitmap(801, 601, 1, 1, nullptr));
  Command(IDM_PASTE);
  EXPECT_EQ(Messages().size(), 3u);  // both, one after the other
}

TEST_F(ImageEditTest, PastingOverAFloatingSelectionLaysItDownFirst) {
  PutOnClipboard(HalfInk(20, 20));
  Command(IDM_PASTE);
  // Moves the selection away from the corner where a paste lands, so the first bitmap floats
  // elsewhere when the second arrives.
  ImageSel().selection = RECT{30, 40, 50, 60};
  PutOnClipboard(HalfInk(10, 10));
  Command(IDM_PASTE);
  EXPECT_EQ(commits, 1);
  // The width of 10 shows that the second bitmap is floating now, and the first, 20 wide, has been
  // laid down.
  EXPECT_EQ(SizeOf(ImageSel().floating).cx, 10);
  Command(IDM_TOOL_INPUT_DATA);
  EXPECT_EQ(commits, 2);  // leaving the tool lays it down too
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotNone);
}

// With only text on the clipboard, Paste switches from the select image tool to the input data
// tool, and the one live field on the blank page comes from that paste.
TEST_F(ImageEditTest, PasteWithoutABitmapGoesToTheInputDataTool) {
  SetDesktopText(u"words");
  Command(IDM_PASTE);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  EXPECT_EQ(LiveFields(), 1);
}

}  // namespace
}  // namespace tessaly::test
