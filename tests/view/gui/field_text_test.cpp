// Field texts: spreading a line to the field's width, stacking a column,
// the font retry and fitting a field to its text.
#include <string>

#include "view/gui/field_text.h"

#include "document/process_globals.h"
#include "platform/base/code_page.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "tests/view/gui/paint_test_support.h"
#include "view/gui/field_font.h"

namespace tessaly::test {
namespace {

class FieldTextTest : public PaintTest {
protected:
  void TearDown() override {
    SetAnsiCodePage(1252);
    PaintTest::TearDown();
  }
  // Selects a fresh font of `height` into the canvas; deleted with the fixture's GDI reset.
  void UseFont(Canvas& canvas, int height, std::string_view face = "Arial") {
    LOGFONT font = FieldFont(height, face);
    SelectObject(canvas.dc, CreateFontIndirect(&font));
  }
  static int Width(HDC dc, const char* text, int n) { return LOWORD(GetTextExtent(dc, text, n)); }
  static TEXTMETRIC Metrics(HDC dc) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm;
  }
};

// What DrawTextLine should amount to: the text in red from left + 1 with the
// cell on the bottom edge and the given character extra.
std::vector<uint32_t> ExpectedLine(int height, const char* text, int n, RECT rect, int extra) {
  Canvas expected(300, 120);
  LOGFONT font = FieldFont(height);
  SelectObject(expected.dc, CreateFontIndirect(&font));
  SetBkMode(expected.dc, TRANSPARENT);
  SetTextColor(expected.dc, RGB(255, 0, 0));
  SetTextCharacterExtra(expected.dc, extra);
  TEXTMETRIC tm;
  GetTextMetrics(expected.dc, &tm);
  TextOut(expected.dc, rect.left + 1, rect.bottom - tm.tmHeight, text, n);
  return expected.Pixels();
}

TEST_F(FieldTextTest, ALineIsSpreadToTheFieldWidthStandingOnItsBottomEdge) {
  Canvas canvas(300, 120);
  UseFont(canvas, 40);
  SetBkMode(canvas.dc, TRANSPARENT);
  const int textWidth = Width(canvas.dc, "AB", 2);
  ASSERT_GT(textWidth, 20);
  const RECT field{20, 10, int16_t(20 + textWidth + 60), 90};  // 60 to spare: 30 per character
  DrawTextLine(canvas.dc, "AB", 2, field, kTextColourView);
  std::vector<uint32_t> drawn = canvas.Pixels();
  EXPECT_EQ(drawn, ExpectedLine(40, "AB", 2, field, 30));
  // Red, inside the text cell on the bottom edge, and reaching well past the unspread width.
  RECT ink = BoxOf(drawn, canvas.width, Reddish);
  EXPECT_GE(ink.top, field.bottom - Metrics(canvas.dc).tmHeight);
  EXPECT_LE(ink.bottom, field.bottom);
  EXPECT_GE(ink.left, field.left + 1);
  EXPECT_GT(ink.right, field.left + 1 + textWidth + 20);
  // Colour and extra are the caller's again.
  EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetTextCharacterExtra(canvas.dc), 0);
}

TEST_F(FieldTextTest, AWiderTextIsSqueezedOneMorePixelPerCharacter) {
  Canvas canvas(300, 120);
  UseFont(canvas, 40);
  SetBkMode(canvas.dc, TRANSPARENT);
  const int textWidth = Width(canvas.dc, "WXYZ", 4);
  const RECT field{10, 10, int16_t(10 + textWidth - 30), 90};
  DrawTextLine(canvas.dc, "WXYZ", 4, field, kTextColourView);
  EXPECT_EQ(canvas.Pixels(), ExpectedLine(40, "WXYZ", 4, field, -30 / 4 - 1));  // -8
}

TEST_F(FieldTextTest, PrintingColourIsBlackAndEmptyTextDrawsNothing) {
  Canvas canvas(300, 120);
  UseFont(canvas, 40);
  DrawTextLine(canvas.dc, "AB", 0, RECT{10, 10, 200, 90}, kTextColourView);
  DrawTextColumn(canvas.dc, "AB", 0, RECT{10, 10, 200, 90}, kTextColourView, 0);
  EXPECT_EQ(CountColour(canvas.Pixels(), kWhite), canvas.width * canvas.height);
  SetBkMode(canvas.dc, TRANSPARENT);
  DrawTextLine(canvas.dc, "AB", 2, RECT{10, 10, 200, 90}, kTextColourPrint);
  std::vector<uint32_t> pixels = canvas.Pixels();
  EXPECT_GT(CountColour(pixels, kBlack), 20);
  EXPECT_EQ(BoxOf(pixels, canvas.width, Reddish).right, 0);
}

TEST_F(FieldTextTest, AColumnStacksCharactersByCellHeightAndSpacing) {
  Canvas canvas(100, 200);
  UseFont(canvas, 20);
  SetBkMode(canvas.dc, TRANSPARENT);
  const TEXTMETRIC tm = Metrics(canvas.dc);
  ASSERT_EQ(tm.tmHeight, 20);
  DrawTextColumn(canvas.dc, "AB", 2, RECT{30, 10, 60, 100}, kTextColourView, 5);
  std::vector<uint32_t> pixels = canvas.Pixels();
  auto rowsInk = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < canvas.width; ++x)
        if (Reddish(pixels[size_t(y) * canvas.width + x])) return true;
    return false;
  };
  EXPECT_TRUE(rowsInk(10, 30));   // "A" in the cell at top
  EXPECT_TRUE(rowsInk(35, 55));   // "B" at top + 25
  EXPECT_FALSE(rowsInk(30, 35));  // the spacing between the cells
  EXPECT_FALSE(rowsInk(55, 200));
  // A single-byte character is centred in the widest character cell.
  Canvas expected(100, 200);
  UseFont(expected, 20);
  SetBkMode(expected.dc, TRANSPARENT);
  SetTextColor(expected.dc, RGB(255, 0, 0));
  TextOut(expected.dc, 30 + (tm.tmMaxCharWidth - Width(expected.dc, "A", 1)) / 2, 10, "A", 1);
  TextOut(expected.dc, 30 + (tm.tmMaxCharWidth - Width(expected.dc, "B", 1)) / 2, 35, "B", 1);
  EXPECT_EQ(pixels, expected.Pixels());
}

TEST_F(FieldTextTest, ATwoByteCharacterStaysWholeInAColumn) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  Canvas canvas(100, 200);
  UseFont(canvas, 20);
  SetBkMode(canvas.dc, TRANSPARENT);
  const char text[] = "\x88\xA0" "A";  // a two-byte character, then "A"
  DrawTextColumn(canvas.dc, text, 3, RECT{30, 10, 60, 100}, kTextColourView, 0);
  Canvas expected(100, 200);
  UseFont(expected, 20);
  SetBkMode(expected.dc, TRANSPARENT);
  SetTextColor(expected.dc, RGB(255, 0, 0));
  TextOut(expected.dc, 30, 10, text, 2);  // both bytes as one character at the left edge
  TextOut(expected.dc, 30 + (Metrics(expected.dc).tmMaxCharWidth - Width(expected.dc, "A", 1)) / 2, 30, "A", 1);
  EXPECT_EQ(canvas.Pixels(), expected.Pixels());
  // A lead byte without its second byte ends the column.
  canvas.Fill(kWhite);
  DrawTextColumn(canvas.dc, "A\x88", 2, RECT{30, 10, 60, 100}, kTextColourView, 0);
  RECT ink = BoxOf(canvas.Pixels(), canvas.width, Reddish);
  EXPECT_LE(ink.bottom, 30);
}

TEST_F(FieldTextTest, AFittedFieldMeasuresItsTextWithTheSpacingAtTheReferenceResolution) {
  HDC ic = CreateCompatibleDC(HDC{});
  Process().referenceDpi = 300;
  FieldRecord record = TextRecord("Name", RECT{100, 200, 100, 200}, FieldFont(40));
  record.charSpacing = 24;  // 2.4 points: 10 pixels at 300 dpi
  FitFieldToText(ic, record);
  HFONT font = CreateFontIndirect(&record.font);
  HFONT old = SelectObject(ic, font);
  const int plain = Width(ic, "Name", 4);
  const TEXTMETRIC tm = Metrics(ic);
  SelectObject(ic, old);
  EXPECT_EQ(record.rect.left, 100);
  EXPECT_EQ(record.rect.top, 200);
  EXPECT_EQ(record.rect.right, 100 + plain + 4 * 10);
  EXPECT_EQ(record.rect.bottom, 200 + tm.tmHeight);
  EXPECT_EQ(GetTextCharacterExtra(ic), 0);

  record.vertical = 1;
  record.charSpacing = 5;
  FitFieldToText(ic, record);
  EXPECT_EQ(record.rect.right, 100 + tm.tmMaxCharWidth + 2);
  EXPECT_EQ(record.rect.bottom, 200 + (tm.tmHeight + 5) * 4);
  DeleteObject(font);
  DeleteDC(ic);
}

TEST_F(FieldTextTest, AVerticalFieldWithTwoByteTextIsAsWideAsTheSampleCharacter) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  HDC ic = CreateCompatibleDC(HDC{});
  FieldRecord record = TextRecord("\x88\xA0" "AB", RECT{10, 20, 10, 20}, FieldFont(30));
  record.vertical = 1;
  FitFieldToText(ic, record);
  HFONT font = CreateFontIndirect(&record.font);
  HFONT old = SelectObject(ic, font);
  const int sample = Width(ic, "\xB1\x71", 2);
  const TEXTMETRIC tm = Metrics(ic);
  SelectObject(ic, old);
  EXPECT_EQ(record.rect.right, 10 + sample + 2);
  EXPECT_EQ(record.rect.bottom, 20 + tm.tmHeight * 3);  // three characters
  DeleteObject(font);
  DeleteDC(ic);
}

TEST_F(FieldTextTest, AFontFarFromItsHeightIsMadeAgainAskingForAScalableFace) {
  Canvas canvas(10, 10);
  struct Case {
    const char* face;
    int16_t height;
    uint8_t pitchAndFamily;
    bool retried;
    uint8_t newPitchAndFamily;
  } cases[] = {
      {"Arial", 40, 0x22, false, 0x22},    // cell height as asked
      {"Arial", -40, 0x22, true, 0x32},    // a character height: the cell is taller
      {"Arial", -40, 0x51, true, 0x12},
      {"Arial", -40, 0x11, true, 0x11},
      {"@Arial", -40, 0x22, false, 0x22},  // vertical faces are kept
  };
  for (const Case& c : cases) {
    LOGFONT asked = FieldFont(c.height, c.face);
    asked.lfPitchAndFamily = c.pitchAndFamily;
    HFONT font = CreateFieldFont(canvas.dc, asked);
    ASSERT_FALSE(IsNull(font)) << c.face << " " << c.height;
    LOGFONT made;
    ASSERT_GT(GetObject(ToGdiObject(font), sizeof(made), &made), 0);
    EXPECT_EQ(made.lfCharSet, c.retried ? 255 : 0) << c.face << " " << c.height;
    EXPECT_EQ(made.lfQuality, c.retried ? 1 : 2);
    EXPECT_EQ(made.lfPitchAndFamily, c.newPitchAndFamily);
    EXPECT_EQ(made.lfHeight, c.height);
    DeleteObject(font);
  }
  // The context keeps its own font.
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 16);
}

}  // namespace
}  // namespace tessaly::test
