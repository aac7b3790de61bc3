/*
 * Sends made-up Qt events to windows and checks the messages, key states, focus, capture and
 * cursor that come of them. Mouse and key input is queued when the event arrives, so a test sends
 * events, calls Pump() and then reads what the window procedures recorded in `seen`. Clearing
 * `seen` beforehand keeps messages from the setup out of the counts. Focus changes are checked
 * without Pump(), since their messages are recorded during the call that causes them.
 */
#include "platform/window/input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QWidget>

#include "platform/base/resource_registry.h"
#include "platform/window/cursor.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using InputTest = WindowTest;


TEST_F(InputTest, ClickIsPostedInClientCoordinatesAfterItsSetCursor) {
  HWND parent = MakeTopLevel(200, 150);
  HWND child = MakeChild(parent, 20, 30, 100, 80, 5, WS_BORDER);
  Pump();
  seen.clear();
  PressMouse(child, 7, 9, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_TRUE(SeenOf({WM_LBUTTONDOWN}).empty());  // queued, not called
  Pump();
  // The child's WM_SETCURSOR, which its default handling offers the parent
  // first, then the click itself.
  auto got = SeenOf({WM_SETCURSOR, WM_LBUTTONDOWN});
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].hwnd, child);
  EXPECT_EQ(got[1].hwnd, parent);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(got[i].message, WM_SETCURSOR);
    // wParam names the window under the pointer, so it stays the child even when the parent is
    // being asked. The high word of lParam is the mouse message that caused the question: 513 is
    // 0x0201, WM_LBUTTONDOWN.
    EXPECT_EQ(static_cast<HWND>(got[i].wParam), child);
    EXPECT_EQ(got[i].lParam, MAKELPARAM(HTCLIENT, 513));
  }
  const Seen& down = got[2];
  EXPECT_EQ(down.hwnd, child);
  EXPECT_EQ(down.wParam, MK_LBUTTON | MK_SHIFT);
  // The child has a border, yet 7 and 9 come back unchanged: client coordinates begin inside it.
  EXPECT_EQ(GET_X_LPARAM(down.lParam), 7);
  EXPECT_EQ(GET_Y_LPARAM(down.lParam), 9);
  // Bit 0x8000 of GetKeyState means that the key or button is down.
  EXPECT_NE(GetKeyState(VK_LBUTTON) & 0x8000, 0);
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

struct DoubleClickCase {
  UINT classStyle;
  std::vector<UINT> expected;
};

class DoubleClickTest : public WindowTest, public ::testing::WithParamInterface<DoubleClickCase> {};

// DoubleClickMouse sends the same four Qt events in both cases. Only the third message differs: a
// class with CS_DBLCLKS gets WM_LBUTTONDBLCLK, one without it gets a second WM_LBUTTONDOWN.
TEST_P(DoubleClickTest, DoubleClicksOnlyForClassesThatAskForThem) {
  WNDCLASS wc;
  wc.style = GetParam().classStyle;
  wc.lpfnWndProc = &RecorderProc;
  wc.lpszClassName = "Clicks";
  ASSERT_TRUE(RegisterClass(wc));
  HWND w = CreateWindow("Clicks", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND{}, HMENU{}, 0, nullptr);
  Pump();
  seen.clear();
  DoubleClickMouse(w, 5, 5);
  Pump();
  EXPECT_EQ(MessagesSeen({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ClassStyles, DoubleClickTest,
    ::testing::Values(
        DoubleClickCase{CS_DBLCLKS, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        DoubleClickCase{0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}}));

TEST_F(InputTest, KeysBecomeKeyDownCharAndKeyUp) {
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  seen.clear();
  PressKey(w, Qt::Key_A, "a");
  ReleaseKey(w, Qt::Key_A);
  // No release follows, so this key adds two messages, WM_SYSKEYDOWN and WM_SYSCHAR, to the three
  // that the letter A gave.
  PressKey(w, Qt::Key_X, "x", Qt::AltModifier);
  Pump();
  auto got = SeenOf({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR});
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].message, WM_KEYDOWN);
  EXPECT_EQ(got[0].wParam, 'A');
  EXPECT_EQ(got[0].lParam & 0xFFFF, 1);  // repeat count
  EXPECT_EQ(got[1].message, WM_CHAR);
  EXPECT_EQ(got[1].wParam, 'a');
  EXPECT_EQ(got[2].message, WM_KEYUP);
  // Bit 31 of lParam is the transition flag, set when a key goes up.
  EXPECT_NE(static_cast<uint32_t>(got[2].lParam) & 0x80000000u, 0u);
  EXPECT_EQ(got[3].message, WM_SYSKEYDOWN);
  EXPECT_EQ(got[4].message, WM_SYSCHAR);
}

// Letters of the code page arrive as their bytes; one it cannot hold types
// nothing and beeps (it would otherwise arrive as '?').
TEST_F(InputTest, TypedLettersBecomeCodePageBytesOrABeep) {
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  seen.clear();
  // The counter may already stand above zero, so only its increase is checked.
  const int beeps = MessageBoxes().beeps;
  for (const char16_t* text : {u"\u00E9", u"\u20AC", u"\u00DF", u"\u0142"}) {
    PressKey(w, Qt::Key_unknown, QString::fromUtf16(text));
    ReleaseKey(w, Qt::Key_unknown);
  }
  Pump();
  auto chars = SeenOf({WM_CHAR});
  // Four letters were typed and three arrive. The euro sign shows that a real conversion takes
  // place: U+20AC becomes 0x80, where cutting off the high byte would give 0xAC. The last letter,
  // U+0142, is the one that beeps.
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wParam, 0xE9);
  EXPECT_EQ(chars[1].wParam, 0x80);
  EXPECT_EQ(chars[2].wParam, 0xDF);
  EXPECT_EQ(MessageBoxes().beeps, beeps + 1);
}

// The keypad flag tells apart keys that Qt gives the same code: Key_7 becomes VK_NUMPAD0 + 7 with
// it and '7' without it. Home gives VK_HOME even with the flag.
TEST_F(InputTest, KeypadDigitsAndOperatorsHaveTheirOwnVirtualKeys) {
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  struct Case {
    int qtKey;
    const char* text;
    Qt::KeyboardModifiers mods;
    WPARAM vk;
  } cases[] = {
      {Qt::Key_Plus, "+", Qt::KeypadModifier | Qt::ControlModifier, VK_ADD},  // Ctrl+keypad plus: Zoom In
      {Qt::Key_Minus, "-", Qt::KeypadModifier, VK_SUBTRACT},
      {Qt::Key_Asterisk, "*", Qt::KeypadModifier, VK_MULTIPLY},
      {Qt::Key_Slash, "/", Qt::KeypadModifier, VK_DIVIDE},
      {Qt::Key_Period, ".", Qt::KeypadModifier, VK_DECIMAL},
      {Qt::Key_7, "7", Qt::KeypadModifier, VK_NUMPAD0 + 7},
      {Qt::Key_Home, "", Qt::KeypadModifier, VK_HOME},  // NumLock off: the main keyboard's key
      {Qt::Key_Plus, "+", Qt::NoModifier, 0xBB},         // the main keyboard's plus
      {Qt::Key_7, "7", Qt::NoModifier, '7'},
  };
  for (const Case& c : cases) {
    seen.clear();
    PressKey(w, c.qtKey, c.text, c.mods);
    Pump();
    auto got = SeenOf({WM_KEYDOWN});
    ASSERT_EQ(got.size(), 1u) << c.text;
    EXPECT_EQ(got[0].wParam, c.vk) << c.text;
    // The key is released and the queue emptied before the next case, so that neither a held key
    // nor a waiting message carries over.
    ReleaseKey(w, c.qtKey, c.mods);
    Pump();
  }
}

// The key state follows the messages a program has taken from the queue, not the key itself. Tab
// therefore still reads as up between the press and the first Pump().
TEST_F(InputTest, KeyStateFollowsRetrievedKeys) {
  HWND w = MakeTopLevel();
  Pump();
  PressKey(w, Qt::Key_Tab, "\t");
  EXPECT_EQ(GetKeyState(VK_TAB) & 0x8000, 0);  // not retrieved yet
  Pump();
  EXPECT_NE(GetKeyState(VK_TAB) & 0x8000, 0);
  ReleaseKey(w, Qt::Key_Tab);
  Pump();
  EXPECT_EQ(GetKeyState(VK_TAB) & 0x8000, 0);
}

// Every key and mouse event carries Qt's modifier state, so a Shift, Ctrl
// or Alt whose release never reached a window (it went to a Qt dialog or
// menu) is up again at the next event.
TEST_F(InputTest, ModifierStateHealsAtTheNextKeyOrMouseEvent) {
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  struct Case {
    int qtKey;
    Qt::KeyboardModifier modifier;
    int vk;
  } cases[] = {{Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
               {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
               {Qt::Key_Alt, Qt::AltModifier, VK_MENU}};
  for (const Case& c : cases) {
    PressKey(w, c.qtKey, {}, c.modifier);
    Pump();
    EXPECT_NE(GetKeyState(c.vk) & 0x8000, 0) << c.vk;
    // F2 carries no modifier, and that alone must bring c.vk up again, as its release is never
    // sent.
    PressKey(w, Qt::Key_F2);
    Pump();
    EXPECT_EQ(GetKeyState(c.vk) & 0x8000, 0) << c.vk << " after a key";
    ReleaseKey(w, Qt::Key_F2);
    // The modifier goes down once more, so that the mouse move gets the same check on its own.
    PressKey(w, c.qtKey, {}, c.modifier);
    Pump();
    MoveMouse(w, 10, 10);
    Pump();
    EXPECT_EQ(GetKeyState(c.vk) & 0x8000, 0) << c.vk << " after a mouse move";
  }
  // A modifier held down since before: the next event reports it down.
  PressMouse(w, 5, 5, Qt::LeftButton, Qt::AltModifier);
  Pump();
  EXPECT_NE(GetKeyState(VK_MENU) & 0x8000, 0);
  // The release carries no modifier by default, so this event reports Alt as up.
  ReleaseMouse(w, 5, 5);
  Pump();
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(InputTest, DisabledWindowAndItsChildrenGetNoInput) {
  HWND parent = MakeTopLevel();
  HWND child = MakeChild(parent, 0, 0, 50, 50, 1);
  Pump();
  EnableWindow(parent, false);
  seen.clear();
  // The child is not disabled itself; its disabled parent is enough to keep the click away,
  // although IsWindowEnabled still returns true for the child below.
  PressMouse(child, 5, 5);
  PressKey(parent, Qt::Key_A, "a");
  Pump();
  EXPECT_TRUE(SeenOf({WM_LBUTTONDOWN, WM_KEYDOWN}).empty());
  EXPECT_FALSE(IsWindowEnabled(parent));
  EXPECT_TRUE(IsWindowEnabled(child));
  EnableWindow(parent, true);
  PressMouse(child, 5, 5);
  Pump();
  // `seen` was not cleared after enabling, so a count of one also proves that the earlier click
  // was dropped, not kept for later.
  EXPECT_EQ(SeenOf({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(InputTest, SystemModalWindowAloneGetsInputUntilItGoes) {
  HWND parent = MakeTopLevel(200, 100);
  HWND list = MakeChild(parent, 0, 0, 50, 50, 1);
  HWND other = MakeChild(parent, 100, 0, 50, 50, 2);
  Pump();
  SetSysModalWindow(list);
  seen.clear();
  PressMouse(other, 5, 5);
  PressMouse(parent, 80, 80);
  PressMouse(list, 5, 5);
  Pump();
  auto clicks = SeenOf({WM_LBUTTONDOWN});
  // The clicks on the sibling and on the parent are lost; only the one on the list itself gets
  // through.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].hwnd, list);
  SetCapture(list);  // a click outside reaches the list through its capture
  PressMouse(other, 5, 5);
  Pump();
  // `seen` still holds the first click, so the second entry is the one that the capture
  // redirected.
  ASSERT_EQ(SeenOf({WM_LBUTTONDOWN}).size(), 2u);
  EXPECT_EQ(SeenOf({WM_LBUTTONDOWN})[1].hwnd, list);
  ReleaseCapture();
  // Destroying the system-modal window is enough to end its hold; the sibling gets clicks again
  // without another call.
  DestroyWindow(list);
  EXPECT_TRUE(IsNull(GetSysModalWindow()));
  seen.clear();
  PressMouse(other, 5, 5);
  Pump();
  EXPECT_EQ(SeenOf({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(InputTest, FocusMovesWithKillThenSetFocus) {
  HWND parent = MakeTopLevel();
  HWND a = MakeChild(parent, 0, 0, 50, 50, 1);
  HWND b = MakeChild(parent, 60, 0, 50, 50, 2);
  SetFocus(a);
  seen.clear();
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(b), a);
  auto got = SeenOf({WM_SETFOCUS, WM_KILLFOCUS});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, a);
  EXPECT_EQ(got[0].message, WM_KILLFOCUS);
  // Each message names the other window in wParam: WM_KILLFOCUS the one gaining the focus,
  // WM_SETFOCUS the one losing it.
  EXPECT_EQ(static_cast<HWND>(got[0].wParam), b);
  EXPECT_EQ(got[1].hwnd, b);
  EXPECT_EQ(got[1].message, WM_SETFOCUS);
  EXPECT_EQ(static_cast<HWND>(got[1].wParam), a);
  EXPECT_EQ(GetFocus(), b);
  DestroyWindow(b);
  // The focus does not pass to the parent or the sibling when its window is destroyed.
  EXPECT_TRUE(IsNull(GetFocus()));
}

// Disabling the focus window (or its parent) takes the focus away, so that
// the SetFocus after enabling it again gives the keys back to it.
TEST_F(InputTest, DisablingTheFocusWindowLeavesNoFocusUntilItIsSetAgain) {
  HWND parent = MakeTopLevel();
  HWND child = MakeChild(parent, 0, 0, 50, 50, 1);
  SetFocus(child);
  seen.clear();
  EnableWindow(child, false);
  EXPECT_TRUE(IsNull(GetFocus()));
  ASSERT_EQ(SeenOf({WM_KILLFOCUS}).size(), 1u);
  EnableWindow(child, true);
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(SeenOf({WM_SETFOCUS}).size(), 1u);
  // The focus is in the child here, and disabling the parent takes it away as well.
  EnableWindow(parent, false);
  EXPECT_TRUE(IsNull(GetFocus()));
  EnableWindow(parent, true);
  HWND other = MakeChild(parent, 60, 0, 50, 50, 2);
  SetFocus(other);
  EnableWindow(child, false);  // a window without the focus leaves it where it is
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(InputTest, CaptureTakesMouseMessagesInItsOwnCoordinates) {
  HWND parent = MakeTopLevel(200, 100);
  HWND a = MakeChild(parent, 0, 0, 50, 50, 1);
  HWND b = MakeChild(parent, 100, 0, 50, 50, 2);
  Pump();
  // SetCapture returns the previous capture window, and there was none.
  EXPECT_TRUE(IsNull(SetCapture(a)));
  EXPECT_EQ(GetCapture(), a);
  seen.clear();
  MoveMouse(b, 5, 6);
  Pump();
  auto moves = SeenOf({WM_MOUSEMOVE, WM_SETCURSOR});
  ASSERT_EQ(moves.size(), 1u);  // no WM_SETCURSOR while captured
  EXPECT_EQ(moves[0].hwnd, a);
  // The pointer is at x = 5 in b, which begins at 100 in the parent, while a begins at 0; for a
  // that is 105, well beyond its own width of 50.
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 105);
  ReleaseCapture();
  seen.clear();
  MoveMouse(b, 5, 6);
  Pump();
  // The same move goes to b once the capture has been released.
  EXPECT_EQ(SeenOf({WM_MOUSEMOVE}).at(0).hwnd, b);
}

TEST_F(InputTest, WaitingMovesMergeIntoTheLatestButClicksSplitThem) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  MoveMouse(w, 1, 1);
  MoveMouse(w, 2, 2);
  MoveMouse(w, 3, 3);
  PressMouse(w, 3, 3);
  MoveMouse(w, 4, 4, Qt::LeftButton);
  MoveMouse(w, 5, 5, Qt::LeftButton);
  Pump();
  auto got = SeenOf({WM_MOUSEMOVE, WM_LBUTTONDOWN});
  // Six events leave three messages. The moves to 1, 2 and 3 become one at (3, 3), the click
  // stays, and the moves to 4 and 5 become one at (5, 5). Merging across the click would lose
  // where the pointer was before it.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(3, 3));
  EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[2].lParam, MAKELPARAM(5, 5));
  EXPECT_EQ(got[2].wParam, MK_LBUTTON);
}

TEST_F(InputTest, DefaultSetCursorShowsTheClassCursor) {
  WNDCLASS wc;
  wc.lpfnWndProc = &RecorderProc;
  wc.hCursor = LoadCursor(0, IDC_WAIT);
  wc.lpszClassName = "Waiting";
  ASSERT_TRUE(RegisterClass(wc));
  HWND w = CreateWindow("Waiting", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND{}, HMENU{}, 0, nullptr);
  Pump();
  // The arrow is set first, so the wait cursor checked below can only have come from the mouse
  // move.
  SetCursor(LoadCursor(0, IDC_ARROW));
  MoveMouse(w, 3, 3);
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  // SetClassWord returns the old value. The window already exists, so the next move also shows
  // that the class cursor is looked up anew and not fixed at creation.
  EXPECT_EQ(SetClassWord(w, GCW_HCURSOR, static_cast<WORD>(arrow)), static_cast<WORD>(LoadCursor(0, IDC_WAIT)));
  MoveMouse(w, 4, 4);
  Pump();
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(InputTest, PointerOverSomethingElseShowsTheArrowWithoutChangingTheCursor) {
  HWND w = MakeTopLevel();
  Pump();
  HCURSOR wait = LoadCursor(0, IDC_WAIT);
  SetCursor(wait);
  // The cursor is shown as Qt's application-wide override cursor, which also applies over widgets
  // that are not ours. That is why entering such a widget has to switch it to the arrow.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QWidget foreign;  // e.g. a desktop dialog
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&foreign, &enter);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  EXPECT_EQ(GetCursor(), wait);
  MoveMouse(w, 2, 2);
  // There is no Pump() before this check: the wait cursor must return while the move is being
  // delivered, before any message is retrieved.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(InputTest, CursorResourcesLoadOnceAndBadArtworkIsRefused) {
  CursorResource art;
  art.width = 16;
  art.height = 16;
  art.hotX = 8;
  art.hotY = 8;
  // One bit per pixel: 16 pixels are 2 bytes a row, and 16 rows make 32 bytes for each mask.
  art.andMask.assign(32, 0xFF);
  art.xorMask.assign(32, 0x00);
  RegisterCursorResource(10, art);
  HCURSOR first = LoadCursor(1, 10);
  EXPECT_FALSE(IsNull(first));
  EXPECT_EQ(LoadCursor(1, 10), first);
  // A number that was never registered gives a null cursor.
  EXPECT_TRUE(IsNull(LoadCursor(1, 99)));
  // Columns run from 0 to 15, so 16 is the first one outside.
  art.hotX = 16;  // hot spot outside the picture
  EXPECT_TRUE(IsNull(CreateCursor(1, art)));
  // The hot spot is valid again, so the mask cut to 4 of its 32 bytes is the only reason left for
  // a refusal.
  art.hotX = 0;
  art.xorMask.resize(4);
  EXPECT_TRUE(IsNull(CreateCursor(1, art)));
  ResetResources();
}

TEST_F(InputTest, ChildWindowFromPointFindsChildrenAndTheParent) {
  HWND parent = MakeTopLevel(200, 100);
  HWND a = MakeChild(parent, 10, 10, 50, 50, 1);
  HWND hidden = MakeChild(parent, 100, 10, 50, 50, 2);
  ShowWindow(hidden, SW_HIDE);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{15, 15}), a);
  // Right and bottom edges lie outside the child: it starts at 10 and is 50 wide, so 59 is its
  // last pixel and 60 already belongs to the parent.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{59, 59}), a);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{60, 60}), parent);
  // Hidden children are found like visible ones.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{110, 20}), hidden);
  // x = 250 lies beyond the parent's width of 200, so the result is null and not the parent.
  EXPECT_TRUE(IsNull(ChildWindowFromPoint(parent, POINT{250, 20})));
}

}  // namespace
}  // namespace tessaly::test
