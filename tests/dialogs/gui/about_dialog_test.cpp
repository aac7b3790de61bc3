/*
 * Runs the About box with its real dialog procedure and checks its texts, its painted picture and
 * what ends it. A test queues an action for the dialog and then starts it; the action runs while
 * the dialog is open and can read, paint or click it. If the action does not close the dialog, the
 * queued result comes back instead of the dialog's own, which is how a test sees that it stayed
 * open. The page sides come from Doc() and the memory figure from the replaceable free space
 * source, so both are set before the dialog starts.
 */
#include "dialogs/gui/about_dialog.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/free_memory.h"
#include "document/form_document.h"
#include "platform/base/message_box_codes.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/gui/program_dialog_fixture.h"
#include "tests/platform/support/dialog_testing.h"

namespace tessaly::test {
namespace {

// Has to differ from 1, the result of OK, so that a dialog left open cannot be taken for one that
// was answered.
constexpr int kUnanswered = 9;

class AboutDialogTest : public ProgramDialogTest {
 protected:
  // The action must be queued first, because DialogBox does not return until the dialog has ended.
  // The result is the dialog's own, or kUnanswered when the action left it open.
  int Run(std::function<void(HWND)> act) {
    QueueDialogAnswer(IDD_ABOUT, kUnanswered, std::move(act));
    return DialogBox(1, IDD_ABOUT, owner_, &ABOUTPROC);
  }
  // Texts of the dialog's controls, in creation order.
  static std::vector<std::string> Texts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
      char text[128] = {};
      GetWindowText(c, text, sizeof text);
      texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(AboutDialogTest, ShowsNameVersionPageSizeAndFreeMemory) {
  Doc().imageInfo.width = 2550;
  Doc().imageInfo.height = 3300;
  // 1234567 / 1024 is 1205.6, and the fraction is dropped: the dialog shows 1205 K.
  SetFreeSpaceSource([] { return uint64_t(1234567); });
  int result = Run([&](HWND dlg) {
    char caption[64] = {};
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "About Tessaly");
    std::vector<std::string> texts = Texts(dlg);
    // The labels are looked for anywhere among the controls, so their order is free. The three
    // values are read by control id instead, which ties each number to its field.
    for (const char* expected : {"Tessaly for Windows", "Version 2.10", "Width : ", "Height : ",
                                 "Memory : ", "Pixel", "&OK"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_EQ(ItemText(dlg, IDC_ABOUT_WIDTH), "2550");
    EXPECT_EQ(ItemText(dlg, IDC_ABOUT_HEIGHT), "3300");
    EXPECT_EQ(ItemText(dlg, IDC_ABOUT_MEMORY), "1205 K");
    UpdateWindow(dlg);
    EXPECT_TRUE(SaveWindowImage(dlg, ScratchPath("about_dialog.png")));
  });
  EXPECT_EQ(result, kUnanswered);
}

TEST_F(AboutDialogTest, PageSidesAreShownUnsigned) {
  // The 16 bits of -1 read without a sign are 0xFFFF, hence 65535 below.
  Doc().imageInfo.width = -1;  // whatever the info holds without a page
  Doc().imageInfo.height = 0;
  Run([&](HWND dlg) {
    EXPECT_EQ(ItemText(dlg, IDC_ABOUT_WIDTH), "65535");
    EXPECT_EQ(ItemText(dlg, IDC_ABOUT_HEIGHT), "0");
  });
}

TEST_F(AboutDialogTest, PictureIsPaintedAtItsPlaceInItsOwnSize) {
  HBITMAP picture = LoadBitmap(1, IDB_ABOUT_PICTURE);
  ASSERT_FALSE(IsNull(picture));
  BITMAP info;
  ASSERT_TRUE(GetObject(ToGdiObject(picture), sizeof info, &info));
  ASSERT_EQ(info.bmWidth, 97);
  ASSERT_EQ(info.bmHeight, 82);
  // Rows are bmWidthBytes apart. With four bytes for a pixel, 97 pixels take 388 bytes of each
  // row.
  std::vector<uint8_t> bits(size_t(info.bmWidthBytes) * info.bmHeight);
  GetBitmapBits(picture, uint32_t(bits.size()), bits.data());
  // The pixels have been copied into bits, so the bitmap can go before the dialog loads the
  // picture for itself.
  DeleteObject(picture);
  const std::string path = ScratchPath("about_picture_check.png");
  // The image has to be saved inside the action, since the window is gone once Run returns.
  Run([&](HWND dlg) {
    UpdateWindow(dlg);
    EXPECT_TRUE(SaveWindowImage(dlg, path));
  });
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  int differing = 0;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const uint8_t* p = &bits[size_t(y) * info.bmWidthBytes + size_t(x) * 4];  // B, G, R, 0
      // Differences are counted instead of checked one by one, so a misplaced picture gives one
      // failure and not up to 7954. The stored order is blue, green, red, while qRgb takes red
      // first.
      differing += shot.pixel(kAboutPictureX + x, kAboutPictureY + y) != qRgb(p[2], p[1], p[0]);
    }
  EXPECT_EQ(differing, 0);
  // Outside the picture the dialog keeps its light grey.
  EXPECT_EQ(shot.pixel(kAboutPictureX + 97, kAboutPictureY + 40), qRgb(192, 192, 192));
}

TEST_F(AboutDialogTest, OnlyOkEndsIt) {
  int result = Run([&](HWND dlg) {
    // The posted messages wait for the dialog's loop, where Escape gets its usual dialog key
    // handling. The two commands are sent straight to the dialog and arrive at once.
    PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessage(dlg, WM_CLOSE, 0, 0);
    SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    SendMessage(dlg, WM_COMMAND, 119, 0);
  });
  EXPECT_EQ(result, kUnanswered);

  result = Run([&](HWND dlg) { Click(dlg, IDOK); });
  EXPECT_EQ(result, 1);

  // Enter goes through the loop's key handling to the default button and must give the same result
  // as the click.
  result = Run([&](HWND) { PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 1); });
  EXPECT_EQ(result, 1);
}

TEST_F(AboutDialogTest, RunnerRunsDialog519OverTheOwner) {
  HWND shown{};
  // The handle is kept to prove that the dialog really came up, as the runner's call gives the
  // test nothing to check.
  QueueDialogAnswer(IDD_ABOUT, kUnanswered, [&](HWND dlg) {
    shown = dlg;
    EXPECT_FALSE(IsWindowEnabled(owner_));
    Click(dlg, IDOK);
  });
  RunAboutDialog(owner_);
  EXPECT_FALSE(IsNull(shown));
  // The queued answer was used up and no dialog opened without one, so exactly the expected dialog
  // was run.
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(UnansweredDialogs().empty());
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
}  // namespace tessaly::test
