/*
 * Drives the keyboard handling of a modeless dialog 600 by hand. The fixture creates and shows the
 * dialog and puts the focus in edit 401; the tests then post keys through Key and ShiftKey, which
 * pump them through IsDialogMessage, or pass it a MSG built on the spot. Results are read from the
 * focus and from the WM_COMMAND messages recorded in seen.
 */
#include "platform/window/input.h"
#include "tests/platform/dialog/dialog_test_support.h"

namespace tessaly::test {
namespace {

class DialogKeysTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Must follow the base SetUp, which turns the requirement for answers on.
    RequireDialogAnswers(false);
    dlg_ = CreateDialog(1, 600, owner_, &TestDialogProc);
    ASSERT_FALSE(IsNull(dlg_));
    ShowWindow(dlg_, SW_SHOW);
    SetFocus(GetDlgItem(dlg_, 401));
    Pump(dlg_);
    // Drops what creation, showing and focusing recorded, so that a test sees only the effects of
    // its own keys.
    seen.clear();
  }
  void TearDown() override {
    DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  int FocusId() const { return GetDlgCtrlID(GetFocus()); }
  // Shift is queued ahead of the key and released only after Key has pumped, so it counts as held
  // while the key is handled. Without the release it would stay down for the next key.
  void ShiftKey(uint16_t vk) {
    PostMessage(GetFocus(), WM_KEYDOWN, VK_SHIFT, 1);
    Key(dlg_, vk);
    PostMessage(GetFocus(), WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001));
    Pump(dlg_);
  }
  // Edit controls also notify through WM_COMMAND, so only messages with BN_CLICKED in the high
  // word of lParam count as presses. The id is in wParam.
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> out;
    for (const DialogSeen& s : Seen(WM_COMMAND)) {
      if (HIWORD(static_cast<uint32_t>(s.lParam)) == BN_CLICKED) out.push_back(s.wParam);
    }
    return out;
  }
  HWND dlg_{};
};

TEST_F(DialogKeysTest, TabVisitsTabStopsInOrderSkippingDisabledAndWraps) {
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) {
    Key(dlg_, VK_TAB);
    visited.push_back(FocusId());
  }
  // 601 has no tab stop, the static none, 300 is disabled.
  EXPECT_EQ(visited, (std::vector<int>{672, 600, 402, IDOK, IDCANCEL, 401}));
  ShiftKey(VK_TAB);
  EXPECT_EQ(FocusId(), IDCANCEL);
  ShiftKey(VK_TAB);
  EXPECT_EQ(FocusId(), IDOK);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheGroup) {
  // The group starts at 600 and ends before the label 403, which opens the next one, so the arrows
  // move between two buttons only.
  SetFocus(GetDlgItem(dlg_, 600));
  Key(dlg_, VK_DOWN);
  EXPECT_EQ(FocusId(), 601);
  Key(dlg_, VK_DOWN);
  EXPECT_EQ(FocusId(), 600);  // wraps inside the group
  Key(dlg_, VK_UP);
  EXPECT_EQ(FocusId(), 601);
  // The edit control keeps its arrows.
  SetFocus(GetDlgItem(dlg_, 401));
  Key(dlg_, VK_DOWN);
  EXPECT_EQ(FocusId(), 401);
}

TEST_F(DialogKeysTest, EnterPressesTheDefaultOrTheFocusedButton) {
  Key(dlg_, VK_RETURN);  // focus in the edit box: the default button
  ASSERT_EQ(Commands(), std::vector<WPARAM>{IDOK});
  auto command = Seen(WM_COMMAND).back();
  EXPECT_EQ(LOWORD(static_cast<uint32_t>(command.lParam)),
            static_cast<uint16_t>(GetDlgItem(dlg_, IDOK)));
  seen.clear();
  SetFocus(GetDlgItem(dlg_, IDCANCEL));
  Key(dlg_, VK_RETURN);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogKeysTest, EscapeIsCancel) {
  // The procedure answers 0 and nothing calls EndDialog, so the dialog stays usable for the second
  // half.
  Key(dlg_, VK_ESCAPE);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{IDCANCEL});
  // A disabled Cancel button refuses.
  seen.clear();
  EnableWindow(GetDlgItem(dlg_, IDCANCEL), false);
  SetFocus(GetDlgItem(dlg_, 401));
  Key(dlg_, VK_ESCAPE);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeysTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
  SendMessage(dlg_, DM_SETDEFID, 300, 0);
  EXPECT_EQ(SendMessage(dlg_, DM_GETDEFID, 0, 0), MAKELONG(300, DC_HASDEFID));
  Key(dlg_, VK_RETURN);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeysTest, TheDefaultLookFollowsTheFocusedPushButton) {
  // The button kind shares the style word with flags such as WS_TABSTOP, so it is masked out
  // before comparing.
  auto kind = [&](int id) {
    return static_cast<uint32_t>(GetWindowLong(GetDlgItem(dlg_, id), GWL_STYLE)) & kButtonKindMask;
  };
  EXPECT_EQ(kind(IDOK), BS_DEFPUSHBUTTON);
  SetFocus(GetDlgItem(dlg_, IDOK));
  Key(dlg_, VK_TAB);  // onto Cancel
  EXPECT_EQ(kind(IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(kind(IDOK), BS_PUSHBUTTON);
  Key(dlg_, VK_TAB);  // onto the edit box: OK is the default again
  EXPECT_EQ(kind(IDOK), BS_DEFPUSHBUTTON);
  EXPECT_EQ(kind(IDCANCEL), BS_PUSHBUTTON);
}

TEST_F(DialogKeysTest, MnemonicsActOnButtonsAndLabels) {
  // The match ignores case: 'c' finds "&Cancel", while "C&m" answers to m.
  MSG alt{GetFocus(), WM_SYSCHAR, 'c', 0, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dlg_, &alt));
  EXPECT_EQ(Commands(), std::vector<WPARAM>{IDCANCEL});
  // A label's mnemonic focuses the control after it.
  MSG label{GetFocus(), WM_SYSCHAR, 'S', 0, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dlg_, &label));
  EXPECT_EQ(FocusId(), 402);
  // Plain letters go into an edit box, not to the buttons.
  seen.clear();
  MSG typed{GetFocus(), WM_CHAR, 'c', 0, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dlg_, &typed));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeysTest, MessagesOfOtherWindowsAreNotTaken) {
  // A refusal tells the calling loop to translate and dispatch the message itself.
  MSG other{owner_, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_FALSE(IsDialogMessage(dlg_, &other));
  EXPECT_FALSE(IsDialogMessage(owner_, &other));  // not a dialog
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tessaly::test
