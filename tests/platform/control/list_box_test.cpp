/*
 * Exercises list boxes through their Win16 messages and through simulated mouse and keyboard
 * input, covering sorting, selection, searching, notification and the copying of item text.
 * Changes made by message give their result at once and send the parent no notification, while
 * after user input the tests call Pump before they read the WM_COMMAND record. Some tests set
 * `hook` to act on a notification as it reaches the parent, even to destroy the list that is
 * sending it. DropListProc stands in front of a list's own procedure and takes Enter before the
 * list does.
 */
#include <QListWidget>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/param_pointer.h"
#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/control/control_test_support.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

constexpr int kListId = 303;

class ListBoxTest : public ControlTest {
 protected:
  HWND MakeList(DWORD style) { return MakeControl("LISTBOX", WS_BORDER | WS_VSCROLL | style, 10, 10, 150, 120, kListId); }
  static LRESULT Add(HWND list, const char* text) { return SendText(list, LB_ADDSTRING, 0, text); }
  // Asks for the length first, so the buffer always fits the item. A bad index yields the text
  // "<LB_ERR>", which a test can compare like any other item.
  static std::string ItemText(HWND list, int index) {
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return "<LB_ERR>";
    // One byte more than the length, for the terminating zero that LB_GETTEXT writes. It is
    // trimmed off again before returning.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = SendText(list, LB_GETTEXT, static_cast<WPARAM>(index), text.data());
    EXPECT_EQ(copied, length);
    text.resize(static_cast<size_t>(length));
    return text;
  }
  static std::vector<std::string> Items(HWND list) {
    std::vector<std::string> out;
    LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) out.push_back(ItemText(list, i));
    return out;
  }
  static int Selected(HWND list) { return SendMessage(list, LB_GETCURSEL, 0, 0); }
  // The client point in the middle of row `index` as the widget lays it out.
  static POINT RowPoint(HWND list, int index) {
    auto* widget = static_cast<QListWidget*>(WidgetOf(list));
    QRect row = widget->visualItemRect(widget->item(index));
    // The item's rectangle is relative to the viewport, whereas mouse messages use client
    // coordinates. The point therefore goes from viewport to widget, and then loses the client
    // origin.
    QPoint inWidget = widget->viewport()->mapTo(widget, row.center());
    QPoint client = inWidget - ClientOriginOf(list);
    return POINT{static_cast<int16_t>(client.x()), static_cast<int16_t>(client.y())};
  }
  static void Click(HWND list, int index) {
    POINT p = RowPoint(list, index);
    PressMouse(list, p.x, p.y);
    ReleaseMouse(list, p.x, p.y);
  }
};

TEST_F(ListBoxTest, SortedListPlacesEachStringIgnoringCaseAndAnswersItsIndex) {
  HWND list = MakeList(LBS_SORT);
  EXPECT_EQ(Add(list, "Times"), 0);
  EXPECT_EQ(Add(list, "arial"), 0);
  EXPECT_EQ(Add(list, "Courier"), 1);
  // "arial" is at 0 and compares equal, so the newcomer goes to 1 and pushes "Courier" to 2.
  EXPECT_EQ(Add(list, "ARIAL"), 1);  // after the equal one
  EXPECT_EQ(Add(list, "zapf"), 4);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"arial", "ARIAL", "Courier", "Times", "zapf"}));
  // Inserting at a position never sorts.
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, 0, "Wingdings"), 0);
  // An index of -1 appends. The list holds six items by now, so the new one gets index 6, even
  // though "Book" would sort earlier.
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), "Book"), 6);
  EXPECT_EQ(ItemText(list, 0), "Wingdings");
  EXPECT_EQ(ItemText(list, 6), "Book");
}

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderOfAdding) {
  HWND list = MakeList(0);
  for (const char* text : {"Letter size ", "Legal size", "A4 size"}) Add(list, text);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"Letter size ", "Legal size", "A4 size"}));
}

TEST_F(ListBoxTest, SelectionFollowsItsItemAndBadIndicesAnswerError) {
  HWND list = MakeList(LBS_SORT);
  for (const char* text : {"b", "d", "f"}) Add(list, text);
  EXPECT_EQ(Selected(list), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
  Add(list, "a");  // goes before the selected "d"
  // The list is now a, b, d, f. The selection stays with "d", whose index went from 1 to 2.
  EXPECT_EQ(Selected(list), 2);
  // LB_DELETESTRING answers the number of items left, here b, d and f.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(Selected(list), 1);
  EXPECT_EQ(ItemText(list, Selected(list)), "d");
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 2);  // the selected one
  // Deleting the selected item leaves nothing selected; the selection does not pass to a
  // neighbour.
  EXPECT_EQ(Selected(list), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 7, 0), LB_ERR);
  EXPECT_EQ(ItemText(list, 5), "<LB_ERR>");
  SendMessage(list, LB_SETCURSEL, 0, 0);
  // Index -1 clears the selection, and LB_ERR is the normal answer to that. The line before
  // selects an item so that there is something to clear.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(Selected(list), LB_ERR);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  // None of this was the user's doing: no notification.
  EXPECT_TRUE(CodesFrom(list).empty());
}

TEST_F(ListBoxTest, FindSearchesPrefixesIgnoringCaseAndWrapsRound) {
  HWND list = MakeList(0);
  for (const char* text : {"Arial", "Courier", "Arial Narrow", "Times"}) Add(list, text);
  EXPECT_EQ(SendText(list, LB_FINDSTRING, static_cast<WPARAM>(-1), "ari"), 0);
  // The search begins after the given index, so it passes over "Arial" at 0 and finds "Arial
  // Narrow" at 2.
  EXPECT_EQ(SendText(list, LB_FINDSTRING, 0, "ari"), 2);
  // From 2 it tries "Times", then wraps to the top and finds "Arial" at 0.
  EXPECT_EQ(SendText(list, LB_FINDSTRING, 2, "ari"), 0);
  // "Arial Narrow" is no exact match, so the search goes all the way round and ends on the item it
  // started from.
  EXPECT_EQ(SendText(list, LB_FINDSTRINGEXACT, 0, "ARIAL"), 0);
  EXPECT_EQ(SendText(list, LB_FINDSTRING, static_cast<WPARAM>(-1), "Helv"), LB_ERR);
  EXPECT_EQ(SendText(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), "t"), 3);
  EXPECT_EQ(Selected(list), 3);
}

TEST_F(ListBoxTest, ClickNotifiesOnReleaseEvenForTheSelectedItem) {
  HWND list = MakeList(LBS_NOTIFY);
  for (const char* text : {"one", "two", "three"}) Add(list, text);
  POINT p = RowPoint(list, 1);
  PressMouse(list, p.x, p.y);
  Pump();
  EXPECT_EQ(Selected(list), 1);
  std::vector<uint16_t> afterPress = CodesFrom(list);
  // The press already moves the selection, but the owner is not told until the release. Counting
  // one code leaves any focus notification out of it.
  EXPECT_EQ(std::count(afterPress.begin(), afterPress.end(), LBN_SELCHANGE), 0);
  ReleaseMouse(list, p.x, p.y);
  Click(list, 1);  // the current item again: the owner still hears of the choice
  Pump();
  std::vector<uint16_t> codes = CodesFrom(list);
  // One from the first release and one from the second click, although that click did not change
  // the selection.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 2);
  Notification last = Notifications().back();
  EXPECT_EQ(last.id, kListId);
  EXPECT_EQ(last.control, list);
  EXPECT_EQ(last.code, LBN_SELCHANGE);
}

TEST_F(ListBoxTest, DoubleClickNotifiesDoubleClick) {
  HWND list = MakeList(LBS_NOTIFY);
  for (const char* text : {"one", "two"}) Add(list, text);
  POINT p = RowPoint(list, 1);
  DoubleClickMouse(list, p.x, p.y);
  Pump();
  std::vector<uint16_t> codes = CodesFrom(list);
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_DBLCLK), codes.end());
  EXPECT_EQ(Selected(list), 1);
}

TEST_F(ListBoxTest, WithoutNotifyStyleOnlyFocusIsReported) {
  HWND list = MakeList(0);
  for (const char* text : {"one", "two"}) Add(list, text);
  Click(list, 1);
  Pump();
  EXPECT_EQ(Selected(list), 1);
  // Without LBS_NOTIFY the selection still moves, but no LBN_SELCHANGE is sent. The focus
  // notification does not depend on that style.
  EXPECT_EQ(CodesFrom(list), (std::vector<uint16_t>{LBN_SETFOCUS}));
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndNotifyOnlyWhenItMoves) {
  HWND list = MakeList(LBS_NOTIFY);
  for (const char* text : {"one", "two", "three"}) Add(list, text);
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SetFocus(list);
  // Discards the focus notification from SetFocus, so the comparison below sees the arrow keys
  // alone.
  seen.clear();
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
    PressKey(list, key);
    ReleaseKey(list, key);
  }
  Pump();
  EXPECT_EQ(Selected(list), 1);
  // Down to the last item, Down at the end (no move), Up.
  EXPECT_EQ(CodesFrom(list), (std::vector<uint16_t>{LBN_SELCHANGE, LBN_SELCHANGE}));
  // The search starts after the selected "two", passes "three" and wraps round to "one" at 0.
  TypeText(list, "o");  // the next item starting with "o"
  Pump();
  EXPECT_EQ(Selected(list), 0);
}

TEST_F(ListBoxTest, FocusNotificationsClearTheOtherListInTheFaxDialogManner) {
  HWND fax = MakeList(LBS_NOTIFY | LBS_SORT);
  // Its id differs from kListId, so the hook below can tell which list got the focus.
  HWND other = MakeControl("LISTBOX", WS_BORDER | LBS_NOTIFY | LBS_SORT, 170, 10, 140, 120, 305);
  Add(fax, "Telvane on Fax/Modem");
  Add(other, "HP LaserJet 4 on LPT1:");
  SendMessage(other, LB_SETCURSEL, 0, 0);
  hook = [&](HWND, UINT m, WPARAM id, LPARAM lParam, LRESULT*) {
    // Runs inside the notification of the clicked list. Clearing the other list here is done by
    // message, so it sends no notification that could bring the hook back in.
    if (m == WM_COMMAND && id == kListId && HIWORD(static_cast<uint32_t>(lParam)) == LBN_SETFOCUS)
      SendMessage(other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return false;
  };
  Click(fax, 0);
  Pump();
  EXPECT_EQ(Selected(fax), 0);
  EXPECT_EQ(Selected(other), LB_ERR);
  // The order matters to such an owner: the focus arrives first, and the other list is already
  // cleared when the choice is reported.
  EXPECT_EQ(CodesFrom(fax), (std::vector<uint16_t>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

// A replacement procedure in the manner of the toolbox drop lists: Enter is
// taken as the choice (posted to the owner) and never reaches the list.
struct DropListProc {
  static inline LONG original = 0;
  static inline HWND owner{};
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
      // Packed like a real notification, with the list's handle in the low word and the code in
      // the high word. Code 1 equals LBN_SELCHANGE, so a hook watching for that code sees this
      // message too.
      PostMessage(owner, WM_COMMAND, 906, MAKELPARAM(static_cast<uint16_t>(hwnd), 1));
      return 0;
    }
    return CallWindowProc(original, hwnd, message, wParam, lParam);
  }
};

TEST_F(ListBoxTest, SubclassTakesEnterWhileArrowsReachTheListWithTheKeyStillHeld) {
  HWND list = MakeControl("LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 134, 120, 906);
  for (const char* face : {"Arial", "Courier New", "Times New Roman"}) Add(list, face);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  // Set before the procedure goes in, since Proc posts to this window.
  DropListProc::owner = parent_;
  DropListProc::original = SetWindowLong(list, GWL_WNDPROC, WindowProcValue(&DropListProc::Proc));
  SetFocus(list);
  seen.clear();
  std::vector<bool> arrowHeld;
  hook = [&](HWND, UINT m, WPARAM, LPARAM lParam, LRESULT*) {
    if (m == WM_COMMAND && HIWORD(static_cast<uint32_t>(lParam)) == LBN_SELCHANGE)
      arrowHeld.push_back(GetKeyState(VK_DOWN) < 0);
    return false;
  };
  PressKey(list, Qt::Key_Down);
  // The list has to handle the key before the release is sent, otherwise the arrow would no longer
  // count as held when the owner is notified.
  Pump();
  ReleaseKey(list, Qt::Key_Down);
  PressKey(list, Qt::Key_Return, "\r");
  ReleaseKey(list, Qt::Key_Return);
  Pump();
  // The list's own change came while the arrow was down (the owner previews);
  // the posted choice carries the same code and came after the release.
  EXPECT_EQ(arrowHeld, (std::vector<bool>{true, false}));
  EXPECT_EQ(Selected(list), 1);
  std::vector<Notification> commands = Notifications();
  ASSERT_EQ(commands.size(), 2u);  // the list's own change, then the posted choice
  EXPECT_EQ(commands[1].id, 906);
  EXPECT_EQ(commands[1].code, 1);
}

// The toolbox drop list pattern: its owner destroys it on the choice.
TEST_F(ListBoxTest, OwnerMayDestroyTheListWhileItNotifies) {
  HWND list = MakeList(LBS_NOTIFY);
  for (const char* text : {"8", "10", "12"}) Add(list, text);
  std::string taken;
  hook = [&](HWND, UINT m, WPARAM, LPARAM lParam, LRESULT*) {
    if (m == WM_COMMAND && HIWORD(static_cast<uint32_t>(lParam)) == LBN_SELCHANGE) {
      // The text must be read before DestroyWindow, because afterwards there is no list left to
      // ask.
      taken = ItemText(list, Selected(list));
      DestroyWindow(list);
    }
    return false;
  };
  Click(list, 2);
  Pump();
  EXPECT_EQ(taken, "12");
  EXPECT_FALSE(IsWindow(list));
  // The list is destroyed during a mouse click, so it must not be left as the window that holds
  // the capture.
  EXPECT_NE(GetCapture(), list);
}

// A caller that names its buffer's size in the token gets no more written
// than that, in the list box and in the combo box's list alike.
TEST_F(ListBoxTest, ASizedBufferTokenBoundsTheItemText) {
  struct Case {
    const char* className;
    DWORD style;
    UINT add, getText;
  } cases[] = {{"LISTBOX", WS_BORDER, LB_ADDSTRING, LB_GETTEXT},
               {"COMBOBOX", CBS_DROPDOWNLIST, CB_ADDSTRING, CB_GETLBTEXT}};
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    HWND control = MakeControl(c.className, c.style, 10, 10, 150, 100, id++);
    SendText(control, c.add, 0, "Times New Roman");
    char buffer[12];
    std::memset(buffer, '#', sizeof buffer);
    // The first 6 bytes are the buffer; the rest must stay untouched.
    EXPECT_EQ(SendMessage(control, c.getText, 0, PointerParam(buffer, 6)), 5);
    EXPECT_STREQ(buffer, "Times");
    EXPECT_EQ(std::string(buffer + 6, 6), "######");
    char whole[32] = {};
    EXPECT_EQ(SendMessage(control, c.getText, 0, PointerParam(whole, sizeof whole)), 15);
    EXPECT_STREQ(whole, "Times New Roman");
    char none = '#';
    // A size of 0 leaves no room even for the terminating zero, so the byte must keep its '#'.
    EXPECT_EQ(SendMessage(control, c.getText, 0, PointerParam(&none, 0)), 0);
    EXPECT_EQ(none, '#');
    // Index 1 is past the single item. LB_ERR and CB_ERR are both -1, so one check serves both
    // controls.
    EXPECT_EQ(SendMessage(control, c.getText, 1, PointerParam(whole, sizeof whole)), LB_ERR);
  }
}

}  // namespace
}  // namespace tessaly::test
