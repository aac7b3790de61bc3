// Painting the form view: the page in bands at the view's scale, the fields'
// texts in red where hit testing finds them, the tool frame, and a picture
// of a painted form.
#include <algorithm>

#include "view/gui/view_painting.h"

#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "tests/view/gui/paint_test_support.h"
#include "view/field_hit.h"
#include "view/gui/field_text.h"
#include "view/page_bands.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"

namespace tessaly::test {
namespace {

// Shared steps for painting without a window. The canvas's size stands for the client area both
// when painting and when mapping points, so expected positions and drawn pixels rest on the same
// geometry. Zoom and scroll are set through View() before these helpers are called.
class ViewPaintingTest : public PaintTest {
protected:
  // Paints the whole client area of a `canvas`-sized view.
  static void PaintAll(Canvas& canvas) {
    RECT all{0, 0, int16_t(canvas.width), int16_t(canvas.height)};
    PaintViewContents(canvas.dc, all, Client(canvas));
  }
  static SIZE Client(const Canvas& canvas) { return SIZE{int16_t(canvas.width), int16_t(canvas.height)}; }
  static POINT ToClient(const Canvas& canvas, int x, int y) {
    POINT p{int16_t(x), int16_t(y)};
    MapPageClient(&p, 1, kPageToClient, 1, Client(canvas));
    return p;
  }
  // A field whose rectangle is fitted to its text on a plain context.
  static int16_t AddFitted(std::string_view text, int16_t left, int16_t top, int height) {
    // The rectangle starts with no width or height at the wanted corner, and FitFieldToText sizes
    // it. That has to happen before AddField, so that the table receives the fitted rectangle.
    FieldRecord record = TextRecord(text, RECT{left, top, left, top}, FieldFont(height));
    HDC ic = CreateCompatibleDC(HDC{});
    FitFieldToText(ic, record);
    DeleteDC(ic);
    int16_t index = AddField(record);
    // A refused record never reached the table, so its text block is still this function's to
    // free.
    if (index < 0) GlobalFree(record.dataHandle);
    return index;
  }
};

TEST_F(ViewPaintingTest, OnePixelLinesOfThePageStayVisibleAtAQuarter) {
  MonoPage page = MakeBlankPage(1200, 1600);
  // At a quarter, four page pixels share one view pixel. None of these rows or columns is a
  // multiple of four, so scaling that kept just the first of every four would lose all the lines.
  // Rows 401 to 403 also fall into one group, 400 to 403.
  const int rows[] = {401, 402, 403, 406, 1001};
  const int columns[] = {201, 202, 203, 599};
  for (int y : rows) HorizontalLine(page, 100, 1100, y);
  for (int x : columns) VerticalLine(page, x, 100, 1500);
  InstallPageInDocument(page);
  View().zoomScale = 400;
  // The page at a quarter is exactly 300 by 400, the canvas's size. Any grey left over is
  // therefore a pixel the painting missed.
  Canvas canvas(300, 400, kGrey);
  PaintAll(canvas);
  const std::vector<uint32_t> px = canvas.Pixels();
  auto at = [&](int x, int y) { return px[size_t(y) * size_t(canvas.width) + size_t(x)]; };
  for (int y : rows) {
    POINT from = ToClient(canvas, 100, y), to = ToClient(canvas, 1100, y);
    for (int x = from.x; x < to.x; ++x) ASSERT_EQ(at(x, from.y), kBlack) << "page row " << y << " at " << x;
  }
  for (int x : columns) {
    POINT from = ToClient(canvas, x, 100), to = ToClient(canvas, x, 1500);
    for (int y = from.y; y < to.y; ++y) ASSERT_EQ(at(from.x, y), kBlack) << "page column " << x << " at " << y;
  }
  // Paper between the lines, and at the band edges (every 109 rows), is white.
  EXPECT_EQ(at(ToClient(canvas, 150, 300).x, ToClient(canvas, 150, 300).y), kWhite);
  EXPECT_EQ(CountColour(px, kGrey), 0);
  // Black and white together fill the canvas, so the scaling brings in no in-between shades.
  EXPECT_EQ(CountColour(px, kBlack) + CountColour(px, kWhite), canvas.width * canvas.height);
}

TEST_F(ViewPaintingTest, OnlyTheBandsMeetingTheUpdateRectangleAreDrawn) {
  MonoPage page = MakeBlankPage(2550, 800);  // stride 320: bands of 51 rows
  InstallPageInDocument(page);
  View().zoomScale = 100;
  // With band edges at multiples of 51, view rows 100 to 110 touch page rows 51..101 and 102..152
  // when unscrolled. Scrolled by 300 they are page rows 400 to 410, which again straddle an edge,
  // at 408.
  for (int16_t scroll : {int16_t(0), int16_t(300)}) {
    View().scrollY = scroll;
    Canvas canvas(400, 300, kGrey);
    PaintViewContents(canvas.dc, RECT{50, 100, 120, 111}, Client(canvas));
    const auto bands = PageBandsToPaint(320, 800, scroll, scroll + 100, scroll + 111);
    ASSERT_FALSE(bands.empty());
    // At zoom 100 a page row becomes a view row by subtracting the scroll alone; end is exclusive.
    const int first = bands.front().top - scroll, end = bands.back().top + bands.back().rows - scroll;
    const std::vector<uint32_t> px = canvas.Pixels();
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(canvas.width) + size_t(x)]; };
    for (int y = 0; y < canvas.height; ++y) {
      const uint32_t expected = y >= first && y < end ? kWhite : kGrey;
      // Columns 0 and 399 lie outside the update rectangle's 50 to 120. They turn white all the
      // same, because a band that meets the rectangle is drawn across the full width.
      ASSERT_EQ(at(0, y), expected) << "row " << y << " scroll " << scroll;
      ASSERT_EQ(at(399, y), expected) << "row " << y << " scroll " << scroll;
    }
  }
}

TEST_F(ViewPaintingTest, AFieldIsPaintedRedWhereItsRectangleMapsAndHitTestingFindsIt) {
  InstallPageInDocument(MakeBlankPage(1700, 2200));
  // Zoom and scroll are both away from their plain values, so a step that forgets either one
  // misplaces the text. Page point (300, 400) should show near client ((300 - 50) / 2, (400 - 30)
  // / 2) = (125, 185).
  View().zoomScale = 200;
  View().scrollX = 50;
  View().scrollY = 30;
  const int16_t index = AddFitted("Smith", 300, 400, 60);
  RECT pageRect;
  ASSERT_TRUE(GetFieldAttr(index, FieldAttr::Rect, &pageRect));
  Canvas canvas(500, 400);
  PaintAll(canvas);
  std::vector<uint32_t> pixels = canvas.Pixels();
  RECT ink = BoxOf(pixels, canvas.width, Reddish);
  // The ink is held against the area the view itself works out for the field's page rectangle, so
  // painting and invalidation have to agree.
  RECT area = PageRectPaintedArea(pageRect, Client(canvas));
  ASSERT_GT(ink.right, ink.left);
  EXPECT_GE(ink.left, area.left);
  EXPECT_GE(ink.top, area.top);
  EXPECT_LE(ink.right, area.right);
  EXPECT_LE(ink.bottom, area.bottom);
  // Spread over the field's width: the ink reaches most of it.
  EXPECT_GT(ink.right - ink.left, (area.right - area.left) * 3 / 4);
  // Every red pixel, taken back to the page, hits the field; the paper beside it does not.
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (!Reddish(pixels[i])) continue;
    // Pixels are stored row by row, so the remainder by the width is the column and the quotient
    // the row.
    POINT p{int16_t(i % size_t(canvas.width)), int16_t(i / size_t(canvas.width))};
    MapPageClient(&p, 1, kClientToPage, 1, Client(canvas));
    ASSERT_EQ(FieldAtPoint(p), index) << "client " << i % canvas.width << "," << i / canvas.width;
  }
  // Points just left of, right of and below the area. Three client pixels are six page pixels at
  // this zoom, enough that rounding cannot carry them back into the field.
  for (POINT client : {POINT{int16_t(area.left - 3), int16_t(area.top + 2)}, POINT{int16_t(area.right + 3), int16_t(area.top + 2)},
                       POINT{int16_t(area.left + 2), int16_t(area.bottom + 3)}}) {
    MapPageClient(&client, 1, kClientToPage, 1, Client(canvas));
    EXPECT_EQ(FieldAtPoint(client), -1) << client.x << "," << client.y;
  }
}

TEST_F(ViewPaintingTest, FieldsThatAreNotLiveTextWithABlockOrOutsideTheUpdateAreNotDrawn) {
  InstallPageInDocument(MakeBlankPage(800, 600));
  const LOGFONT font = FieldFont(40);
  // Each of the first four fields breaks one condition for being drawn: its kind, its deleted
  // flag, its missing block or its zero length. All four lie inside the first update rectangle, so
  // their position is not what keeps them off the canvas.
  const int16_t picture = AddText("P", RECT{10, 10, 200, 60}, font);
  uint8_t kind = kFieldKindPicture;
  SetFieldAttr(picture, FieldAttr::Kind, &kind);
  const int16_t deleted = AddText("D", RECT{10, 100, 200, 150}, font);
  uint8_t flags = kSlotDeleted;
  SetFieldAttr(deleted, FieldAttr::Flags, &flags);
  const int16_t noBlock = AddText("N", RECT{10, 200, 200, 250}, font);
  HGLOBAL block = 0, none = 0;
  // The handle is fetched before the attribute is cleared; afterwards the record no longer leads
  // to the block, and the test has to free it.
  GetFieldAttr(noBlock, FieldAttr::DataHandle, &block);
  SetFieldAttr(noBlock, FieldAttr::DataHandle, &none);
  GlobalFree(block);
  const int16_t empty = AddText("E", RECT{10, 300, 200, 350}, font);
  int16_t zero = 0;
  SetFieldAttr(empty, FieldAttr::TextLength, &zero);
  AddText("V", RECT{10, 400, 200, 450}, font);  // a live one, outside the update rectangle
  Canvas canvas(400, 500);
  // The rectangle ends at row 380, above the live field at 400. A right edge of 0 from BoxOf means
  // that no red pixel was found.
  PaintViewContents(canvas.dc, RECT{0, 0, 400, 380}, Client(canvas));
  EXPECT_EQ(BoxOf(canvas.Pixels(), canvas.width, Reddish).right, 0);
  // The same document with a rectangle that reaches the live field. Red showing up now proves that
  // the empty result before was not just a painting that draws no text at all.
  PaintViewContents(canvas.dc, RECT{0, 0, 400, 500}, Client(canvas));
  const RECT ink = BoxOf(canvas.Pixels(), canvas.width, Reddish);
  EXPECT_GE(ink.top, 400);  // "V" alone, at actual size
  EXPECT_LE(ink.bottom, 450);
}

// A field area invalidated without erasing and painted again shows the new
// text only, also on the view rows two page bands share.
TEST_F(ViewPaintingTest, RepaintingAFieldWithoutErasingLeavesNoOldText) {
  InstallPageInDocument(MakeBlankPage(2550, 3300));  // bands of 51 rows
  View().zoomScale = 400;  // rows 100..103 share a view row: the band edge at 102 falls inside it
  // The field starts at page row 80 and its font is 90 high, so its text runs across the band edge
  // at 102. The wide letters leave plenty of ink to be left behind.
  const int16_t index = AddFitted("WWWWWWWW", 100, 80, 90);
  Canvas canvas(850, 200);
  PaintAll(canvas);
  ASSERT_GT(BoxOf(canvas.Pixels(), canvas.width, Reddish).right, 0);
  // A zero length stops the text from being drawn but keeps the field and its rectangle, which is
  // still needed to name the area to repaint.
  int16_t none = 0;
  SetFieldAttr(index, FieldAttr::TextLength, &none);
  RECT pageRect;
  GetFieldAttr(index, FieldAttr::Rect, &pageRect);
  // The canvas is not filled in between, so the page bands alone have to cover the old letters.
  PaintViewContents(canvas.dc, PageRectPaintedArea(pageRect, Client(canvas)), Client(canvas));
  EXPECT_EQ(BoxOf(canvas.Pixels(), canvas.width, Reddish).right, 0);
}

TEST_F(ViewPaintingTest, AVerticalFieldIsPaintedAsAColumn) {
  InstallPageInDocument(MakeBlankPage(800, 600));
  FieldRecord record = TextRecord("ABCD", RECT{100, 50, 100, 50}, FieldFont(30));
  // Direction and spacing are set before the fit, so that the rectangle is measured for a column
  // and not for a line.
  record.vertical = 1;
  record.charSpacing = 4;
  HDC ic = CreateCompatibleDC(HDC{});
  FitFieldToText(ic, record);
  DeleteDC(ic);
  ASSERT_GE(AddField(record), 0);
  Canvas canvas(400, 300);
  PaintAll(canvas);
  const RECT ink = BoxOf(canvas.Pixels(), canvas.width, Reddish);
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.right, record.rect.right);
  EXPECT_GE(ink.top, 50);
  EXPECT_LE(ink.bottom, record.rect.bottom);
  // Each step is the font height of 30 plus the spacing of 4. From the top of the first letter to
  // the bottom of the fourth must be more than three steps, 102 rows.
  EXPECT_GT(ink.bottom - ink.top, 3 * 34);  // four characters stacked 34 rows apart
}

// A text length larger than the text (a damaged file) draws the text and
// nothing of the bytes after its end.
TEST_F(ViewPaintingTest, ATextLengthBeyondTheTextDrawsOnlyTheText) {
  InstallPageInDocument(MakeBlankPage(800, 600));
  const int16_t index = AddText("AB", RECT{20, 20, 200, 80}, FieldFont(40));
  Canvas exact(400, 200), damaged(400, 200);
  PaintAll(exact);
  // Far more than the 255-byte block holds. The bytes after "AB" are zero, so the text's end can
  // be found without the length. Comparing whole canvases also catches letters that are spaced
  // differently because of the wrong length.
  int16_t huge = 3000;
  SetFieldAttr(index, FieldAttr::TextLength, &huge);
  PaintAll(damaged);
  EXPECT_EQ(damaged.Pixels(), exact.Pixels());
}

TEST_F(ViewPaintingTest, WithoutAnOpenDocumentThePageIsNotDrawn) {
  InstallPageInDocument(MakeBlankPage(800, 600));
  // The page stays installed, so the flag alone has to keep it from being drawn.
  Doc().documentOpen = false;
  Canvas canvas(200, 100, kGrey);
  PaintAll(canvas);
  EXPECT_EQ(CountColour(canvas.Pixels(), kGrey), canvas.width * canvas.height);
}

int selectedFrameCalls = 0;
int imageSelectionCalls = 0;
bool imageWithBitmap = false;
void CountSelectedFrames(HDC) { ++selectedFrameCalls; }
void CountImageSelection(HDC, bool withBitmap) {
  ++imageSelectionCalls;
  imageWithBitmap = withBitmap;
}

TEST_F(ViewPaintingTest, TheToolFrameIsTheActiveToolsOwn) {
  selectedFrameCalls = imageSelectionCalls = 0;
  PaintHooks().drawSelectedFieldFrames = CountSelectedFrames;
  PaintHooks().drawImageSelection = CountImageSelection;
  // Left equals right, which makes the mark an insertion bar from row 10 to 40.
  Editing().inputMark = RECT{10, 10, 10, 40};
  Canvas canvas(100, 60);
  RedrawToolFrame(canvas.dc, true);
  EXPECT_GT(CountColour(canvas.Pixels(), kBlue), 0);
  EXPECT_EQ(selectedFrameCalls + imageSelectionCalls, 0);
  // Wipes the bar, so that the blue count at the end speaks only for the two later tools.
  canvas.Fill(kWhite);
  Painting().activeTool = kToolSelectField;
  RedrawToolFrame(canvas.dc, true);
  EXPECT_EQ(selectedFrameCalls, 1);
  Painting().activeTool = kToolSelectImage;
  RedrawToolFrame(canvas.dc, false);
  EXPECT_EQ(imageSelectionCalls, 1);
  EXPECT_FALSE(imageWithBitmap);
  EXPECT_EQ(CountColour(canvas.Pixels(), kBlue), 0);  // the input mark belongs to the input data tool
}

void RecordGuides(HDC, const RECT& page) {
  static_cast<void>(page);
  ++Painting().rulerMarkX;  // counts the calls in a field the painting never reads
}

TEST_F(ViewPaintingTest, GuideLinesArePaintedExceptDuringARelayoutOrWithTheImageTool) {
  InstallPageInDocument(MakeBlankPage(400, 300));
  PaintHooks().drawGuideLines = RecordGuides;
  Canvas canvas(100, 100);
  // Relayout and the image tool are each tried with the other condition left harmless, so each
  // must suppress the guides by itself. The moving state is there to show that not every special
  // repaint state does so.
  const struct {
    int16_t tool;
    int16_t repaint;
    int16_t calls;
  } cases[] = {{kToolInputData, kRepaintNormal, 1}, {kToolSelectField, kRepaintToolMoving, 1},
               {kToolInputData, kRepaintRelayout, 0}, {kToolSelectImage, kRepaintNormal, 0}};
  for (const auto& c : cases) {
    // The painting state lasts across the cases, so the counter starts again for each one.
    Painting().rulerMarkX = 0;
    Painting().activeTool = c.tool;
    Painting().repaintState = c.repaint;
    PaintAll(canvas);
    EXPECT_EQ(Painting().rulerMarkX, c.calls) << c.tool << " " << c.repaint;
  }
}

// WM_PAINT is answered here and goes no further. Other messages, the background erase among them,
// go to DefWindowProc, which fills with the class's brush.
LRESULT ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintView(hwnd);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes the longer way through a real window: invalidating, the paint message, PaintView, and
// copying back what the window shows. The window class is registered anew for each test, after the
// base SetUp has reset the window system.
class ViewWindowTest : public ViewPaintingTest {
protected:
  void SetUp() override {
    ViewPaintingTest::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = ViewProc;
    wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "PaintTestView";
    ASSERT_TRUE(RegisterClass(wc));
  }
  HWND MakeView(int width, int height) {
    // A popup without a border has no frame around its client area, so a canvas of the same size
    // matches it pixel for pixel.
    HWND view = CreateWindow("PaintTestView", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, HWND{}, HMENU{}, 0, nullptr);
    return view;
  }
  // What the window shows, copied through a window context.
  static void Grab(HWND view, Canvas& canvas) {
    HDC dc = GetDC(view);
    BitBlt(canvas.dc, 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
    ReleaseDC(view, dc);
  }
};

TEST_F(ViewWindowTest, APaintDrawsTheInputMarkOnlyInTheNormalRepaintState) {
  InstallPageInDocument(MakeBlankPage(600, 400));
  HWND view = MakeView(300, 200);
  ASSERT_TRUE(IsWindow(view));
  Editing().inputMark = RECT{20, 30, 120, 60};
  // A null rectangle means the whole client area, and true asks for an erase. UpdateWindow
  // delivers the paint message before it returns, so Grab sees the finished picture.
  InvalidateRect(view, nullptr, true);
  UpdateWindow(view);
  Canvas shown(300, 200);
  Grab(view, shown);
  // Row 30 is the top edge of the mark; row 45 lies inside the frame and stays paper.
  EXPECT_EQ(shown.At(50, 30), kBlue);
  EXPECT_EQ(shown.At(50, 45), kWhite);
  Painting().repaintState = kRepaintToolMoving;
  // The erase removes the mark of the first paint, so no blue afterwards means that this paint
  // drew none.
  InvalidateRect(view, nullptr, true);
  UpdateWindow(view);
  Grab(view, shown);
  EXPECT_EQ(CountColour(shown.Pixels(), kBlue), 0);
}

// A sample form with a few entries, painted at fit-window width the way a
// user first sees it; the picture is kept for a look.
TEST_F(ViewWindowTest, ASampleFormWithFieldsPaintsAtFitWidth) {
  InstallPageInDocument(MakeSampleForm(300));
  View().zoomScale = 300;  // 2550 page pixels across 850 view pixels
  // Positions are page pixels and show at a third of their value: (160, 350) appears near client
  // (53, 116).
  AddFitted("SMITH, JANE", 160, 350, 50);
  AddFitted("1990-04-12", 1670, 350, 50);
  AddFitted("12 Harbour Road", 160, 470, 50);
  AddFitted("Springfield", 160, 590, 50);
  AddFitted("OR", 1370, 590, 50);
  AddFitted("1", 170, 1125, 40);
  AddFitted("Annual membership", 380, 1125, 40);
  // Wider than its text: spread across the price box.
  FieldRecord wide = TextRecord("45.00", RECT{1700, 1120, 2000, 1170}, FieldFont(40));
  ASSERT_GE(AddField(wide), 0);
  HWND view = MakeView(850, 1100);
  InvalidateRect(view, nullptr, true);
  UpdateWindow(view);
  Canvas shown(850, 1100);
  Grab(view, shown);
  std::vector<uint32_t> pixels = shown.Pixels();
  // Low floors instead of exact counts, because glyph shapes depend on the fonts at hand. They
  // only establish that both the entries and the printed form are there.
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), Reddish), 200);
  EXPECT_GT(CountColour(pixels, kBlack), 2000);
  EXPECT_TRUE(SaveWindowImage(view, PictureFolder() + "sample_form_fit_width.png"));
}

}  // namespace
}  // namespace tessaly::test
