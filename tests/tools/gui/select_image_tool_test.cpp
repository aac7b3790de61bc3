// The select image tool in the running program, driven by the mouse: the
// enclosing drag, the lift, the move, the merge with AND, the marching
// frame, a change of scale, leaving the tool, a turn of the page, Undo of a
// move, and the desktop clipboard both ways.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/window_messages.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/gui/image_undo.h"
#include "tools/gui/select_image_tool.h"
#include "tools/image_selection.h"
#include "tools/image_tool_state.h"
#include "view/gui/page_overview_window.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// A page with a frame, a vertical bar, a horizontal rule and lettering.
MonoPage PrintedPage() {
  MonoPage page = MakeBlankPage(600, 400);
  Frame(page, 20, 20, 579, 379, 2);
  FillInk(page, 60, 50, 63, 150);     // a vertical bar
  FillInk(page, 40, 300, 400, 303);   // a rule
  Label(page, 120, 60, "NAME 42", 3);
  return page;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (IsNull(bitmap) || !GetObject(ToGdiObject(bitmap), int(sizeof info), &info)) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The page overview's miniature as it is now (empty without one).
std::vector<uint8_t> MiniatureBits() {
  BITMAP info{};
  const HBITMAP miniature = Overview().miniature;
  if (IsNull(miniature) || !GetObject(ToGdiObject(miniature), int(sizeof info), &info)) return {};
  std::vector<uint8_t> bits(size_t(info.bmWidthBytes) * size_t(info.bmHeight));
  GetBitmapBits(miniature, uint32_t(bits.size()), bits.data());
  return bits;
}

class SelectImageToolTest : public FillingTest {
protected:
  // The program on `page` at actual size, scrolled to its corner, so view
  // client pixels are page pixels; the select image tool chosen.
  void StartTool(const MonoPage& page) {
    ASSERT_TRUE(StartOnPage(page));
    Command(IDM_ACTUAL_SIZE);
    Command(IDM_TOOL_SELECT_IMAGE);
    Pump();
    ASSERT_EQ(Painting().activeTool, kToolSelectImage);
    ASSERT_EQ(tessaly::View().scrollX, 0);
    ASSERT_EQ(tessaly::View().scrollY, 0);
  }
  static int InkIn(const MonoPage& page, RECT r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ink += page.isInk(x, y);
    return ink;
  }
};

TEST_F(SelectImageToolTest, EnclosingLiftsThePixelsAndAMergeWithoutAMoveRestoresThePage) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  Doc().imageChanged = false;
  DragView(50, 40, 250, 190);
  const ImageSelection& sel = ImageSel();
  EXPECT_EQ(sel.selection, (RECT{50, 40, 250, 190}));
  EXPECT_EQ(SizeOf(sel.floating).cx, 200);
  EXPECT_EQ(SizeOf(sel.floating).cy, 150);
  EXPECT_EQ(SizeOf(sel.floatingView).cx, 200);
  // The page is paper under the selection, nowhere else changed.
  const MonoPage lifted = DocumentPage();
  EXPECT_EQ(InkIn(lifted, RECT{50, 40, 250, 190}), 0);
  EXPECT_GT(InkIn(before, RECT{50, 40, 250, 190}), 500);
  EXPECT_EQ(InkIn(lifted, RECT{250, 0, 600, 400}), InkIn(before, RECT{250, 0, 600, 400}));
  ClickView(450, 250);  // outside: merged
  EXPECT_EQ(DocumentPage().bits, before.bits);
  EXPECT_TRUE(Doc().imageChanged);
  EXPECT_TRUE(IsNull(sel.floating));
  EXPECT_TRUE(IsEmptyRect(sel.selection));
}

// Moved over the rule, the bar merges with it: neither erases the other,
// and the paper of the selection covers nothing.
TEST_F(SelectImageToolTest, AMovedStrokeMergesWithOtherPrintingByAnd) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  DragView(50, 40, 80, 160);          // round the bar
  DragView(65, 100, 65 + 150, 100 + 200);  // by (150, 200)
  EXPECT_EQ(ImageSel().selection, (RECT{200, 240, 230, 360}));
  const std::vector<uint8_t> miniatureBefore = MiniatureBits();
  ASSERT_FALSE(miniatureBefore.empty());
  ClickView(450, 60);
  EXPECT_NE(MiniatureBits(), miniatureBefore) << "the overview shows the bar at its new place";
  const MonoPage after = DocumentPage();
  EXPECT_EQ(InkIn(after, RECT{60, 50, 64, 151}), 0);                 // the bar left its place
  EXPECT_EQ(InkIn(after, RECT{210, 250, 214, 351}), 4 * 101);        // and stands here
  EXPECT_EQ(InkIn(after, RECT{40, 300, 401, 304}), 361 * 4);         // the rule is whole
  EXPECT_EQ(InkIn(after, RECT{200, 240, 230, 360}), 4 * 101 + 30 * 4 - 4 * 4);
}

TEST_F(SelectImageToolTest, TheRectangleStaysInsideTheView) {
  StartTool(PrintedPage());
  RECT client{};
  GetClientRect(View(), &client);
  DragView(100, 100, client.right + 300, client.bottom + 300);
  const RECT& selection = ImageSel().selection;
  EXPECT_EQ(selection.left, 100);
  EXPECT_LE(selection.right, client.right);
  EXPECT_LE(selection.bottom, client.bottom);
}

// A page with two lines in the area [100, 140) x [100, 140): at its own
// columns 5 and 30.
MonoPage TwoLinePage() {
  MonoPage page = MakeBlankPage(600, 400);
  FillInk(page, 105, 100, 105, 139);
  FillInk(page, 130, 100, 130, 139);
  return page;
}

// Beyond the left edge, the selection is laid down from its own left column
// at the edge (20 columns of it: column 5 at 5, column 30 lost).
TEST_F(SelectImageToolTest, ASelectionMovedOverTheLeftEdgeIsLaidDownFromTheEdge) {
  StartTool(TwoLinePage());
  DragView(100, 100, 140, 140);
  DragView(120, 120, 0, 120);  // left edge at -20
  EXPECT_EQ(ImageSel().selection.left, -20);
  ClickView(400, 300);
  const MonoPage after = DocumentPage();
  EXPECT_EQ(InkIn(after, RECT{5, 100, 6, 140}), 40);
  EXPECT_EQ(InkIn(after, RECT{0, 0, 600, 400}), 40);
}

// Beyond the right edge, the part outside is lost: column 5 at 585 stays,
// column 30 (at 610) is gone.
TEST_F(SelectImageToolTest, ASelectionMovedOverTheRightEdgeLosesThePartOutside) {
  StartTool(TwoLinePage());
  DragView(100, 100, 140, 140);
  DragView(120, 120, 600, 120);  // left edge at 580
  ClickView(300, 300);
  const MonoPage after = DocumentPage();
  EXPECT_EQ(InkIn(after, RECT{585, 100, 586, 140}), 40);
  EXPECT_EQ(InkIn(after, RECT{0, 0, 600, 400}), 40);
}

// At 50 % the selection covers the same page area; its display bitmap is
// made at the new size, and the merge lays the pixels where they were.
TEST_F(SelectImageToolTest, AChangeOfScaleKeepsThePageAreaAndRebuildsTheDisplayBitmap) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  DragView(50, 40, 250, 190);
  Command(IDM_SCALE_50);
  Pump();
  const ImageSelection& sel = ImageSel();
  EXPECT_EQ(sel.selection, (RECT{25, 20, 125, 95}));
  EXPECT_EQ(SizeOf(sel.floatingView).cx, 100);
  EXPECT_EQ(SizeOf(sel.floatingView).cy, 75);
  EXPECT_EQ(SizeOf(sel.floating).cx, 200);
  ClickView(250, 150);
  EXPECT_EQ(DocumentPage().bits, before.bits);
}

// Scales whose client pixels are not whole page pixels: through 75 %, 33 %
// and 66 % the selection still stands for the page area it was lifted from.
TEST_F(SelectImageToolTest, ScalesThatRoundKeepTheSelectionOnItsPageArea) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  Command(IDM_SCALE_75);
  Pump();
  DragView(37, 29, 181, 141);
  const RECT lifted = ImageSel().selection;
  for (uint16_t scale : {IDM_SCALE_33, IDM_SCALE_66, IDM_SCALE_75}) {
    Command(scale);
    Pump();
    const RECT& selection = ImageSel().selection;
    EXPECT_EQ(SizeOf(ImageSel().floatingView).cx, selection.right - selection.left);
  }
  EXPECT_EQ(ImageSel().selection, lifted);
  ClickView(300, 250);
  EXPECT_EQ(DocumentPage().bits, before.bits);
}

TEST_F(SelectImageToolTest, TheMarchingFrameBlinksOnTimer22ButNotDuringADrag) {
  StartTool(PrintedPage());
  DragView(50, 40, 250, 190);
  const int16_t phase = Painting().marchingPhase;
  SendMessage(View(), WM_TIMER, kMarchingTimer, 0);
  EXPECT_EQ(Painting().marchingPhase, phase ^ 1);
  SendMessage(View(), WM_TIMER, kMarchingTimer, 0);
  EXPECT_EQ(Painting().marchingPhase, phase);
  // The view's own timer ticks it too.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (Painting().marchingPhase == phase && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Pump();
  }
  EXPECT_NE(Painting().marchingPhase, phase);
  // A button held inside the selection starts a move: no blinking.
  SendMessage(View(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  EXPECT_EQ(Painting().marchingPhase, 0);  // switched off for the move
  SendMessage(View(), WM_TIMER, kMarchingTimer, 0);
  EXPECT_EQ(Painting().marchingPhase, 0);
  SendMessage(View(), WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
}

TEST_F(SelectImageToolTest, LeavingTheToolLaysTheSelectionDown) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  DragView(50, 40, 250, 190);
  Command(IDM_TOOL_INPUT_DATA);
  Pump();
  EXPECT_EQ(DocumentPage().bits, before.bits);
  EXPECT_TRUE(IsEmptyRect(ImageSel().selection));
  EXPECT_TRUE(IsNull(ImageSel().floating));
}

// A turn merges the floating selection first: two half turns give the
// page back whole.
TEST_F(SelectImageToolTest, ATurnOfThePageMergesTheSelectionFirst) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  DragView(50, 40, 250, 190);
  Command(IDM_ROTATE_180);
  Pump();
  EXPECT_TRUE(IsEmptyRect(ImageSel().selection));
  Command(IDM_ROTATE_180);
  Pump();
  EXPECT_EQ(DocumentPage().bits, before.bits);
  EXPECT_EQ(Painting().activeTool, kToolSelectImage);
}

TEST_F(SelectImageToolTest, UndoPutsAMovedSelectionBack) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  DragView(50, 40, 250, 190);
  DragView(100, 100, 160, 130);
  EXPECT_EQ(ImageSel().selection, (RECT{110, 70, 310, 220}));
  EXPECT_EQ(ImageUndoSlot().kind, kImageSnapshotMove);
  Command(IDM_UNDO);
  Pump();
  EXPECT_EQ(ImageSel().selection, (RECT{50, 40, 250, 190}));
  ClickView(450, 300);
  EXPECT_EQ(DocumentPage().bits, before.bits);
}

TEST_F(SelectImageToolTest, AFailedLiftLeavesThePageAndNoFloatingPixels) {
  const MonoPage before = PrintedPage();
  StartTool(before);
  QueueMessageBoxAnswer(IDOK);
  SetGlobalAllocLimit(1024);  // the 200 x 150 area needs 3,900 bytes
  DragView(50, 40, 250, 190);
  SetGlobalAllocLimit(0);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].text, "Not enough memory!");
  EXPECT_TRUE(IsNull(ImageSel().floating));
  EXPECT_EQ(DocumentPage().bits, before.bits);
}

// Copy puts the lifted pixels on the desktop's clipboard as an image.
TEST_F(SelectImageToolTest, CopyGivesTheDesktopThePixels) {
  const MonoPage page = PrintedPage();
  StartTool(page);
  DragView(50, 40, 250, 190);
  Command(IDM_COPY);
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.size(), QSize(200, 150));
  int wrong = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) wrong += (qGray(image.pixel(x, y)) < 128) != page.isInk(50 + x, 40 + y);
  EXPECT_EQ(wrong, 0);
}

// A colour picture copied in another program pastes as a floating selection
// at the view's corner, darker than half grey black; moved and dropped, it
// becomes part of the page.
TEST_F(SelectImageToolTest, APictureFromAnotherProgramPastesThresholdedAndMerges) {
  StartTool(MakeBlankPage(600, 400));
  QImage picture(120, 80, QImage::Format_ARGB32);
  picture.fill(QColor(250, 240, 200));                          // pale: paper
  QPainter painter(&picture);
  painter.fillRect(10, 10, 30, 20, QColor(200, 30, 30));        // dark red: ink
  painter.fillRect(60, 40, 40, 30, QColor(170, 170, 170));      // light grey: paper
  painter.end();
  QGuiApplication::clipboard()->setImage(picture);
  Pump();
  Command(IDM_PASTE);
  Pump();
  const ImageSelection& sel = ImageSel();
  ASSERT_FALSE(IsNull(sel.floating));
  EXPECT_EQ(sel.selection, (RECT{0, 0, 120, 80}));
  DragView(20, 20, 220, 120);  // by (200, 100)
  ClickView(500, 350);
  const MonoPage after = DocumentPage();
  EXPECT_EQ(InkIn(after, RECT{210, 110, 240, 130}), 30 * 20);
  EXPECT_EQ(InkIn(after, RECT{0, 0, 600, 400}), 30 * 20);
}

}  // namespace
}  // namespace tessaly::test
