/*
 * Checks drop-down list combos through messages, keys and clicks, with the Qt popup standing for
 * the dropped list. The control is a frame widget with a QComboBox inside, so input goes to the
 * frame, the inner field or the popup's view, depending on what a user would be touching. Each
 * action is judged by the selection, the dropped state and the exact order of notifications. Tests
 * that look only at later events clear the recorded ones first.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/control/control_test_support.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

constexpr int kFaceCombo = 669;

class ComboBoxTest : public ControlTest {
 protected:
  // A drop-down list whose window, as on Windows, includes the dropped list's room.
  HWND MakeCombo(DWORD style = 0) {
    // Without CBS_SORT the items keep the order they are added in, so Arial is item 1. With it
    // Arial comes first, as item 0. Indexes in the tests depend on this.
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | style, 10, 10, 150, 120, kFaceCombo);
    for (const char* face : {"Courier New", "Arial", "Times New Roman"})
      SendText(combo, CB_ADDSTRING, 0, face);
    return combo;
  }
  static int Selected(HWND combo) { return SendMessage(combo, CB_GETCURSEL, 0, 0); }
  // The QComboBox is a child of the control's widget, not that widget itself.
  static QComboBox* Field(HWND combo) { return WidgetOf(combo)->findChild<QComboBox*>(); }
  // A real click lands on the field inside the control's frame.
  static void ClickField(HWND combo) {
    QComboBox* field = Field(combo);
    QPointF at(20, 8);
    QPointF global = QPointF(field->mapToGlobal(at.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    // Qt's button state for a release no longer includes the button being released, hence NoButton
    // here and LeftButton in the press.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &release);
  }
  // While the list is open its view handles the keys, so they are sent there and not to the field.
  static void SendToPopup(HWND combo, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Field(combo)->view(), &press);
  }
};

TEST_F(ComboBoxTest, ListMessagesWorkAsForAListBox) {
  HWND combo = MakeCombo(CBS_SORT);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  // -1 starts the search before the first item. The match ignores case but must cover the whole
  // text.
  EXPECT_EQ(SendText(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "arial"), 0);
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
  char face[32];
  EXPECT_EQ(SendText(combo, CB_GETLBTEXT, 2, face), 15);
  EXPECT_STREQ(face, "Times New Roman");
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 0, 0), 5);
  // The field's text is the selected item's.
  EXPECT_EQ(TextOf(combo), "Times New Roman");
  EXPECT_EQ(Field(combo)->currentText().toStdString(), "Times New Roman");
  // An index past the end is an error and also clears the selection, as the next two checks show.
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(Selected(combo), CB_ERR);
  EXPECT_EQ(TextOf(combo), "");
  EXPECT_TRUE(CodesFrom(combo).empty());
}

TEST_F(ComboBoxTest, ArrowKeysOnTheClosedFieldSelectAndNotify) {
  HWND combo = MakeCombo();
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  SetFocus(combo);
  // Drops what SetFocus caused, so only the keys' notifications are compared.
  seen.clear();
  // There are three items and the selection starts at 0. The third Down finds it already on the
  // last one, so there are two change notifications, not three.
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
    PressKey(combo, key);
    ReleaseKey(combo, key);
  }
  Pump();
  EXPECT_EQ(Selected(combo), 2);
  EXPECT_EQ(CodesFrom(combo), (std::vector<uint16_t>{CBN_SELCHANGE, CBN_SELCHANGE}));
  EXPECT_EQ(Notifications().back().id, kFaceCombo);
}

TEST_F(ComboBoxTest, ChoosingInTheDroppedListSelectsAndNotifies) {
  HWND combo = MakeCombo();
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  ClickField(combo);
  Pump();
  // An ASSERT, because the keys that follow make sense only with the list open.
  ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  EXPECT_EQ(GetFocus(), combo);
  // Moves the highlight from item 0 to item 1; Return makes it the selection.
  SendToPopup(combo, Qt::Key_Down);
  SendToPopup(combo, Qt::Key_Return);
  Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(Selected(combo), 1);
  EXPECT_EQ(TextOf(combo), "Arial");
  // The list closes before the change is reported, and moving the highlight sends nothing of its
  // own.
  EXPECT_EQ(CodesFrom(combo),
            (std::vector<uint16_t>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, AltDownAndF4OpenAndCloseTheList) {
  HWND combo = MakeCombo();
  SetFocus(combo);
  PressKey(combo, Qt::Key_Down, {}, Qt::AltModifier);
  Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  // Sent as a window message straight to the combo, and SendMessage returns once it is handled, so
  // no Pump is needed before the check.
  SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
}

TEST_F(ComboBoxTest, ClosingTheListWithoutAChoiceChangesNothing) {
  HWND combo = MakeCombo();
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  SetFocus(combo);
  seen.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, 1, 0);
  // Highlights another item so that Escape has something to discard; item 2 must stay selected,
  // with no change reported.
  SendToPopup(combo, Qt::Key_Up);
  SendToPopup(combo, Qt::Key_Escape);
  Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(Selected(combo), 2);
  EXPECT_EQ(CodesFrom(combo), (std::vector<uint16_t>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

// The dropped list is Qt's popup, which takes Qt's keyboard focus while it
// is open; on Windows the list never takes the focus from the window that has it.
TEST_F(ComboBoxTest, ADroppedListLeavesTheFocusWhereItWas) {
  HWND combo = MakeCombo();
  HWND edit = MakeControl("EDIT", WS_BORDER, 10, 150, 150, 20, 7);
  SetFocus(edit);
  // Lets the focus change finish before the record is cleared, so its messages are not blamed on
  // the list.
  Pump();
  ASSERT_EQ(GetFocus(), edit);
  seen.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, 1, 0);
  Pump();
  ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  EXPECT_EQ(GetFocus(), edit);
  SendToPopup(combo, Qt::Key_Escape);
  Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_TRUE(SeenOf({WM_KILLFOCUS, WM_SETFOCUS}).empty());
  EXPECT_TRUE(CodesFrom(edit).empty());  // no EN_KILLFOCUS / EN_SETFOCUS: the edit kept it throughout
  EXPECT_EQ(CodesFrom(combo), (std::vector<uint16_t>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, OnlyTheFieldTakesClicksTheListRoomBelowLetsThemThrough) {
  HWND combo = MakeCombo();
  QWidget* parent = WidgetOf(parent_);
  QWidget* widget = WidgetOf(combo);
  QPoint onField = widget->mapTo(parent, QPoint(20, 5));
  // The window is 120 high, so y = 100 falls in the room kept for the dropped list, well below the
  // field.
  QPoint below = widget->mapTo(parent, QPoint(20, 100));
  QWidget* hitField = parent->childAt(onField);
  // childAt returns the innermost widget, which may be the field inside the frame, so a descendant
  // counts as a hit too.
  EXPECT_TRUE(hitField == widget || widget->isAncestorOf(hitField));
  QWidget* hitBelow = parent->childAt(below);
  // childAt gives null where the parent has no child, so the pointer is tested before it is used.
  EXPECT_FALSE(hitBelow == widget || (hitBelow && widget->isAncestorOf(hitBelow)));
}

}  // namespace
}  // namespace tessaly::test
