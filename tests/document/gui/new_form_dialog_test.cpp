/*
 * Drives the new form dialog as a user would and checks the page it leaves in NewForm(), the value
 * it ends with and the message shown when a size is refused. A test hands Run a function that
 * plays the user. It is queued first and called while the modal dialog is open, so checks inside
 * it see live controls and checks after Run see what stays behind. Resolution and display size
 * come from Process() and are set before the dialog opens, because opening already computes a
 * size. The runner tests near the end call RunNewFormDialog instead, which reports success and
 * hands out the size.
 */
#include "document/gui/new_form_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "platform/base/message_box_codes.h"
#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/gui/program_dialog_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

// Differs from 1 (OK) and 0 (Cancel), so a test can tell a dialog that stayed open from one that
// ended itself.
constexpr int kUnanswered = 7;  // what an answer ends a dialog with that did not end itself

// A reference printer of 2400 x 3200 pixels, and a 640 x 480 display.
class NewFormDialogTest : public ProgramDialogTest {
 protected:
  // The driver has to be registered before CreateIC asks for it by name. A null printer stops the
  // test here, because row 8 takes its size from this device.
  void SetUp() override {
    ProgramDialogTest::SetUp();
    DeviceDriver driver;
    driver.queryCaps = [](const std::string&, const std::string&, const void*, DeviceCaps& caps) {
      caps.horzRes = 2400;
      caps.vertRes = 3200;
      caps.logPixelsX = caps.logPixelsY = 300;
      return true;
    };
    RegisterDeviceDriver("NEWFORMPRN", driver);
    printer_ = CreateIC("NEWFORMPRN", "Test Printer", "LPT1:", nullptr);
    ASSERT_FALSE(IsNull(printer_));
    // Fixed values keep the results independent of the real screen. They are the size of row 7
    // and, at this display size, also the smallest page that OK accepts.
    Process().displayWidth = 640;
    Process().displayHeight = 480;
  }
  // Undoes SetUp in reverse: the context goes before the driver that answers for it, and the base
  // fixture comes last.
  void TearDown() override {
    DeleteDC(printer_);
    UnregisterDeviceDriver("NEWFORMPRN");
    ProgramDialogTest::TearDown();
  }

  // Opens the dialog, lets `act` work in it and returns the value it ended with. The answer must
  // be queued before DialogBoxParam, which does not return until the dialog has ended. For the
  // same reason `act` may capture a test's locals by reference. The printer handle travels to the
  // dialog procedure as a 16-bit value in the LPARAM.
  int Run(std::function<void(HWND)> act) {
    QueueDialogAnswer(IDD_NEW_FORM, kUnanswered, std::move(act));
    return DialogBoxParam(1, IDD_NEW_FORM, owner_, &NEWDLGPROC,
                          LPARAM(static_cast<uint16_t>(printer_)));
  }

  // Selects a row as the list does when the user picks it.
  static void SelectRow(HWND dialog, int row, uint16_t code = LBN_SELCHANGE) {
    HWND list = GetDlgItem(dialog, IDC_PAPER_LIST);
    // LB_SETCURSEL moves the selection without notifying the parent, so the WM_COMMAND is sent by
    // hand. It carries the list handle in the low word and the notification code in the high word.
    // Passing LBN_DBLCLK as `code` plays a double click.
    SendMessage(list, LB_SETCURSEL, WPARAM(row), 0);
    SendMessage(dialog, WM_COMMAND, IDC_PAPER_LIST, MAKELPARAM(static_cast<uint16_t>(list), code));
  }
  static std::string Width(HWND dialog) { return ItemText(dialog, IDC_PAPER_WIDTH); }
  static std::string Height(HWND dialog) { return ItemText(dialog, IDC_PAPER_HEIGHT); }

  HDC printer_{};
};

struct PaperCase {
  // Position in the paper list, which is also the value expected in newPaperIndex.
  int row;
  int16_t dpi;
  int32_t width, height;  // pixels of the reference device
};

class NewFormPaperTest : public NewFormDialogTest,
                         public ::testing::WithParamInterface<PaperCase> {};

TEST_P(NewFormPaperTest, OkLeavesTheRowsPageSize) {
  const PaperCase& c = GetParam();
  // Has to be set before Run, since the dialog multiplies paper sizes by it as soon as it opens.
  Process().referenceDpi = c.dpi;
  int result = Run([&](HWND dlg) {
    SelectRow(dlg, c.row);
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(NewForm().newPaperIndex, c.row);
  EXPECT_EQ(NewForm().newPageWidth, c.width);
  EXPECT_EQ(NewForm().newPageHeight, c.height);
  EXPECT_TRUE(messages_.empty());
}

// Rows 0 to 6 are real paper and scale with the resolution: A4, row 2, is 8.27 inches wide, giving
// 8.27 x 300 = 2481 and 8.27 x 200 = 1654. Rows 7 and 8 are the display and the printer in their
// own pixels, so they are the same at both resolutions.
INSTANTIATE_TEST_SUITE_P(
    Rows, NewFormPaperTest,
    ::testing::Values(PaperCase{0, 300, 2550, 3300}, PaperCase{1, 300, 2550, 4200},
                      PaperCase{2, 300, 2481, 3510}, PaperCase{3, 300, 1755, 2481},
                      PaperCase{4, 300, 1239, 1755}, PaperCase{5, 300, 1914, 3036},
                      PaperCase{6, 300, 1518, 2148}, PaperCase{7, 300, 640, 480},
                      PaperCase{8, 300, 2400, 3200},
                      PaperCase{0, 200, 1700, 2200}, PaperCase{1, 200, 1700, 2800},
                      PaperCase{2, 200, 1654, 2340}, PaperCase{3, 200, 1170, 1654},
                      PaperCase{4, 200, 826, 1170}, PaperCase{5, 200, 1276, 2024},
                      PaperCase{6, 200, 1012, 1432}, PaperCase{7, 200, 640, 480},
                      PaperCase{8, 200, 2400, 3200}));

TEST_F(NewFormDialogTest, OpensOnLetterInInchesWithTheSizeBoxesClosed) {
  int result = Run([&](HWND dlg) {
    HWND list = GetDlgItem(dlg, IDC_PAPER_LIST);
    // Rows 0 to 8 have sizes of their own; row 9 is the user size, and the size boxes open for it.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_INCH), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_CM), 0u);
    EXPECT_EQ(Width(dlg), "8.5");
    EXPECT_EQ(Height(dlg), "11");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_PAPER_WIDTH)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_PAPER_HEIGHT)));
    EXPECT_TRUE(SaveWindowImage(dlg, ScratchPath("new_form_dialog.png")));
  });
  EXPECT_EQ(result, kUnanswered);
  // Opening alone computes Letter at the reference resolution.
  EXPECT_EQ(NewForm().newPageWidth, 2550);
  EXPECT_EQ(NewForm().newPageHeight, 3300);
}

// The boxes are rewritten from the page size with one decimal, and a zero decimal is dropped.
// Letter is 8.5 x 2.54 = 21.59, shown as "21.6"; A4 is 8.27 x 2.54 = 21.006, shown as "21".
TEST_F(NewFormDialogTest, UnitButtonsShowTheSizeInTheirUnit) {
  Run([&](HWND dlg) {
    Click(dlg, IDC_UNIT_CM);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_CM), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_INCH), 0u);
    EXPECT_EQ(Width(dlg), "21.6");
    EXPECT_EQ(Height(dlg), "27.9");
    SelectRow(dlg, 2);  // A4
    EXPECT_EQ(Width(dlg), "21");
    EXPECT_EQ(Height(dlg), "29.7");
    Click(dlg, IDC_UNIT_PIXEL);
    EXPECT_EQ(Width(dlg), "2481");
    EXPECT_EQ(Height(dlg), "3510");
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_CM), 0u);
  });
  // The unit is stored as the control id of its button, not as a separate code.
  EXPECT_EQ(NewForm().newPageUnit, IDC_UNIT_PIXEL);
}

TEST_F(NewFormDialogTest, UserSizeTypedInCentimetres) {
  int result = Run([&](HWND dlg) {
    SelectRow(dlg, 9);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_PAPER_WIDTH)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_PAPER_HEIGHT)));
    EXPECT_EQ(Width(dlg), "8.5");  // the user row keeps the size it was given
    Click(dlg, IDC_UNIT_CM);
    TypeInto(dlg, IDC_PAPER_WIDTH, "10");
    EXPECT_EQ(NewForm().newPageWidth, 1181);  // 10 x 300 / 2.54 = 1181.1
    // The leading space and the trailing "cm" are both tolerated: the number between them is what
    // counts.
    TypeInto(dlg, IDC_PAPER_HEIGHT, " 30.5cm");
    EXPECT_EQ(NewForm().newPageHeight, 3602);  // 30.5 x 300 / 2.54 = 3602.4
    EXPECT_EQ(Width(dlg), "10");  // typed text stays as typed
    Click(dlg, IDC_UNIT_INCH);
    EXPECT_EQ(Width(dlg), "3.9");  // until the unit changes
    EXPECT_EQ(Height(dlg), "12");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  // Still the typed 10 cm. Had the rounded "3.9" been read back after the change to inches, the
  // width would be 3.9 x 300 = 1170.
  EXPECT_EQ(NewForm().newPageWidth, 1181);
  EXPECT_EQ(NewForm().newPageHeight, 3602);
}

TEST_F(NewFormDialogTest, SizeShownByTheProgramIsNotReadBackAsTyping) {
  Run([&](HWND dlg) {
    SelectRow(dlg, 9);  // keeps Letter, 2550 x 3300
    HWND box = GetDlgItem(dlg, IDC_PAPER_WIDTH);
    SetFocus(box);
    // A unit change while the width box has the focus rewrites it as "21.6";
    // read back, that would be 2551 pixels.
    SendMessage(dlg, WM_COMMAND, IDC_UNIT_CM,
                MAKELPARAM(static_cast<uint16_t>(GetDlgItem(dlg, IDC_UNIT_CM)), BN_CLICKED));
    // Without the focus in the box this test would prove nothing, because text set in a box that
    // lacks it is ignored anyway, as the next test shows.
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(Width(dlg), "21.6");
  });
  EXPECT_EQ(NewForm().newPageWidth, 2550);
  EXPECT_EQ(NewForm().newPageHeight, 3300);
}

TEST_F(NewFormDialogTest, TextInASizeBoxIsReadOnlyWhileItHasTheFocus) {
  Run([&](HWND dlg) {
    SelectRow(dlg, 9);
    SetFocus(GetDlgItem(dlg, IDC_PAPER_LIST));
    // Read as typing, one inch would make the width 300.
    SetDlgItemText(dlg, IDC_PAPER_WIDTH, "1");
    EXPECT_EQ(NewForm().newPageWidth, 2550);
  });
}

// One way to be refused. `unit` and `width` are used in the user row alone; for another row the
// paper itself is too small.
struct RefusedCase {
  const char* name;
  int16_t dpi;
  int row;            // 9 = type the width below
  uint16_t unit;
  const char* width;  // typed into the width box in the user row
};

class NewFormRefusedTest : public NewFormDialogTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NewFormRefusedTest, OkShowsInvalidPaperSizeAndStays) {
  const RefusedCase& c = GetParam();
  Process().referenceDpi = c.dpi;
  // Both are filled in while the dialog is open, because its window is gone by the time Run
  // returns.
  HWND shown{};
  bool openAfterOk = false;
  int result = Run([&](HWND dlg) {
    shown = dlg;
    SelectRow(dlg, c.row);
    if (c.row == 9) {
      Click(dlg, c.unit);
      TypeInto(dlg, IDC_PAPER_WIDTH, c.width);
    }
    Click(dlg, IDOK);
    openAfterOk = IsWindowVisible(dlg);
  });
  EXPECT_EQ(result, kUnanswered);  // OK did not end the dialog
  EXPECT_TRUE(openAfterOk);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].stringId, 63);
  EXPECT_EQ(messages_[0].text, "Invalid paper size!");
  EXPECT_EQ(messages_[0].owner, shown);
  // The mask keeps the icon bits of the style and drops the button bits, so this checks the icon
  // alone.
  EXPECT_EQ(messages_[0].style & 0xF0, MB_ICONEXCLAMATION);
}

// Each case breaks one limit. A6 at 75 dpi is 4.13 x 75, about 310 pixels, far below the 640 of
// the display. 639 misses that limit by one pixel. 110 inches gives 110 x 300 = 33000, more than
// the 32767 a signed 16-bit number can hold. Text without a number and a negative size are refused
// with the same message.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NewFormRefusedTest,
    ::testing::Values(RefusedCase{"A6At75Dpi", 75, 4, IDC_UNIT_INCH, ""},
                      RefusedCase{"NotANumber", 300, 9, IDC_UNIT_INCH, "abc"},
                      RefusedCase{"NarrowerThanTheScreen", 300, 9, IDC_UNIT_PIXEL, "639"},
                      RefusedCase{"Negative", 300, 9, IDC_UNIT_CM, "-30"},
                      RefusedCase{"WiderThanAPageRecord", 300, 9, IDC_UNIT_INCH, "110"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The limit itself is allowed: 640 passes here, while 639 is refused in the cases above.
TEST_F(NewFormDialogTest, ScreenSizedPageIsTheSmallestAccepted) {
  int result = Run([&](HWND dlg) {
    SelectRow(dlg, 9);
    Click(dlg, IDC_UNIT_PIXEL);
    TypeInto(dlg, IDC_PAPER_WIDTH, "640");
    TypeInto(dlg, IDC_PAPER_HEIGHT, "480");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(NewForm().newPageWidth, 640);
  EXPECT_EQ(NewForm().newPageHeight, 480);
}

// A large display does not raise the bar: Letter and A4 at 300 dpi are
// pages on a 2560 x 1440 or 3840 x 2160 screen too.
TEST_F(NewFormDialogTest, RealPaperIsAcceptedOnALargeDisplay) {
  for (PixelSize display : {PixelSize{2560, 1440}, PixelSize{3840, 2160}}) {
    Process().displayWidth = static_cast<int16_t>(display.width);
    Process().displayHeight = static_cast<int16_t>(display.height);
    // Letter is 2550 pixels wide and A4 2481, both narrower than either display, so a plain
    // comparison with the display width would refuse them.
    for (int row : {0, 2}) {
      messages_.clear();
      EXPECT_EQ(Run([&](HWND dlg) {
                  SelectRow(dlg, row);
                  Click(dlg, IDOK);
                }),
                1)
          << display.width << " row " << row;
      EXPECT_TRUE(messages_.empty());
    }
  }
}

TEST_F(NewFormDialogTest, CancelReturnsZeroWithoutCheckingTheSize) {
  Process().referenceDpi = 75;
  int result = Run([&](HWND dlg) {
    SelectRow(dlg, 4);  // too small for the screen
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(messages_.empty());

  // The key is posted, not sent, so that it passes through the dialog's message loop, where Escape
  // becomes IDCANCEL.
  result = Run([&](HWND) { PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); });
  EXPECT_EQ(result, 0);
}

// NewForm() outlives the dialog, and the next opening starts from it. Legal is 14 inches high, 14
// x 2.54 = 35.56, hence "35.6".
TEST_F(NewFormDialogTest, ReopensWithTheRowUnitAndSizeChosenLast) {
  ASSERT_EQ(Run([&](HWND dlg) {
              SelectRow(dlg, 1);  // Legal
              Click(dlg, IDC_UNIT_CM);
              Click(dlg, IDOK);
            }),
            1);
  Run([&](HWND dlg) {
    EXPECT_EQ(SendDlgItemMessage(dlg, IDC_PAPER_LIST, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_UNIT_CM), 1u);
    EXPECT_EQ(Width(dlg), "21.6");
    EXPECT_EQ(Height(dlg), "35.6");
  });

  // A typed size comes back too.
  ASSERT_EQ(Run([&](HWND dlg) {
              SelectRow(dlg, 9);
              Click(dlg, IDC_UNIT_PIXEL);
              TypeInto(dlg, IDC_PAPER_WIDTH, "1000");
              Click(dlg, IDOK);
            }),
            1);
  Run([&](HWND dlg) {
    EXPECT_EQ(Width(dlg), "1000");
    // Only the width was typed. The user row took over Legal's 14 x 300 = 4200 as its height and
    // kept it.
    EXPECT_EQ(Height(dlg), "4200");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_PAPER_WIDTH)));
  });
}

TEST_F(NewFormDialogTest, DoubleClickOnARowActsAsOk) {
  // Opens the dialog on A4, so ending on row 0 proves that the double click selected the row
  // before it acted as OK.
  NewForm().newPaperIndex = 2;
  int result = Run([&](HWND dlg) {
    HWND list = GetDlgItem(dlg, IDC_PAPER_LIST);
    DoubleClickMouse(list, 10, 4);  // the first row: Letter
    Pump(dlg);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(NewForm().newPaperIndex, 0);
  EXPECT_EQ(NewForm().newPageWidth, 2550);
  EXPECT_EQ(NewForm().newPageHeight, 3300);
}

TEST_F(NewFormDialogTest, DoubleClickOnATooSmallRowIsRefused) {
  Process().referenceDpi = 75;
  int result = Run([&](HWND dlg) { SelectRow(dlg, 4, LBN_DBLCLK); });
  EXPECT_EQ(result, kUnanswered);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].stringId, 63);
}

// The size starts as 1 x 2, a value no row gives, so a write after Cancel would show. Choosing row
// 8 before Cancel must not reach the caller.
TEST_F(NewFormDialogTest, RunnerGivesThePageSizeAfterOkOnly) {
  SIZE size{1, 2};
  QueueDialogAnswer(IDD_NEW_FORM, kUnanswered, [&](HWND dlg) {
    SelectRow(dlg, 2);  // A4
    Click(dlg, IDOK);
  });
  EXPECT_TRUE(RunNewFormDialog(owner_, printer_, &size));
  EXPECT_EQ(size.cx, 2481);
  EXPECT_EQ(size.cy, 3510);

  size = SIZE{1, 2};
  QueueDialogAnswer(IDD_NEW_FORM, kUnanswered, [&](HWND dlg) {
    SelectRow(dlg, 8);  // the printer, 2400 x 3200
    Click(dlg, IDCANCEL);
  });
  EXPECT_FALSE(RunNewFormDialog(owner_, printer_, &size));
  EXPECT_EQ(size.cx, 1);
  EXPECT_EQ(size.cy, 2);
  EXPECT_TRUE(UnansweredDialogs().empty());
}

TEST_F(NewFormDialogTest, PrinterRowWithoutAReferenceDeviceIsRefused) {
  SIZE size{1, 2};
  QueueDialogAnswer(IDD_NEW_FORM, kUnanswered, [&](HWND dlg) {
    SelectRow(dlg, 8);
    Click(dlg, IDOK);
  });
  // OK is refused because row 8 has no device to ask. The dialog then ends with kUnanswered, and
  // the runner reports failure for that too, so a non-zero dialog result is not enough for
  // success.
  EXPECT_FALSE(RunNewFormDialog(owner_, HDC{}, &size));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].stringId, 63);
}

}  // namespace
}  // namespace tessaly::test
