/*
 * Runs modal and modeless dialogs from the two registered templates and checks results, owner
 * state, layout and item helpers. For a modal run a test first queues an answer, a result with an
 * optional action on the live dialog; DialogBox then runs the action and falls back on the queued
 * result if the dialog has not ended itself. Tests that queue nothing call
 * RequireDialogAnswers(false) first and end or destroy the dialog on their own. Messages reach the
 * test through TestDialogProc, which records them and asks the current handler, or through
 * OkCancel.
 */
#include <QTimer>

#include "platform/window/input.h"
#include "tests/platform/dialog/dialog_test_support.h"

#include <ostream>

namespace tessaly::test {
namespace {

// The procedure of a dialog that ends with 1 on OK (keeping the edit text)
// and 0 on Cancel.
std::string okText;
int OkCancel(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return 1;
  if (message != WM_COMMAND) return 0;
  if (wParam == IDOK) {
    char text[32];
    // The text is copied out here because the dialog and its controls are gone once DialogBox
    // returns. The buffer keeps at most 31 characters and the terminator.
    GetDlgItemText(dlg, 401, text, sizeof text);
    okText = text;
    EndDialog(dlg, 1);
    return 1;
  }
  if (wParam == IDCANCEL) {
    EndDialog(dlg, 0);
    return 1;
  }
  return 0;
}

TEST_F(DialogTest, InitDialogNamesTheFirstTabStopAndCarriesTheInitValue) {
  static int firstId = 0;
  handler = [](HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) firstId = GetDlgCtrlID(static_cast<HWND>(wParam));
    return message == WM_INITDIALOG ? 1 : 0;
  };
  // The handler never ends the dialog, so the 9 that DialogBoxParam returns can come only from
  // this answer.
  QueueDialogAnswer(600, 9);
  EXPECT_EQ(DialogBoxParam(1, 600, owner_, &TestDialogProc, 77), 9);
  auto init = Seen(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].lParam, 77);
  // 401 is the first item of the template and a tab stop, so its handle is the one passed in
  // wParam.
  EXPECT_EQ(firstId, 401);
  // The procedure sees nothing of the window's creation.
  EXPECT_TRUE(Seen(WM_CREATE).empty());
  EXPECT_TRUE(Seen(WM_NCCREATE).empty());
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_FALSE(IsWindow(init[0].dialog));  // destroyed after the run
}

TEST_F(DialogTest, TheAnswerDrivesTheRealControlsAndTheDialogsOwnResultCounts) {
  okText.clear();
  // The 5 is only the fallback result. OkCancel ends the dialog with 1 or 0 first, and that result
  // is the one returned.
  QueueDialogAnswer(600, 5, [](HWND dlg) {
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 401);  // WM_INITDIALOG answered true
    SetDlgItemText(dlg, 401, "8.5");
    // The key is posted, not sent, so that it passes through the dialog's loop, where Enter is
    // turned into the IDOK command. A sent message would go straight to the edit control's
    // procedure.
    PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);  // Enter presses OK
  });
  EXPECT_EQ(DialogBox(1, 600, owner_, &OkCancel), 1);
  EXPECT_EQ(okText, "8.5");

  QueueDialogAnswer(600, 5, [](HWND dlg) {
    PostMessage(GetDlgItem(dlg, 401), WM_KEYDOWN, VK_ESCAPE, 1);
  });
  EXPECT_EQ(DialogBox(1, 600, owner_, &OkCancel), 0);
}

// The outer answer's action itself calls DialogBox, so the inner run finishes before the outer
// result 3 is applied. Each level disables just its own owner: while 601 runs, both the outer
// dialog and owner_ are disabled, and ending 601 enables the outer dialog alone.
TEST_F(DialogTest, NestedModalDialogsReturnInOrderWithOwnersDisabled) {
  std::vector<std::string> order;
  HWND outer{};
  QueueDialogAnswer(600, 3, [&](HWND dlg) {
    outer = dlg;
    EXPECT_FALSE(IsWindowEnabled(owner_));
    int inner = DialogBox(1, 601, dlg, &TestDialogProc);
    order.push_back("inner " + std::to_string(inner));
    EXPECT_TRUE(IsWindowEnabled(dlg));  // the inner dialog's owner is enabled again
    EXPECT_FALSE(IsWindowEnabled(owner_));
  });
  QueueDialogAnswer(601, 7, [&](HWND dlg) {
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetParent(dlg), outer);
  });
  int result = DialogBox(1, 600, owner_, &TestDialogProc);
  order.push_back("outer " + std::to_string(result));
  EXPECT_EQ(order, (std::vector<std::string>{"inner 7", "outer 3"}));
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

// Answers are matched by template, not taken in plain order. Dialog 600 finds none, is refused
// with -1 and is logged; the answer for 601 stays queued until 601 runs and uses it up, so a
// second 601 is refused too. Refused dialogs never reach the procedure, hence the single
// WM_INITDIALOG.
TEST_F(DialogTest, AnswersMustFitTheTemplate) {
  QueueDialogAnswer(601, 1);
  EXPECT_EQ(DialogBox(1, 600, owner_, &TestDialogProc), -1);
  ASSERT_EQ(UnansweredDialogs().size(), 1u);
  EXPECT_EQ(UnansweredDialogs()[0], ResourceKey(600));
  EXPECT_EQ(PendingDialogAnswers(), 1u);  // still waiting for dialog 601
  EXPECT_EQ(DialogBox(1, 601, owner_, &TestDialogProc), 1);
  EXPECT_EQ(DialogBox(1, 601, owner_, &TestDialogProc), -1);  // none left, answers required
  EXPECT_EQ(UnansweredDialogs().size(), 2u);
  EXPECT_TRUE(Seen(WM_INITDIALOG).size() == 1u);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  RequireDialogAnswers(false);
  EXPECT_EQ(DialogBox(1, 999, owner_, &TestDialogProc), -1);
  EXPECT_TRUE(IsNull(CreateDialog(1, "NOSUCH", owner_, &TestDialogProc)));
}

TEST_F(DialogTest, EndDialogDuringInitDialogNeverShowsIt) {
  // Starts true so that the final check also proves the answer's action ran: it still gets the
  // dialog, hidden, although 42 is already the result.
  bool wasVisible = true;
  handler = [](HWND dlg, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dlg, 42);
    return 0;
  };
  QueueDialogAnswer(600, 1, [&](HWND dlg) { wasVisible = IsWindowVisible(dlg); });
  EXPECT_EQ(DialogBox(1, 600, owner_, &TestDialogProc), 42);
  EXPECT_FALSE(wasVisible);
}

TEST_F(DialogTest, CloseBecomesCancelByDefault) {
  // OkCancel returns 0 for WM_CLOSE, which leaves it to the default handling. That issues the
  // IDCANCEL command, and OkCancel then ends with 0 instead of the queued 5.
  QueueDialogAnswer(600, 5, [](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
  EXPECT_EQ(DialogBox(1, 600, owner_, &OkCancel), 0);
}

TEST_F(DialogTest, ControlsSitWhereTheirDialogUnitsSay) {
  QueueDialogAnswer(600, 0, [](HWND dlg) {
    // The template gives position and size, a RECT gives edges: 92 + 40 = 132 and 28 + 12 = 40.
    // MapDialogRect turns these units into pixels in place.
    RECT units{92, 28, 92 + 40, 28 + 12};  // edit 402
    ASSERT_TRUE(MapDialogRect(dlg, &units));
    RECT window;
    GetWindowRect(GetDlgItem(dlg, 402), &window);
    POINT topLeft{window.left, window.top};
    // GetWindowRect answers in screen coordinates, so the corner is moved into the dialog's client
    // area before it is compared with the mapped units.
    ScreenToClient(dlg, &topLeft);
    EXPECT_EQ(topLeft.x, units.left);
    EXPECT_EQ(topLeft.y, units.top);
    EXPECT_EQ(window.right - window.left, units.right - units.left);
    EXPECT_EQ(window.bottom - window.top, units.bottom - units.top);
    RECT client;
    GetClientRect(dlg, &client);
    // The template's 160 x 100 units measure the client area; the caption and frame come on top.
    RECT whole{0, 0, 160, 100};
    MapDialogRect(dlg, &whole);
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    // The dialog font reaches the controls.
    EXPECT_NE(SendMessage(dlg, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, 401, WM_GETFONT, 0, 0), SendMessage(dlg, WM_GETFONT, 0, 0));
  });
  DialogBox(1, 600, owner_, &TestDialogProc);
}

TEST_F(DialogTest, BaseUnitsFollowTheFont) {
  // One horizontal unit is a quarter of the base width and one vertical unit an eighth of the base
  // height, so 4 x 8 units map to exactly one base unit each way. With a base of 8 x 16 the result
  // would be 8 and 16 pixels.
  RECT systemUnits{0, 0, 4, 8};
  int32_t base = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(base), 0);
  EXPECT_GT(HIWORD(base), 0);
  QueueDialogAnswer(601, 0, [&](HWND dlg) {  // no DS_SETFONT: the system font
    ASSERT_TRUE(MapDialogRect(dlg, &systemUnits));
  });
  DialogBox(1, 601, owner_, &TestDialogProc);
  EXPECT_EQ(systemUnits.right, LOWORD(base));
  EXPECT_EQ(systemUnits.bottom, HIWORD(base));
  EXPECT_FALSE(MapDialogRect(owner_, &systemUnits));  // not a dialog
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
  RequireDialogAnswers(false);
  HWND dlg = CreateDialogParam(1, 601, owner_, &TestDialogProc, 5);
  ASSERT_FALSE(IsNull(dlg));
  EXPECT_TRUE(IsWindowEnabled(owner_));  // modeless: the owner stays usable
  EXPECT_EQ(Seen(WM_INITDIALOG).at(0).lParam, 5);
  // For a modeless dialog EndDialog succeeds but leaves the window alive; only DestroyWindow
  // removes it, and after that EndDialog has no dialog to act on.
  EXPECT_TRUE(EndDialog(dlg, 1));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_TRUE(DestroyWindow(dlg));
  EXPECT_FALSE(EndDialog(dlg, 1));
}

std::vector<std::pair<WPARAM, LPARAM>> ownerIdle;
// The owner's previous procedure, as returned by SetWindowLong. RecordIdle passes every message on
// to it, so the owner behaves as before while it is being watched.
LONG ownerProc = 0;
HWND runningDialog{};
LRESULT RecordIdle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE) {
    ownerIdle.emplace_back(wParam, lParam);
    EndDialog(runningDialog, 4);  // the owner ends the dialog once it has heard the wait
  }
  return CallWindowProc(ownerProc, hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, TheOwnerHearsWhenTheDialogWaits) {
  RequireDialogAnswers(false);
  ownerIdle.clear();
  ownerProc = SetWindowLong(owner_, GWL_WNDPROC, WindowProcValue(&RecordIdle));
  handler = [](HWND dlg, UINT message, WPARAM, LPARAM) {
    // The handle must be known before the loop first goes idle, because RecordIdle ends the dialog
    // through it.
    if (message == WM_INITDIALOG) runningDialog = dlg;
    return 0;
  };
  // Only a fallback, so a missing WM_ENTERIDLE fails the test instead of hanging it.
  QTimer::singleShot(10000, [] { EndDialog(runningDialog, 5); });
  EXPECT_EQ(DialogBox(1, 601, owner_, &TestDialogProc), 4);
  ASSERT_FALSE(ownerIdle.empty());
  EXPECT_EQ(ownerIdle[0].first, 0);  // MSGF_DIALOGBOX
  // The low word of lParam carries the waiting dialog's 16-bit handle. Only the handle's value is
  // compared, as the dialog no longer exists here.
  EXPECT_EQ(LOWORD(static_cast<uint32_t>(ownerIdle[0].second)), static_cast<uint16_t>(runningDialog));
}

struct IntCase {
  const char* text;
  bool isSigned;
  UINT value;
  bool translated;
};

// GoogleTest finds this by name and uses it to print the parameter readably in test output.
void PrintTo(const IntCase& c, std::ostream* os) {
  *os << '"' << c.text << '"' << (c.isSigned ? " signed" : " unsigned");
}

class DialogInts : public DialogTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DialogInts, GetDlgItemIntReadsLikeThePlatform) {
  const IntCase& c = GetParam();
  RequireDialogAnswers(false);
  HWND dlg = CreateDialog(1, 600, owner_, &TestDialogProc);
  ASSERT_FALSE(IsNull(dlg));
  SetDlgItemText(dlg, 401, c.text);
  // Starts as the opposite of what is expected, so a call that leaves the flag unwritten fails the
  // test.
  bool translated = !c.translated;
  EXPECT_EQ(GetDlgItemInt(dlg, 401, &translated, c.isSigned), c.value) << c.text;
  EXPECT_EQ(translated, c.translated) << c.text;
  DestroyWindow(dlg);
}

// Leading blanks are skipped and reading stops at the first non-digit, so "  42abc" gives 42.
// Values are held to 16 bits: 65535 fits unsigned and -32768 fits signed, while 65536 unsigned and
// 32768 signed are refused instead of wrapped. A refusal gives 0, so only the flag tells it from a
// real zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialogInts,
    ::testing::Values(IntCase{"12", false, 12, true}, IntCase{"  42abc", false, 42, true},
                      IntCase{"abc", false, 0, false}, IntCase{"", false, 0, false},
                      IntCase{"-5", true, static_cast<UINT>(-5), true},
                      IntCase{"-5", false, 0, false}, IntCase{"65535", false, 65535, true},
                      IntCase{"65536", false, 0, false}, IntCase{"32768", true, 0, false},
                      IntCase{"-32768", true, static_cast<UINT>(-32768), true}));

TEST_F(DialogTest, ItemHelpersReachTheControls) {
  RequireDialogAnswers(false);
  HWND dlg = CreateDialog(1, 600, owner_, &TestDialogProc);
  ASSERT_FALSE(IsNull(dlg));
  char text[16];
  // Only the sign argument differs between the two calls: the same 16 bits 0xFFFF are written as
  // -1 when signed and 65535 when not.
  SetDlgItemInt(dlg, 401, 0xFFFF, true);
  GetDlgItemText(dlg, 401, text, sizeof text);
  EXPECT_STREQ(text, "-1");
  SetDlgItemInt(dlg, 401, 0xFFFF, false);
  GetDlgItemText(dlg, 401, text, sizeof text);
  EXPECT_STREQ(text, "65535");
  EXPECT_FALSE(SetDlgItemText(dlg, 999, "x"));
  EXPECT_EQ(GetDlgItemText(dlg, 999, text, sizeof text), 0);
  // A missing control still empties the buffer, which held "65535" until now.
  EXPECT_STREQ(text, "");

  CheckDlgButton(dlg, 672, 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 672), 1);
  // Checks the third id and clears the rest of the range 600 to 601, so exactly one of the two
  // stays on.
  CheckRadioButton(dlg, 600, 601, 601);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 600), 0);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 601), 1);
  CheckRadioButton(dlg, 600, 601, 600);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 600), 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 601), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, 672, BM_GETCHECK, 0, 0), 1);
  // A missing control answers 0, the same as an unchecked button.
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  DestroyWindow(dlg);
}

}  // namespace
}  // namespace tessaly::test
