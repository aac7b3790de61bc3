// The exclusive-or marks: drawn once they show, drawn again they are gone.
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/view/gui/paint_test_support.h"
#include "view/gui/view_marks.h"

namespace tessaly::test {
namespace {

// Exclusive-or drawing depends on the colours beneath it, so restoring a plain white canvas would
// prove little.
class ViewMarksTest : public PaintTest {
protected:
  // White with a black block and a red stripe, so the marks cross every colour the view shows.
  void PaintBackground(Canvas& canvas) {
    RECT block{40, 30, 90, 80};
    FillRect(canvas.dc, &block, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Painted after the block, so rows 50 to 55 are red there too.
    RECT stripe{0, 50, 200, 56};
    FillRect(canvas.dc, &stripe, red);
    DeleteObject(red);
  }
};

TEST_F(ViewMarksTest, TheInputMarkDrawnTwiceVanishes) {
  Canvas canvas(200, 120);
  PaintBackground(canvas);
  const std::vector<uint32_t> before = canvas.Pixels();
  // A frame, a vertical bar (left equals right) and a horizontal bar (top equals bottom). Each
  // pair of calls restores the background, so one snapshot serves all three. The check after the
  // first call catches a mark that draws nothing, which would otherwise pass the second.
  for (RECT mark : {RECT{20, 20, 120, 70}, RECT{60, 10, 60, 100}, RECT{10, 60, 150, 60}}) {
    DrawInputMark(canvas.dc, mark);
    EXPECT_NE(canvas.Pixels(), before);
    DrawInputMark(canvas.dc, mark);
    EXPECT_EQ(canvas.Pixels(), before) << mark.left << "," << mark.top << "," << mark.right << "," << mark.bottom;
  }
}

TEST_F(ViewMarksTest, TheInputMarkIsABlueFrameOrBar) {
  Canvas canvas(200, 120);
  DrawInputMark(canvas.dc, RECT{20, 10, 120, 40});
  std::vector<uint32_t> pixels = canvas.Pixels();
  // The frame includes its right and bottom coordinates, hence 121 and 41 as exclusive bounds.
  EXPECT_EQ(BoxOf(pixels, canvas.width, [](uint32_t p) { return p == kBlue; }), (RECT{20, 10, 121, 41}));
  EXPECT_EQ(canvas.At(70, 25), kWhite);  // the inside stays
  // The frame is 101 by 31 pixels; with each corner counted once that makes 2 * 101 + 2 * 29 =
  // 260.
  EXPECT_EQ(CountColour(pixels, kBlue), 2 * 100 + 2 * 30);
  canvas.Fill(kWhite);
  // A bar is one pixel thick and, unlike the frame, stops before its end coordinate: rows 10 to
  // 39.
  DrawInputMark(canvas.dc, RECT{50, 10, 50, 40});  // an insertion bar
  EXPECT_EQ(BoxOf(canvas.Pixels(), canvas.width, [](uint32_t p) { return p == kBlue; }), (RECT{50, 10, 51, 40}));
  canvas.Fill(kWhite);
  DrawInputMark(canvas.dc, RECT{50, 30, 90, 30});  // the bar of vertical writing
  EXPECT_EQ(BoxOf(canvas.Pixels(), canvas.width, [](uint32_t p) { return p == kBlue; }), (RECT{50, 30, 90, 31}));
  canvas.Fill(kWhite);
  DrawInputMark(canvas.dc, RECT{-1, -1, -1, -1});  // no mark
  EXPECT_EQ(CountColour(canvas.Pixels(), kWhite), canvas.width * canvas.height);
  EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
}

TEST_F(ViewMarksTest, FramesInvertAndVanishInClientPixelsWhateverTheMapping) {
  Canvas canvas(200, 120);
  PaintBackground(canvas);
  const std::vector<uint32_t> before = canvas.Pixels();
  // A page mapping left on the context does not move the frame.
  SetMapMode(canvas.dc, MM_ANISOTROPIC);
  // These extents shrink logical units to a quarter, so a frame drawn through the mapping would
  // come out far too small.
  SetWindowExt(canvas.dc, 400, 400);
  SetViewportExt(canvas.dc, 100, 100);
  for (bool dotted : {false, true}) {
    DrawInvertFrame(canvas.dc, RECT{10, 20, 110, 70}, dotted);
    std::vector<uint32_t> once = canvas.Pixels();
    RECT changed = BoxOf(Differences(once, before), canvas.width, [](uint32_t d) { return d != 0; });
    EXPECT_EQ(changed, (RECT{10, 20, 110, 70})) << "dotted " << dotted;
    // Pixel (30, 20) lies on the top edge over white. A dotted edge may have a gap there, so only
    // the solid one is checked.
    if (!dotted) {
      EXPECT_EQ(once[size_t(20) * canvas.width + 30], kBlack);  // white inverted
    }
    EXPECT_EQ(once[size_t(40) * canvas.width + 60], before[size_t(40) * canvas.width + 60]);  // no fill
    DrawInvertFrame(canvas.dc, RECT{10, 20, 110, 70}, dotted);
    EXPECT_EQ(canvas.Pixels(), before) << "dotted " << dotted;
  }
  // The mapping and the drawing mode must be handed back as they were, since the caller goes on
  // drawing with the same context.
  EXPECT_EQ(GetMapMode(canvas.dc), MM_ANISOTROPIC);
  EXPECT_EQ(GetWindowExt(canvas.dc), uint32_t(MAKELONG(400, 400)));
  EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
}

}  // namespace
}  // namespace tessaly::test
