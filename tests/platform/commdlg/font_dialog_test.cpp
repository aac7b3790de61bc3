/*
 * Checks ChooseFont with queued answers and with the real QFontDialog, then the two conversions
 * between LOGFONT and FontChoice by themselves. A LOGFONT measures height in device units and a
 * FontChoice in tenths of a point, so expected heights depend on a resolution: the screen's for
 * screen fonts, that of the record's hDC for printer fonts. ChooseFont reads the starting font
 * through the record's pointer and writes the choice back to the same place.
 */
#include "platform/commdlg/font_dialog.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QCheckBox>
#include <QFontInfo>

#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/font_choice.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/modal_answer.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly {
namespace {

// A negative height is the em height and a positive one the cell height. The other fields get
// fixed values, so a test can tell which of them ChooseFont kept.
LOGFONT Font(const char* face, int16_t height) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = 0;
  font.lfQuality = 2;
  font.lfPitchAndFamily = 0x22;  // variable pitch, swiss
  SetFaceName(font, face);
  return font;
}

class FontDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    ResetWindowSystem();
    ResetCommonDialogs();
    // Expected heights are worked out from the real display's resolution, so the tests do not
    // depend on its being 96.
    screenDpi_ = DisplayDeviceCaps().logPixelsY;
  }
  void TearDown() override {
    ResetCommonDialogs();
    // Done here rather than in the printer test, so the driver goes away even when an assertion
    // ends that test early.
    UnregisterDeviceDriver("TESTPRN");
    ResetGdiState();
    ResetWindowSystem();
  }

  // Only the pointer is stored, so the caller's font must outlive the record and is changed by the
  // call.
  CHOOSEFONT Record(LOGFONT* font, uint32_t flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT) {
    CHOOSEFONT cf;
    cf.lpLogFont = font;
    cf.Flags = flags;
    cf.rgbColors = RGB(0, 0, 255);
    cf.nFontType = SCREEN_FONTTYPE;
    return cf;
  }

  int screenDpi_ = 96;
};

// The caller reads the size back as lfHeight x -72 / D (truncating), D being
// the screen resolution; a whole point size must survive that.
TEST_F(FontDialogTest, ChosenSizeComesBackAsScreenHeight) {
  LOGFONT font = Font("Arial", int16_t(-(screenDpi_ * 12 / 72)));
  CHOOSEFONT cf = Record(&font);
  FontChoice choice{"Liberation Serif", 960, 700, true, false, false, false};
  QueueFontDialogAnswer(choice);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(FaceName(font), "Liberation Serif");
  // At 96 dpi, 96 points are 96 * 96 / 72 = 128 pixels, and the caller's formula on the next line
  // gives 128 * 72 / 96 = 96 again.
  EXPECT_EQ(font.lfHeight, -(96 * screenDpi_ / 72));
  EXPECT_EQ(font.lfHeight * -72 / screenDpi_, 96);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfQuality, 2);  // kept from the given font
  EXPECT_EQ(cf.iPointSize, 960);
  EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
  EXPECT_EQ(cf.rgbColors, RGB(0, 0, 255));

  const auto& calls = CommonDialogs().fontCalls;
  ASSERT_EQ(calls.size(), 1u);
  // The given height went in as 12 points, at 96 dpi 16 pixels, and reached the dialog as 120
  // tenths.
  EXPECT_EQ(calls[0].shown.pointTenths, 120);
  EXPECT_EQ(calls[0].shown.face, "Arial");
  EXPECT_EQ(calls[0].dpi, screenDpi_);
}

TEST_F(FontDialogTest, CancelLeavesTheFontAlone) {
  LOGFONT font = Font("Arial", -16);
  LOGFONT before = font;
  CHOOSEFONT cf = Record(&font);
  QueueFontDialogAnswer(std::nullopt);
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(font, before);
  // Without a font to fill in, the call fails with an error code, unlike a cancel, which leaves
  // the code at 0.
  cf.lpLogFont = nullptr;
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(FontDialogTest, EffectsChangeOnlyWhenOffered) {
  LOGFONT font = Font("Arial", -16);
  font.lfUnderline = 1;
  CHOOSEFONT cf = Record(&font);
  // The answer has underline off and strike-out on, the reverse of the given font, so either
  // effect leaking through would show.
  QueueFontDialogAnswer(FontChoice{"Arial", 120, 400, false, false, true, false});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 0);

  // The same answer again; only CF_EFFECTS differs, and now both effects are taken over.
  cf = Record(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
  QueueFontDialogAnswer(FontChoice{"Arial", 120, 400, false, false, true, false});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfStrikeOut, 1);
}

TEST_F(FontDialogTest, PrinterFontsMeasureInTheContextsUnits) {
  DeviceDriver driver;
  // Reports 300 dpi for the test device, so a height worked out at a usual screen resolution would
  // not match.
  driver.queryCaps = [](const std::string&, const std::string&, const void*, DeviceCaps& caps) {
    caps.logPixelsX = caps.logPixelsY = 300;
    return true;
  };
  RegisterDeviceDriver("TESTPRN", driver);
  HDC printer = CreateIC("TESTPRN", "Test Printer", "LPT1:", nullptr);
  ASSERT_FALSE(IsNull(printer));
  LOGFONT font = Font("Arial", -50);  // 12 points at 300 dpi
  CHOOSEFONT cf = Record(&font, CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT);
  cf.hDC = printer;
  // 24 points at 300 dpi are 24 * 300 / 72 = 100 units, hence the height of -100 below.
  QueueFontDialogAnswer(FontChoice{"Arial", 240, 400});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(CommonDialogs().fontCalls.at(0).shown.pointTenths, 120);
  EXPECT_EQ(font.lfHeight, -100);
  EXPECT_EQ(cf.nFontType, PRINTER_FONTTYPE | REGULAR_FONTTYPE);
  DeleteDC(printer);
}

TEST_F(FontDialogTest, RealDialogOpensAtTheGivenFontAndReturnsTheChoice) {
  LOGFONT font = Font("Liberation Sans", int16_t(-(screenDpi_ * 14 / 72)));
  CHOOSEFONT cf = Record(&font);
  QFont opened;
  // Starts as true so that the check fails if the callback never runs; the callback clears it, and
  // a visible check box sets it again.
  bool effectsVisible = true;
  auto ran = test::WhenShown<QFontDialog>([&](QFontDialog* dialog) {
    opened = dialog->currentFont();
    effectsVisible = false;  // no underline or strike-out box may be offered
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      if (box->isVisible()) effectsVisible = true;
    QFont mono("Liberation Mono");
    mono.setPointSize(20);
    mono.setBold(true);
    dialog->setCurrentFont(mono);
    dialog->accept();
  });
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(opened.family(), "Liberation Sans");
  EXPECT_DOUBLE_EQ(opened.pointSizeF(), 14.0);
  EXPECT_FALSE(effectsVisible);
  EXPECT_EQ(FaceName(font), "Liberation Mono");
  // At 96 dpi 20 points are 26.67 pixels, which rounds to 27; truncating would give 26.
  EXPECT_EQ(font.lfHeight, -int16_t(std::lround(20.0 * screenDpi_ / 72)));
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfPitchAndFamily & 0x03, 1);  // another face: its own pitch, fixed
  EXPECT_EQ(cf.iPointSize, 200);
}

// Arial is not installed here; fontconfig stands Liberation Sans in for it.
TEST_F(FontDialogTest, AFaceStoodInForOpensOnItsStandInAndOkKeepsItsName) {
  // Asks Qt which face it really uses for Arial, so the test follows the fonts on the machine. If
  // Arial itself is there, nothing is stood in for and the test is skipped.
  const QString standIn = QFontInfo(QFont("Arial")).family();
  if (standIn == "Arial") GTEST_SKIP() << "Arial itself is installed";
  LOGFONT font = Font("Arial", int16_t(-(screenDpi_ * 12 / 72)));
  CHOOSEFONT cf = Record(&font);
  QString opened;
  auto ran = test::WhenShown<QFontDialog>([&](QFontDialog* dialog) {
    opened = dialog->currentFont().family();
    dialog->accept();
  });
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(opened, standIn);
  EXPECT_EQ(FaceName(font), "Arial");
  EXPECT_EQ(cf.iPointSize, 120);
}

// Needs no fixture, as the conversions get the resolution and the em-to-cell ratio as arguments.
TEST(FontChoiceTest, HeightsAndPointsConvertBothWays) {
  LOGFONT base;
  SetFaceName(base, "Arial");
  base.lfPitchAndFamily = 0x22;
  base.lfCharSet = 0;
  struct Case {
    int16_t height;
    int dpi;
    double emPerCell;
    int tenths;
  };
  // -16 at 96 dpi is 16 * 720 / 96 = 120 tenths. The positive 20 is a cell height, so it is first
  // scaled by 0.8 to an em of 16. Height 0 stands for the default and gives 120. -13 gives 97.5,
  // rounded up to 98.
  for (const Case& c : {Case{-16, 96, 1.0, 120}, Case{-50, 300, 1.0, 120}, Case{20, 96, 0.8, 120},
                        Case{0, 96, 1.0, 120}, Case{-13, 96, 1.0, 98}}) {
    base.lfHeight = c.height;
    EXPECT_EQ(ChoiceFromLogFont(base, c.dpi, c.emPerCell).pointTenths, c.tenths) << c.height << " at " << c.dpi;
  }
  FontChoice choice{"ARIAL", 100, 400};
  LOGFONT out = LogFontFromChoice(choice, base, 96);
  EXPECT_EQ(out.lfHeight, -13);                 // 13.33 rounds to 13
  EXPECT_EQ(out.lfPitchAndFamily, 0x22);        // the same face ignoring case keeps its pitch and family
  // A tenth of a point at 96 dpi is about 0.13 pixel, which would round to 0.
  choice.pointTenths = 1;
  EXPECT_EQ(LogFontFromChoice(choice, base, 96).lfHeight, -1);  // never 0, which would mean "default"
}

}  // namespace
}  // namespace tessaly
