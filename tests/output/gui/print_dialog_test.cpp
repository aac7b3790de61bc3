/*
 * Works the print dialog as a user would and reads the margins, units and options back from the
 * settings the dialog shares with the test. The fixture prints to a 300 dpi raster device, so
 * expected offsets can be worked out in pixels. Run queues a callback and then opens the dialog,
 * and the callback clicks, types or drags while it is open. Changes reach the shared settings at
 * once and outlast the dialog, so a second Run in a test starts from what the first one left.
 */
#include "output/gui/print_dialog.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>

#include "document/process_globals.h"
#include "output/print_dialog_geometry.h"
#include "output/print_settings.h"
#include "platform/base/message_box_codes.h"
#include "platform/dialog/dialog.h"
#include "tests/platform/support/dialog_testing.h"
#include "platform/print/print_devices.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/resource_ids.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

constexpr int kUnanswered = 7;  // what the answer ends a dialog with that did not end itself

// The raster printer at 300 dpi: letter paper, 2550 x 3300 pixels, no margins.
class PrintDialogTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // For the raster device the port is the path of the file it prints to.
    SetDefaultPrinter(kRasterDevice, kRasterDriver, dir_ + "page.pbm");
    Process().referenceDpi = 300;
    InstallPageInDocument(MakeBlankPage(2550, 3300), 300);
  }
  int Run(std::function<void(HWND)> act) {
    QueueDialogAnswer(IDD_PRINT, kUnanswered, std::move(act));
    return RunPrintDialog(owner_);
  }
  static RECT PaperBox(HWND dialog) {
    // Given in dialog units and turned into pixels by MapDialogRect, because the pixel size
    // depends on the dialog's font.
    RECT r{12, 12, 108, 148};
    MapDialogRect(dialog, &r);
    RECT client;
    GetClientRect(dialog, &client);
    r.bottom = client.bottom;  // upright paper reaches the client's bottom
    return r;
  }
  // Drags the picture from `from` to `to` (client pixels) with the mouse.
  static void Drag(HWND dialog, POINT from, POINT to) {
    // Each step is pumped before the next, so the dialog handles press, moves and release one by
    // one. The stop halfway makes it a real drag and not a single jump.
    PressMouse(dialog, from.x, from.y);
    Pump(dialog);
    MoveMouse(dialog, (from.x + to.x) / 2, (from.y + to.y) / 2, Qt::LeftButton);
    Pump(dialog);
    MoveMouse(dialog, to.x, to.y, Qt::LeftButton);
    Pump(dialog);
    ReleaseMouse(dialog, to.x, to.y);
    Pump(dialog);
  }
  static PrintSettings& S() { return CurrentPrintSettings(); }
};

// Rounding goes toward zero: 13 becomes 8 and -13 becomes -8, where rounding down would give -16.
// The second run types 7 and -7, which both become 0, and relies on the pixel unit kept from the
// first.
TEST_F(PrintDialogTest, OkStoresTypedMarginsAsMultiplesOfEight) {
  EXPECT_EQ(Run([](HWND d) {
              Click(d, kUnitPixel);
              TypeInto(d, IDC_LEFT_MARGIN, "13");
              TypeInto(d, IDC_TOP_MARGIN, "-13");
              Click(d, IDOK);
            }),
            1);
  EXPECT_EQ(S().printOffsetX, 8);
  EXPECT_EQ(S().printOffsetY, -8);
  EXPECT_EQ(S().unit, kUnitPixel);
  EXPECT_EQ(Run([](HWND d) {
              TypeInto(d, IDC_LEFT_MARGIN, "7");
              TypeInto(d, IDC_TOP_MARGIN, "-7");
              Click(d, IDOK);
            }),
            1);
  EXPECT_EQ(S().printOffsetX, 0);
  EXPECT_EQ(S().printOffsetY, 0);
}

TEST_F(PrintDialogTest, HalfAnInchIsShownInEveryUnit) {
  Run([](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, kUnitInch));
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN_UNIT), "Inch");
    TypeInto(d, IDC_LEFT_MARGIN, "0.5");
    // Typing changes the setting at once, before OK: 0.5 inch x 300 dpi = 150.
    EXPECT_EQ(S().printOffsetX, 150);
    Click(d, kUnitCm);
    // 150 pixels are 1.27 cm, shown with one decimal. The offset itself stays 150 when the unit
    // changes; reading the rounded 1.3 back would give about 153, and the pixel box below would
    // show it.
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), "1.3");
    EXPECT_EQ(ItemText(d, IDC_TOP_MARGIN_UNIT), "Cm");
    Click(d, kUnitPixel);
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), "150");
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN_UNIT), "Pixel");
    Click(d, IDCANCEL);
  });
}

// -37 / 300 is about -0.12, whose whole part is 0, so a sign taken from the whole part would be
// lost. 600 pixels are exactly 2 inches and are shown without a decimal.
TEST_F(PrintDialogTest, ANegativeMarginKeepsItsSign) {
  S().printOffsetX = -37;
  S().printOffsetY = 600;
  Run([](HWND d) {
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), "-0.1");
    EXPECT_EQ(ItemText(d, IDC_TOP_MARGIN), "2");
    Click(d, IDCANCEL);
  });
}

TEST_F(PrintDialogTest, TextOnlyPutsTheImageOnThePapersCorner) {
  // Starting away from zero lets the zeros at the end prove that choosing text only moved the
  // image.
  S().printOffsetX = 40;
  S().printOffsetY = 80;
  Run([](HWND d) {
    Click(d, kModeTextOnly);
    EXPECT_TRUE(IsDlgButtonChecked(d, kModeTextOnly));
    EXPECT_TRUE(IsDlgButtonChecked(d, kOptionPaperMargin));
    EXPECT_FALSE(IsDlgButtonChecked(d, kOptionPrintMargin));
    Click(d, IDOK);
  });
  EXPECT_EQ(S().mode, kModeTextOnly);
  EXPECT_EQ(S().option, kOptionPaperMargin);
  // This printer's printable area begins at the paper's corner.
  EXPECT_EQ(S().printOffsetX, 0);
  EXPECT_EQ(S().printOffsetY, 0);
}

TEST_F(PrintDialogTest, CentringUsesThePrintersSizeAndTheImagesResolution) {
  InstallPageInDocument(MakeBlankPage(2700, 3000), 300);
  Run([](HWND d) {
    Click(d, kOptionHorzCenter);
    // (2550 - 2700) / 2 = -75: an image wider than the paper hangs over equally on both sides.
    // Vertically, (3300 - 3000) / 2 = 150, and each centring option leaves the other direction
    // alone.
    EXPECT_EQ(S().printOffsetX, -75);
    EXPECT_EQ(S().printOffsetY, 0);
    Click(d, kOptionVertCenter);
    EXPECT_EQ(S().printOffsetY, 150);
    EXPECT_EQ(ItemText(d, IDC_TOP_MARGIN), "0.5");
    Click(d, kOptionPrintMargin);
    EXPECT_EQ(S().printOffsetX, 0);
    Click(d, IDOK);
  });
  // A 150 dpi image is measured at the printer's resolution: twice as wide.
  InstallPageInDocument(MakeBlankPage(1000, 1000), 150);
  Run([](HWND d) {
    Click(d, kOptionHorzCenter);
    EXPECT_EQ(S().printOffsetX, (2550 - 2000) / 2);
    // The offset is 275 pixels, or 0.917 inch, and the box shows 0.9.
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), "0.9");
    Click(d, IDOK);
  });
  // OK takes the margins as the boxes show them: 0.9 inch.
  EXPECT_EQ(S().printOffsetX, 270 / 8 * 8);
}

TEST_F(PrintDialogTest, CancelKeepsWhatWasChanged) {
  InstallPageInDocument(MakeBlankPage(2000, 3000), 300);
  EXPECT_EQ(Run([](HWND d) {
              Click(d, kOptionHorzCenter);
              Click(d, kUnitCm);
              Click(d, kModeFormOnly);
              Click(d, IDCANCEL);
            }),
            0);
  // (2550 - 2000) / 2 = 275, which is no multiple of 8. Cancel leaves the value as it is, while OK
  // would read the boxes and round.
  EXPECT_EQ(S().printOffsetX, 275);
  EXPECT_EQ(S().option, kOptionHorzCenter);
  EXPECT_EQ(S().unit, kUnitCm);
  EXPECT_EQ(S().mode, kModeFormOnly);
  Run([](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, kOptionHorzCenter));
    EXPECT_TRUE(IsDlgButtonChecked(d, kUnitCm));
    EXPECT_TRUE(IsDlgButtonChecked(d, kModeFormOnly));
    // 275 pixels at 300 dpi are 2.33 cm.
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), "2.3");
    Click(d, IDCANCEL);
  });
}

TEST_F(PrintDialogTest, DraggingThePictureBeyondThePaperStopsAtItsEdge) {
  InstallPageInDocument(MakeBlankPage(1275, 1650), 300);
  int16_t farX = 0, farY = 0;
  Run([&](HWND d) {
    const RECT paper = PaperBox(d);
    // The drag starts 5 pixels inside the picture, which lies at the paper's corner, and ends far
    // outside the dialog.
    Drag(d, POINT{int16_t(paper.left + 5), int16_t(paper.top + 5)}, POINT{2000, 2000});
    farX = S().printOffsetX;
    farY = S().printOffsetY;
    EXPECT_EQ(ItemText(d, IDC_LEFT_MARGIN), FormatMargin(farX, kUnitInch, 300));
    Click(d, IDCANCEL);
  });
  EXPECT_GT(farX, 2000);
  EXPECT_GT(farY, 3000);
  EXPECT_EQ(S().option, kOptionPrintMargin);  // dragging chooses no option
  // Back to the corner, so that the second drag takes hold of the picture at the same place.
  // Ending exactly on the paper's corner must give the same offsets as ending far beyond it.
  S().printOffsetX = S().printOffsetY = 0;
  Run([&](HWND d) {
    const RECT paper = PaperBox(d);
    Drag(d, POINT{int16_t(paper.left + 5), int16_t(paper.top + 5)}, POINT{paper.right, paper.bottom});
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(S().printOffsetX, farX);
  EXPECT_EQ(S().printOffsetY, farY);
}

TEST_F(PrintDialogTest, ThePreviewShowsThePictureOnThePaper) {
  InstallPageInDocument(MakeBlankPage(1275, 1650), 300);
  const std::string shot = dir_ + "preview.png";
  Run([&](HWND d) {
    // The window has to be painted before its image is saved.
    UpdateWindow(d);
    Pump(d);
    // An ASSERT in here leaves only the callback. The dialog is then still open and is ended with
    // kUnanswered.
    ASSERT_TRUE(SaveWindowImage(d, shot));
    const RECT paper = PaperBox(d);
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    const int width = paper.right - paper.left, height = paper.bottom - paper.top;
    // The half-size page fills the upper left quarter of the letter-wide sheet.
    EXPECT_EQ(image.pixelColor(paper.left + width / 4, paper.top + height / 8), QColor(0, 0, 255));
    // 1275 of 2550 pixels is half the width, so the picture ends at the middle of the sheet both
    // ways. Three quarters along is bare paper.
    EXPECT_EQ(image.pixelColor(paper.left + width * 3 / 4, paper.top + height * 3 / 4), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(192, 192, 192));  // the rulers' corner
    Click(d, IDCANCEL);
  });
}

}  // namespace
}  // namespace tessaly::test
