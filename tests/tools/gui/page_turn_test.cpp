// The Rotate commands in the running program: the page turns, the fields
// stay, the guides go, the progress shows in the status bar, the view shows
// the turned page at the fit-width scale.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/gui/shell_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/tools/gui/filling_fixture.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

class PageTurnTest : public FillingTest {
protected:
  static void AddGuides() {
    Guides().hGuides[0] = 40;
    Guides().hCount = 1;
    Guides().vGuides[0] = 60;
    Guides().vCount = 1;
  }
  static bool Black(QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }
};

// A 500 x 300 page with an inked square near its top-left corner.
MonoPage CornerPage() {
  MonoPage page = MakeBlankPage(500, 300);
  FillInk(page, 10, 20, 29, 39);
  return page;
}

int InkPixels(const MonoPage& page) {
  int ink = 0;
  for (int32_t y = 0; y < page.height; ++y)
    for (int32_t x = 0; x < page.width; ++x) ink += page.isInk(x, y);
  return ink;
}

class QuarterTurnTest : public PageTurnTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(QuarterTurnTest, TurnsThePageAndKeepsTheFields) {
  const uint16_t command = GetParam();
  ASSERT_TRUE(StartOnPage(CornerPage()));
  const int16_t kept = AddTextField("AB", RECT{100, 100, 200, 140});
  AddGuides();
  Doc().imageChanged = false;
  Command(command);
  Pump();
  EXPECT_EQ(Doc().imageInfo.width, 320);
  EXPECT_EQ(Doc().imageInfo.stride, 40);
  EXPECT_EQ(Doc().imageInfo.height, 512);
  EXPECT_TRUE(Doc().imageChanged);
  EXPECT_EQ(Guides().hCount, 0);
  EXPECT_EQ(Guides().vCount, 0);
  EXPECT_EQ(Record(kept).rect.left, 100);
  EXPECT_EQ(Record(kept).rect.bottom, 140);
  // Counter-clockwise old (x, y) -> (y, 511 - x); clockwise -> (319 - y, x).
  const MonoPage after = DocumentPage();
  const POINT corner = command == IDM_ROTATE_90 ? POINT{20, 511 - 10} : POINT{319 - 20, 10};
  EXPECT_TRUE(after.isInk(corner.x, corner.y));
  EXPECT_EQ(InkPixels(after), 20 * 20);
  // The view shows it (320 pixels wide: fit width is actual size).
  EXPECT_EQ(tessaly::View().zoomScale, 100);
  const QImage shot = ViewShot();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(Black(shot.pixel(corner.x, corner.y)));
  EXPECT_FALSE(Black(shot.pixel(15, 25)));  // where the square was
  // The status bar showed the turn to its end and has an empty line again.
  EXPECT_EQ(StatusBarPercent(), 100);
  EXPECT_EQ(StatusBarHelpId(), kHelpNone);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  EXPECT_TRUE(IsWindowEnabled(Edit()));  // the tool was started again
}

INSTANTIATE_TEST_SUITE_P(EachWay, QuarterTurnTest, ::testing::Values(IDM_ROTATE_90, IDM_ROTATE_270));

TEST_F(PageTurnTest, AHalfTurnKeepsTheSizeAndShowsTheTurnedPage) {
  ASSERT_TRUE(StartOnPage(CornerPage()));
  AddGuides();
  Command(IDM_ROTATE_180);
  Pump();
  EXPECT_EQ(Doc().imageInfo.width, 500);
  EXPECT_EQ(Doc().imageInfo.height, 300);
  EXPECT_EQ(Guides().hCount, 0);
  // (x, y) -> (511 - x, 299 - y): the square's corner (10, 20) at (501, 279).
  const MonoPage after = DocumentPage();
  EXPECT_TRUE(after.isInk(501, 279));
  EXPECT_FALSE(after.isInk(10, 20));
  const QImage shot = ViewShot();
  ASSERT_FALSE(shot.isNull());
  const POINT shown = ClientOf(POINT{495, 270});
  EXPECT_TRUE(Black(shot.pixel(shown.x, shown.y)));
  Command(IDM_ROTATE_180);
  Pump();
  EXPECT_EQ(DocumentPage().bits, CornerPage().bits);
}

// The scale is computed as fit window width for the turned page; the
// scale choice (full page here) stays as it was.
TEST_F(PageTurnTest, TheScaleFitsTheWidthAndTheChoiceStays) {
  ASSERT_TRUE(StartOnPage(MakeBlankPage(2550, 1200)));
  SetMainClientSize(801, 700);
  Command(IDM_FULL_PAGE);
  ASSERT_EQ(tessaly::View().zoomIndex, kZoomFullPage);
  Command(IDM_ROTATE_270);
  Pump();
  // 1200 rows become 1216 columns; 801 - 1 - 25 (ruler) = 775 across.
  EXPECT_EQ(tessaly::View().zoomIndex, kZoomFullPage);
  const int across = 801 - 1 - (Shell().rulersShown ? 25 : 0);
  EXPECT_EQ(tessaly::View().zoomScale, std::max(100, 1216 * 100 / across));
  EXPECT_EQ(tessaly::View().scrollX, 0);
}

// No memory for the new block: the message, the page as it was, the guides
// gone all the same, the tool back and the image counted as changed.
TEST_F(PageTurnTest, WithoutMemoryThePageStaysAndTheGuidesGo) {
  ASSERT_TRUE(StartOnPage(CornerPage()));
  AddGuides();
  Doc().imageChanged = false;
  const HGLOBAL page = Doc().pageImage;
  QueueMessageBoxAnswer(IDOK);
  SetGlobalAllocLimit(16384);  // the 20 KB block of the turned page cannot be had
  Command(IDM_ROTATE_90);
  SetGlobalAllocLimit(0);
  Pump();
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].text, "Not enough memory!");
  EXPECT_EQ(MessageBoxes().calls[0].style & MB_ICONSTOP, MB_ICONSTOP);
  EXPECT_EQ(Doc().pageImage, page);
  EXPECT_EQ(Doc().imageInfo.width, 500);
  EXPECT_EQ(DocumentPage().bits, CornerPage().bits);
  EXPECT_EQ(Guides().hCount + Guides().vCount, 0);
  EXPECT_TRUE(Doc().imageChanged);
  EXPECT_TRUE(IsWindowEnabled(Edit()));
}

}  // namespace
}  // namespace tessaly::test
