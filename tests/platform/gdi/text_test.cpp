// Fonts, metrics, extents, text drawing and font enumeration.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

// Checks that text is drawn where and as large as it is measured, and that font requests resolve
// to the expected faces and metrics. The drawing tests select a font, measure with the extent and
// metric calls, draw, and compare the numbers with the bounding box of the ink on the fixture's
// image. Since that box covers the whole image, a test that draws twice wipes the image in
// between. Font enumeration is checked through a callback that records what it receives.
class TextTest : public SurfaceTest {
protected:
  // The code page belongs to no context, so the change to 932 in one test would reach later ones.
  // Resetting it here also covers a test that stops early at a failed assertion.
  void TearDown() override {
    SetAnsiCodePage(1252);
    SurfaceTest::TearDown();
  }
  HFONT Font(int height, const char* face, int weight = FW_NORMAL) {
    HFONT f = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    fonts_.push_back(f);
    return f;
  }
  // Bounding box of every non-white pixel.
  QRect InkBox() const {
    // A default QRect is empty and adds nothing to a union, so an image without ink yields an
    // empty box. The right and bottom of a QRect are the last pixels inside it, not one past them.
    QRect box;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (Ink(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  }
  std::vector<HFONT> fonts_;
};

struct HeightCase {
  const char* face;
  int height;
};

class FontHeightTest : public TextTest, public testing::WithParamInterface<HeightCase> {};

// A positive height is the cell, a negative one the character height.
TEST_P(FontHeightTest, HeightSemantics) {
  const HeightCase& c = GetParam();
  SelectObject(dc_, Font(c.height, c.face));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // For a height of 40 the whole cell may measure 39 to 41. For -40 the internal leading is taken
  // off first: a cell of 45 with a leading of 5 leaves 40, and adding the negative height gives 0.
  if (c.height > 0) EXPECT_LE(std::abs(tm.tmHeight - c.height), 1) << tm.tmHeight;
  else EXPECT_LE(std::abs(tm.tmHeight - tm.tmInternalLeading + c.height), 1) << tm.tmHeight << " " << tm.tmInternalLeading;
  EXPECT_GT(tm.tmInternalLeading, 0);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

INSTANTIATE_TEST_SUITE_P(Faces, FontHeightTest,
                         testing::Values(HeightCase{"Arial", 40}, HeightCase{"Arial", -40}, HeightCase{"Arial", 13},
                                         HeightCase{"Times New Roman", 100}, HeightCase{"Times New Roman", -100},
                                         HeightCase{"Courier New", 24}, HeightCase{"Courier New", -24},
                                         HeightCase{"Liberation Sans", -12}));

// Heights are logical: the same font under a 4:1 shrink draws a quarter as tall.
TEST_F(TextTest, TextScalesWithTheMapping) {
  SelectObject(dc_, Font(-40, "Arial"));
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 10, "HH", 2);
  const QRect plain = InkBox();
  image_.fill(0xFFFFFFFFu);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExt(dc_, 4, 4);
  SetViewportExt(dc_, 1, 1);
  // Under the 4:1 shrink, -160 becomes 40 device pixels and the position 40 becomes 10, the same
  // size and place as the plain text. The small tolerances below leave room for rounding.
  SelectObject(dc_, Font(-160, "Arial"));
  TextOut(dc_, 40, 40, "HH", 2);
  const QRect scaled = InkBox();
  ASSERT_FALSE(plain.isEmpty());
  ASSERT_FALSE(scaled.isEmpty());
  EXPECT_LE(std::abs(plain.height() - scaled.height()), 1) << plain.height() << " " << scaled.height();
  EXPECT_LE(std::abs(plain.width() - scaled.width()), 2) << plain.width() << " " << scaled.width();
  EXPECT_LE(std::abs(plain.left() - scaled.left()), 1);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST_F(TextTest, ExtentCountsTheCharacterExtraPerCharacter) {
  SelectObject(dc_, Font(-20, "Arial"));
  const uint32_t plain = GetTextExtent(dc_, "Form 1040", 9);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(HIWORD(plain), tm.tmHeight);
  EXPECT_EQ(SetTextCharacterExtra(dc_, 3), 0);
  // The extra is counted after each of the nine characters, the last one included: 9 times 3 is
  // 27. The negative extra below takes off 9 times 2, or 18.
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "Form 1040", 9)), LOWORD(plain) + 27);
  SetTextCharacterExtra(dc_, -2);
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "Form 1040", 9)), LOWORD(plain) - 18);
  EXPECT_EQ(GetTextCharacterExtra(dc_), -2);
  // A two-byte character is one character.
  SetTextCharacterExtra(dc_, 0);
  ASSERT_TRUE(SetAnsiCodePage(932));
  // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
  // the escape before it. In code page 932 the first two bytes form one character, so the three
  // bytes count as two characters and an extra of 5 adds 10, not 15.
  const char text[] = "\x82\xa0" "A";
  const uint32_t base = GetTextExtent(dc_, text, 3);
  SetTextCharacterExtra(dc_, 5);
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, text, 3)), LOWORD(base) + 10);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

// Drawn text sits where it is measured: spreading with the extra moves the
// last character by (n - 1) extras.
TEST_F(TextTest, TextOutDrawsWhereItMeasures) {
  SelectObject(dc_, Font(-30, "Arial"));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(255, 0, 0));
  TextOut(dc_, 20, 40, "IIII", 4);
  const QRect tight = InkBox();
  // Red ink on white paper keeps 0xFF in the red byte however the two are blended at glyph edges,
  // so only that byte is compared.
  EXPECT_EQ(At(tight.center().x(), tight.center().y()) & 0xFF0000, 0xFF0000u);
  EXPECT_GE(tight.left(), 20);
  EXPECT_LE(tight.right(), 20 + LOWORD(GetTextExtent(dc_, "IIII", 4)));
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_GE(tight.top(), 40);
  EXPECT_LE(tight.bottom(), 40 + tm.tmAscent);
  image_.fill(0xFFFFFFFFu);
  SetTextCharacterExtra(dc_, 12);
  TextOut(dc_, 20, 40, "IIII", 4);
  const QRect spread = InkBox();
  EXPECT_EQ(spread.left(), tight.left());
  // Four characters have three gaps between them, and 3 times 12 is 36. The fourth extra follows
  // the last character and moves no ink.
  EXPECT_EQ(spread.right(), tight.right() + 36);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST_F(TextTest, OpaqueModeFillsTheCellAndExtTextOutClips) {
  // A positive height asks for a cell of 20, so the background drawn at y 10 fills rows 10 to 29.
  // The checks below probe its first and last pixels and the first ones outside, to the right and
  // below.
  SelectObject(dc_, Font(20, "Arial"));
  SetBkColor(dc_, RGB(0, 255, 0));
  TextOut(dc_, 10, 10, "ab", 2);  // OPAQUE is the default
  const int width = LOWORD(GetTextExtent(dc_, "ab", 2));
  EXPECT_EQ(At(10, 10), 0x00FF00u);
  EXPECT_EQ(At(10 + width - 1, 29), 0x00FF00u);
  EXPECT_EQ(At(10 + width, 10), 0xFFFFFFu);
  EXPECT_EQ(At(10, 30), 0xFFFFFFu);

  image_.fill(0xFFFFFFFFu);
  SetBkMode(dc_, TRANSPARENT);
  RECT box{100, 100, 130, 112};
  // ETO_OPAQUE fills the box with the background colour even though the background mode is
  // TRANSPARENT, and ETO_CLIPPED cuts the six letters at its edges. As green counts as ink, the
  // ink box must equal the 30 by 12 rectangle exactly.
  ExtTextOut(dc_, 100, 100, ETO_CLIPPED | ETO_OPAQUE, &box, "WWWWWW", 6, nullptr);
  EXPECT_EQ(At(100, 100) != 0xFFFFFFu, true);
  const QRect ink = InkBox();
  EXPECT_EQ(ink, QRect(100, 100, 30, 12));
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

struct AlignCase {
  uint16_t format;
  // With -1 the test works out the left edge from the measured width, for right-aligned as well as
  // centred text.
  int expectedLeft;   // -1: centred
};

class DrawTextAlignTest : public TextTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(DrawTextAlignTest, SingleLineAlignment) {
  SelectObject(dc_, Font(-24, "Arial"));
  SetBkMode(dc_, TRANSPARENT);
  RECT r{40, 50, 280, 150};
  const int width = LOWORD(GetTextExtent(dc_, "Name", 4));
  EXPECT_GT(DrawText(dc_, "Name", 4, &r, GetParam().format | DT_SINGLELINE | DT_VCENTER), 0);
  const QRect ink = InkBox();
  ASSERT_FALSE(ink.isEmpty());
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  // The rectangle spans 40 to 280, so a text 60 wide would start at 220 when right-aligned and at
  // 130 when centred.
  const int textLeft = GetParam().expectedLeft >= 0 ? GetParam().expectedLeft
                       : (GetParam().format & DT_RIGHT) ? 280 - width : 40 + (240 - width) / 2;
  // Ink lies within the measured text box, which sits as asked.
  EXPECT_GE(ink.left(), textLeft);
  // The first letter's ink may start a little inside its cell, hence the 4 pixels of slack.
  EXPECT_LE(ink.left(), textLeft + 4);
  EXPECT_LE(ink.right(), textLeft + width);
  const int cellTop = 50 + (100 - tm.tmHeight) / 2;
  EXPECT_GE(ink.top(), cellTop);
  EXPECT_LE(ink.bottom(), cellTop + tm.tmHeight);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextAlignTest,
                         testing::Values(AlignCase{DT_LEFT, 40}, AlignCase{DT_CENTER, -1}, AlignCase{DT_RIGHT, -1}));

TEST_F(TextTest, DrawTextPrefixAndCalcRect) {
  SelectObject(dc_, Font(-16, "Arial"));
  RECT calc{10, 10, 10, 10};
  // A length of -1 means the string ends at its null. DT_CALCRECT draws nothing and writes the
  // measured size into the rectangle; the ampersand marks the next letter and takes no width
  // unless DT_NOPREFIX is given.
  const int h = DrawText(dc_, "&File", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(calc.right - calc.left, LOWORD(GetTextExtent(dc_, "File", 4)));
  EXPECT_EQ(calc.bottom - calc.top, tm.tmHeight);
  RECT raw{10, 10, 10, 10};
  DrawText(dc_, "&File", -1, &raw, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(raw.right - raw.left, LOWORD(GetTextExtent(dc_, "&File", 5)));
  RECT twoLines{0, 0, 300, 0};
  // The carriage return and line feed together make one break, so the result is two lines, not
  // three.
  EXPECT_EQ(DrawText(dc_, "one\r\ntwo", -1, &twoLines, DT_CALCRECT), 2 * tm.tmHeight);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST_F(TextTest, ExtTextOutTakesGivenAdvancesAndDrawTextWrapsWords) {
  SelectObject(dc_, Font(-20, "Courier New"));
  SetBkMode(dc_, TRANSPARENT);
  const int16_t dx[3] = {40, 40, 40};
  ExtTextOut(dc_, 10, 10, 0, nullptr, "III", 3, dx);
  const QRect spread = InkBox();
  image_.fill(0xFFFFFFFFu);
  TextOut(dc_, 10, 10, "I", 1);
  const QRect one = InkBox();
  EXPECT_EQ(spread.left(), one.left());
  // The given advances replace the font's own, so the third letter starts 2 times 40 pixels after
  // the first. The last advance moves no ink.
  EXPECT_EQ(spread.right(), one.right() + 80);

  image_.fill(0xFFFFFFFFu);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  const int word = LOWORD(GetTextExtent(dc_, "alpha", 5));
  // Courier New gives every character the same width, so the box holds seven and a half
  // characters. Any two of the words with their space need at least ten, and each word therefore
  // gets its own line.
  RECT r{0, 100, static_cast<int16_t>(word + word / 2), 200};
  EXPECT_EQ(DrawText(dc_, "alpha beta gamma", -1, &r, DT_WORDBREAK | DT_LEFT), 3 * tm.tmHeight);
  const QRect ink = InkBox();
  EXPECT_GE(ink.top(), 100);
  EXPECT_GT(ink.bottom(), 100 + 2 * tm.tmHeight);
  EXPECT_LE(ink.bottom(), 100 + 3 * tm.tmHeight);
  EXPECT_LE(ink.right(), r.right);
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST_F(TextTest, FacesResolveToInstalledSubstitutes) {
  char face[40];
  SelectObject(dc_, Font(-20, "Arial"));
  GetTextFace(dc_, sizeof face, face);
  EXPECT_STREQ(face, "Arial");
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "set means variable pitch";
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);

  SelectObject(dc_, Font(-20, "Courier New", FW_BOLD));
  GetTextMetrics(dc_, &tm);
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  // In a fixed-pitch face the average and the widest character are equally wide.
  EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);

  // No installed face has this name, so the family in the pitch argument decides, and FF_ROMAN
  // leads to the serif face.
  HFONT unknown = CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_ROMAN, "No Such Face");
  fonts_.push_back(unknown);
  SelectObject(dc_, unknown);
  GetTextFace(dc_, sizeof face, face);
  EXPECT_STREQ(face, "Liberation Serif");
  char small[4];
  // Four bytes hold three characters and the terminator, and the returned count leaves the
  // terminator out.
  EXPECT_EQ(GetTextFace(dc_, sizeof small, small), 3);
  EXPECT_STREQ(small, "Lib");
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST_F(TextTest, InformationContextMeasuresText) {
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  SelectObject(ic, Font(-20, "Arial"));
  SelectObject(dc_, Font(-20, "Arial"));
  EXPECT_EQ(GetTextExtent(ic, "Total", 5), GetTextExtent(dc_, "Total", 5));
  // An information context can measure but has nothing to draw on, so the output call reports
  // failure.
  EXPECT_FALSE(TextOut(ic, 0, 0, "x", 1));
  SelectObject(dc_, FromGdiObject<HFONT>(GetStockObject(SYSTEM_FONT)));
  DeleteDC(ic);
}

// The three vectors grow together, one entry per callback, so the same index describes the same
// font in each.
struct Collected {
  std::vector<std::string> faces;
  std::vector<LOGFONT> fonts;
  std::vector<int> types;
  // A negative value never stops the enumeration; otherwise it is the number of fonts after which
  // the callback returns 0.
  int stopAfter = -1;
};

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, int type, void* data) {
  auto* c = static_cast<Collected*>(data);
  EXPECT_GT(tm->tmHeight, 0);
  c->faces.emplace_back(FaceName(*lf));
  c->fonts.push_back(*lf);
  c->types.push_back(type);
  // With a limit of 2, the first call returns 1 and goes on, and the second returns 0, which ends
  // the enumeration.
  return c->stopAfter >= 0 && static_cast<int>(c->faces.size()) >= c->stopAfter ? 0 : 1;
}

TEST_F(TextTest, EnumFontsListsFacesAndTheirStyles) {
  Collected all;
  // EnumFonts passes on the callback's last result, so 1 means the list ran to its end.
  EXPECT_EQ(EnumFonts(dc_, nullptr, Collect, &all), 1);
  std::set<std::string> names(all.faces.begin(), all.faces.end());
  for (const char* want : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial", "Times New Roman",
                           "Courier New"}) {
    EXPECT_TRUE(names.count(want)) << want;
  }
  for (size_t i = 0; i < all.faces.size(); ++i) {
    if (all.faces[i] == "Liberation Mono") {
      EXPECT_EQ(all.types[i], TRUETYPE_FONTTYPE);
      // The low two bits hold the pitch and the high four the family, so each is masked out before
      // comparing.
      EXPECT_EQ(all.fonts[i].lfPitchAndFamily & 0x03, FIXED_PITCH);
      EXPECT_EQ(all.fonts[i].lfPitchAndFamily & 0xF0, FF_MODERN);
      EXPECT_EQ(all.fonts[i].lfCharSet, ANSI_CHARSET);
    }
  }
  Collected sans;
  // The lower-case name shows that faces are matched without regard to case. Naming a face lists
  // its styles, so at least a regular and a bold entry are expected.
  EnumFonts(dc_, "liberation sans", Collect, &sans);
  ASSERT_GE(sans.fonts.size(), 2u);
  for (int type : sans.types) EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  EXPECT_TRUE(std::any_of(sans.fonts.begin(), sans.fonts.end(), [](const LOGFONT& f) { return f.lfWeight == FW_BOLD; }));

  Collected stopped;
  stopped.stopAfter = 2;
  EXPECT_EQ(EnumFonts(dc_, nullptr, Collect, &stopped), 0);
  EXPECT_EQ(stopped.faces.size(), 2u);
  Collected none;
  // The result is also 0 when nothing matched, the same as for a stopped enumeration; the empty
  // list below tells the two apart.
  EXPECT_EQ(EnumFonts(dc_, "No Such Face", Collect, &none), 0);
  EXPECT_TRUE(none.faces.empty());
}

// The reference device is a printer's information context: its default font
// is regular, so fonts set up from its metrics are not bold; the display's
// default (the System font) is bold.
TEST_F(TextTest, APrintersDefaultFontIsRegularAndTheDisplaysBold) {
  DeviceDriver driver;
  driver.queryCaps = [](const std::string&, const std::string&, const void*, DeviceCaps& caps) {
    caps.technology = DT_RASPRINTER;
    caps.logPixelsX = caps.logPixelsY = 300;
    return true;
  };
  // The driver must be registered before CreateIC can find it by name, and it is removed only
  // after the context made from it has been deleted.
  RegisterDeviceDriver("TESTDRV", driver);
  HDC printer = CreateIC("TESTDRV", "Laser", "LPT1:", nullptr);
  HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRIC tm;
  // No font is selected into either context, so the metrics are those of the font each one starts
  // with.
  ASSERT_TRUE(GetTextMetrics(printer, &tm));
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  ASSERT_TRUE(GetTextMetrics(display, &tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  DeleteDC(printer);
  DeleteDC(display);
  UnregisterDeviceDriver("TESTDRV");
}

}  // namespace
}  // namespace tessaly::test
