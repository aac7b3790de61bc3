// The edit panel's keys, clicked with the mouse.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/keypad_layout.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Presses the panel's keys by index, at the centre of the rectangle the layout gives for each, and
// reads the effect from the shared editing state, the current field and the focus. A click is a
// press and a release, each followed by a pump of the message queue; the repeat tests use the
// halves separately to hold a key down. Tests that need a form open a blank page at actual size
// first.
constexpr int kShiftKey = 0;
constexpr int kDownKey = 4;
constexpr int kEnterKey = 6;
constexpr int kSelectFieldKey = 9;
constexpr int kFirstKey = 12;
constexpr int kNextKey = 14;

class KeypadTest : public FillingTest {
protected:
  // Worked out from the panel's client area at each call, in the panel's own coordinates, which is
  // what the mouse helpers are given along with that window.
  POINT KeyCentre(int index) {
    RECT client{};
    GetClientRect(Panel(), &client);
    const RECT key = KeyRect(EditBoxRect(client), index);
    return POINT{int16_t((key.left + key.right) / 2), int16_t((key.top + key.bottom) / 2)};
  }
  // Leaves the button down, so a repeating key goes on acting while messages are pumped, until the
  // release or the loss of the mouse.
  void PressKeypad(int index) {
    const POINT at = KeyCentre(index);
    MoveMouse(Panel(), at.x, at.y);
    PressMouse(Panel(), at.x, at.y);
    Pump();
  }
  void ReleaseKeypad(int index) {
    const POINT at = KeyCentre(index);
    ReleaseMouse(Panel(), at.x, at.y);
    Pump();
  }
  void ClickKeypad(int index) {
    PressKeypad(index);
    ReleaseKeypad(index);
  }
  void Open() {
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 3000)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
};

TEST_F(KeypadTest, KeysDoNothingWhileNoFormIsOpen) {
  ASSERT_TRUE(Start());
  Pump();
  ClickKeypad(kShiftKey);
  EXPECT_FALSE(Editing().shiftLock);
}

TEST_F(KeypadTest, TheLockKeysToggleAndTheFocusReturnsToTheEditControl) {
  Open();
  ClickKeypad(kShiftKey);
  EXPECT_TRUE(Editing().shiftLock);
  EXPECT_EQ(GetFocus(), Edit());
  ClickKeypad(kShiftKey);
  EXPECT_FALSE(Editing().shiftLock);
  ClickKeypad(1);
  EXPECT_TRUE(Editing().ctrlLock);
}

TEST_F(KeypadTest, FieldKeysEnterAndSelectFieldAct) {
  Open();
  ClickView(100, 200);
  Type(u"one");
  ClickView(100, 500);
  Type(u"two");
  // A click on bare paper leaves no field current, so First is not helped by where the typing
  // ended.
  ClickView(700, 900);
  ClickKeypad(kFirstKey);
  EXPECT_EQ(TextOf(Current()), "one");
  ClickKeypad(kNextKey);
  EXPECT_EQ(TextOf(Current()), "two");
  ClickKeypad(kEnterKey);  // Enter from the last field: a bar below it
  EXPECT_EQ(Current(), -1);
  EXPECT_GT(Editing().inputMark.bottom, Record(1).rect.bottom);
  ClickView(700, 900);
  Editing().inputMark = RECT{100, 180, 100, 200};  // a bar standing inside "one"
  ClickKeypad(kSelectFieldKey);
  EXPECT_EQ(TextOf(Current()), "one");
}

// Held down, a repeating key acts at once, again after 500 ms, then every
// 40 ms until it is released.
TEST_F(KeypadTest, ARepeatingKeyRepeatsAfterHalfASecondThenEvery40Ms) {
  Open();
  ClickView(100, 300);
  const int16_t start = Editing().inputMark.bottom;
  // Each Down step lowers the mark by one pixel, so the distance from the start counts the key's
  // actions.
  auto acted = [&] { return Editing().inputMark.bottom - start; };
  const uint32_t pressed = GetTickCount();
  PressKeypad(kDownKey);
  EXPECT_EQ(acted(), 1);
  uint32_t second = 0;
  while (acted() < 2 && GetTickCount() - pressed < 10000) {
    WaitMessage();
    Pump();
    if (acted() >= 2) second = GetTickCount();
  }
  ASSERT_EQ(acted(), 2);
  // The delays are checked from below only, with 10 ms of slack for the tick count, so a slow
  // machine does not fail the test.
  EXPECT_GE(second - pressed, 490u);
  while (acted() < 7 && GetTickCount() - pressed < 10000) {
    WaitMessage();
    Pump();
  }
  const uint32_t fiveMore = GetTickCount() - second;
  // From the second action to the seventh are five intervals: 5 * 40 - 10 = 190 ms at least.
  EXPECT_GE(fiveMore, 5u * 40u - 10u);
  ReleaseKeypad(kDownKey);
  const int after = acted();
  // 150 ms covers three 40 ms intervals, so a repeat still running would move the mark.
  const uint32_t released = GetTickCount();
  while (GetTickCount() - released < 150) Pump();
  EXPECT_EQ(acted(), after);
  EXPECT_EQ(Editing().repeatKey, 0);
  EXPECT_EQ(GetCapture(), HWND{});
}

// Switching away from the program while a key repeats, or another window
// taking the mouse, ends the repeat: the lost release cannot run the mark away.
TEST_F(KeypadTest, ARepeatEndsWhenTheProgramLosesTheMouse) {
  Open();
  for (int way = 0; way < 2; ++way) {
    ClickView(100, 300);
    const int16_t start = Editing().inputMark.bottom;
    PressKeypad(kDownKey);
    ASSERT_EQ(Editing().repeatKey, kDownKey);
    // The button is not released in either round; only the switch away or the other window's
    // capture can end the repeat.
    if (way == 0)
      SendMessage(Main(), WM_ACTIVATEAPP, 0, 0);
    else
      SetCapture(View());
    const uint32_t from = GetTickCount();
    // Longer than the 500 ms delay: a repeat left running would have acted about 1 + 1 + 200 / 40
    // = 7 times, well over the 2 allowed below.
    while (GetTickCount() - from < 700) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Editing().repeatKey, 0) << way;
    EXPECT_LE(Editing().inputMark.bottom - start, 2) << way;
    ReleaseCapture();
  }
}

TEST_F(KeypadTest, TheHelpLineNamesTheKeyUnderThePointer) {
  Open();
  const POINT at = KeyCentre(kNextKey);
  MoveMouse(Panel(), at.x, at.y);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1114);  // "Select the next field"
  MoveMouse(Panel(), 2, 2);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1000);
}

}  // namespace
}  // namespace tessaly::test
