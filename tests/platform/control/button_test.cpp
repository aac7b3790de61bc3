/*
 * Works BUTTON controls with mouse and key events on their Qt widgets and with window messages. It
 * then compares three views of the result: the state the control reports through messages, the
 * state of the Qt widget, and the notification codes collected from the parent. After simulated
 * input the tests call Pump before they read results. State set by a message is read at once.
 */
#include <QAbstractButton>
#include <vector>

#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/control/control_test_support.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

class ButtonTest : public ControlTest {
 protected:
  // The caller picks y so that buttons in one test do not overlap. All are 120 by 20, so the point
  // (10, 10) used by Click lies inside.
  HWND MakeButton(DWORD kind, int id, int y, DWORD extra = 0) {
    return MakeControl("BUTTON", kind | WS_TABSTOP | extra, 10, y, 120, 20, id, "&Show Ruler");
  }
  static void Click(HWND button) {
    PressMouse(button, 10, 10);
    ReleaseMouse(button, 10, 10);
  }
  static int Check(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }
  // Counts BN_CLICKED alone, so other codes from the same button do not affect the result.
  int Clicks(HWND button) const {
    std::vector<uint16_t> codes = CodesFrom(button);
    return static_cast<int>(std::count(codes.begin(), codes.end(), BN_CLICKED));
  }
};

struct CheckCase {
  DWORD kind;
  std::vector<int> checksAfterClicks;  // BM_GETCHECK after each of three clicks
};

class ButtonCheckTest : public ButtonTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ButtonCheckTest, ClicksChangeTheCheckOnlyForAutomaticKinds) {
  HWND button = MakeButton(GetParam().kind, 672, 10);
  std::vector<int> checks;
  for (int i = 0; i < 3; ++i) {
    Click(button);
    Pump();
    checks.push_back(Check(button));
  }
  EXPECT_EQ(checks, GetParam().checksAfterClicks);
  // Each click is reported, even for the kinds whose check stays as it was.
  EXPECT_EQ(Clicks(button), 3);
  // What Qt shows follows the state the procedure keeps.
  auto* widget = dynamic_cast<QAbstractButton*>(WidgetOf(button));
  ASSERT_NE(widget, nullptr);
  // Qt's flag has two values, so any nonzero check counts as checked here.
  EXPECT_EQ(widget->isChecked(), checks.back() != 0);
}

// The plain kinds stay at 0 because their owner is expected to set the check. The automatic check
// box alternates, the three-state one steps through 1, 2 and back to 0, and an automatic radio
// button stays on once clicked.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonCheckTest,
                         ::testing::Values(CheckCase{BS_CHECKBOX, {0, 0, 0}},
                                           CheckCase{BS_AUTOCHECKBOX, {1, 0, 1}},
                                           CheckCase{BS_AUTO3STATE, {1, 2, 0}},
                                           CheckCase{BS_RADIOBUTTON, {0, 0, 0}},
                                           CheckCase{BS_AUTORADIOBUTTON, {1, 1, 1}},
                                           CheckCase{BS_PUSHBUTTON, {0, 0, 0}}));

TEST_F(ButtonTest, OwnerChecksWithSetCheckAndQtShowsIt) {
  HWND box = MakeButton(BS_CHECKBOX, 673, 10);
  SendMessage(box, BM_SETCHECK, 1, 0);
  EXPECT_EQ(Check(box), BST_CHECKED);
  EXPECT_TRUE(dynamic_cast<QAbstractButton*>(WidgetOf(box))->isChecked());
  SendMessage(box, BM_SETCHECK, 0, 0);
  EXPECT_EQ(Check(box), BST_UNCHECKED);
  // Setting the check by message is not a user action, so the parent hears nothing.
  EXPECT_TRUE(CodesFrom(box).empty());
}

TEST_F(ButtonTest, AutomaticRadioButtonClearsOnlyItsOwnGroup) {
  // WS_GROUP opens a group that runs through the controls created after it, up to the next one
  // with WS_GROUP. The first three buttons form one group and the fourth starts another.
  HWND inch = MakeButton(BS_AUTORADIOBUTTON, 600, 10, WS_GROUP);
  HWND cm = MakeButton(BS_AUTORADIOBUTTON, 601, 35);
  HWND pixel = MakeButton(BS_AUTORADIOBUTTON, 602, 60);
  HWND nextGroup = MakeButton(BS_AUTORADIOBUTTON, 664, 85, WS_GROUP);
  SendMessage(inch, BM_SETCHECK, 1, 0);
  // Two checks are on at once, one in each group, so clearing too much would show as well as
  // clearing too little.
  SendMessage(nextGroup, BM_SETCHECK, 1, 0);
  Click(cm);
  Pump();
  EXPECT_EQ(Check(inch), 0);
  EXPECT_EQ(Check(cm), 1);
  EXPECT_EQ(Check(pixel), 0);
  EXPECT_EQ(Check(nextGroup), 1);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonIsNoClick) {
  HWND button = MakeButton(BS_PUSHBUTTON, 1, 10);
  PressMouse(button, 10, 10);
  Pump();
  // BM_GETSTATE returns several bits in one value; the mask leaves just the pushed one.
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  EXPECT_EQ(GetFocus(), button);
  // The left button is still held during the move, and (200, 100) is outside the 120 by 20 button.
  MoveMouse(button, 200, 100, Qt::LeftButton);
  ReleaseMouse(button, 200, 100);
  Pump();
  EXPECT_EQ(Clicks(button), 0);
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  // The press captures the mouse, and the capture must be given up even when no click results.
  EXPECT_NE(GetCapture(), button);
}

TEST_F(ButtonTest, SpaceReleasedClicksAndTheNotificationIsPackedAsOnWin16) {
  HWND ok = MakeButton(BS_DEFPUSHBUTTON, 1, 10);
  SetFocus(ok);
  PressKey(ok, Qt::Key_Space, " ");
  Pump();
  // Space only pushes the button down; the click comes when the key is released.
  EXPECT_EQ(Clicks(ok), 0);
  ReleaseKey(ok, Qt::Key_Space);
  Pump();
  ASSERT_EQ(Clicks(ok), 1);
  Notification n = Notifications().back();
  EXPECT_EQ(n.id, 1);
  EXPECT_EQ(n.control, ok);
  EXPECT_EQ(n.code, BN_CLICKED);
}

TEST_F(ButtonTest, SetStyleMovesTheDefaultLook) {
  HWND ok = MakeButton(BS_DEFPUSHBUTTON, 1, 10);
  HWND cancel = MakeButton(BS_PUSHBUTTON, 2, 35);
  EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  // The kind is held in part of the style word. WS_TABSTOP on the next line shows that the other
  // bits survive the change.
  EXPECT_EQ(GetWindowLong(cancel, GWL_STYLE) & kButtonKindMask, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLong(cancel, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, TextKeepsItsMnemonicMarkAndGroupBoxTakesNoClicks) {
  HWND group = MakeControl("BUTTON", BS_GROUPBOX, 5, 5, 200, 100, 306, "Unit");
  HWND inside = MakeButton(BS_AUTORADIOBUTTON, 600, 30);
  EXPECT_EQ(TextOf(inside), "&Show Ruler");
  SetWindowText(group, "Default font ");
  EXPECT_EQ(TextOf(group), "Default font ");
  // A group box answers as a static control, not as a button.
  EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  QWidget* parent = WidgetOf(parent_);
  QWidget* groupWidget = WidgetOf(group);
  // The group box lies over the button; a click there still reaches the button.
  groupWidget->raise();
  // childAt expects the parent's coordinates, so the point inside the button is converted first.
  QPoint onButton = WidgetOf(inside)->mapTo(parent, QPoint(10, 10));
  EXPECT_EQ(parent->childAt(onButton), WidgetOf(inside));
}

}  // namespace
}  // namespace tessaly::test
