/*
 * Drives edit controls with Qt key, mouse and input-method events and with direct Win16 messages,
 * then checks text, selection, focus and the notifications the parent received. Subclass replaces
 * a control's window procedure, notes each message with the text held at that moment, and passes
 * on what it does not swallow through `original`, so tests can check order as well as outcome. Its
 * state is static, so it serves one control at a time, and a test sets its switches after Install.
 * Tests that type or click through Qt call Pump before reading results, while SendMessage acts
 * before it returns.
 */
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFont>
#include <QInputMethodEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/logfont.h"
#include "platform/base/param_pointer.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_qt.h"
#include "platform/window/input.h"
#include "tests/platform/control/control_test_support.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

constexpr int kEditId = 701;
constexpr UINT kCommitText = WM_USER + 11;

// A replacement edit procedure in the manner of the field editor: it records
// what it sees (with the text the control held at that moment), can swallow
// one character, and posts a commit request to the parent on Backspace and
// on printable characters before passing them on.
struct Subclass {
  static inline LONG original = 0;
  static inline std::vector<Seen> seen;
  static inline std::vector<std::string> textWhenSeen;
  static inline WPARAM swallowChar = 0;
  static inline bool swallowClicks = false;
  static inline HWND commitTo{};

  // The control's text read from its own procedure (GetWindowText would come back here).
  static std::string ControlText(HWND hwnd) {
    char buffer[256];
    LRESULT length = CallWindowProc(original, hwnd, WM_GETTEXT, sizeof buffer, PointerParam(buffer));
    return std::string(buffer, static_cast<size_t>(length));
  }

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back(Seen{hwnd, message, wParam, lParam});
    // Taken before the message is passed on, so it shows the text without this message's effect.
    // Both vectors grow together, and the same index in each belongs to the same message.
    textWhenSeen.push_back(ControlText(hwnd));
    // Zero means that no character is swallowed. A swallowed character returns here, before the
    // commit check, so it posts no request either.
    if (message == WM_CHAR && swallowChar != 0 && wParam == swallowChar) return 0;
    if (message == WM_LBUTTONDOWN && swallowClicks) return 0;
    // Backspace counts on its key-down only: its WM_CHAR carries 8, which is below 32, so one
    // press posts one request.
    bool commit = (message == WM_KEYDOWN && wParam == VK_BACK) || (message == WM_CHAR && wParam >= 32);
    // Posted rather than sent, so the parent handles it after this procedure has returned and the
    // control has processed the key.
    if (commit && !IsNull(commitTo)) PostMessage(commitTo, kCommitText, 0, 0);
    return CallWindowProc(original, hwnd, message, wParam, lParam);
  }

  // Clears what an earlier test left in the statics, then puts Proc in front of the control.
  // Calling it after setting swallowChar, swallowClicks or commitTo would wipe those settings.
  static void Install(HWND edit) {
    seen.clear();
    textWhenSeen.clear();
    swallowChar = 0;
    swallowClicks = false;
    commitTo = HWND{};
    // The returned value is the procedure being replaced. Proc needs it to reach the control, and
    // a second Install on another edit would overwrite it.
    original = SetWindowLong(edit, GWL_WNDPROC, WindowProcValue(&Proc));
  }

  // Keeps the order of arrival and repeated messages, so a test can compare whole sequences and
  // ignore unrelated traffic.
  static std::vector<UINT> Messages(std::vector<UINT> wanted) {
    std::vector<UINT> out;
    for (const Seen& s : seen) {
      if (std::find(wanted.begin(), wanted.end(), s.message) != wanted.end()) out.push_back(s.message);
    }
    return out;
  }
};

class EditControlTest : public ControlTest {
 protected:
  HWND MakeEdit(DWORD style = WS_BORDER | ES_AUTOHSCROLL, int width = 200) {
    return MakeControl("edit", style, 8, 8, width, 24, kEditId);
  }
  static std::pair<int, int> Selection(HWND edit) {
    // EM_GETSEL answers both ends in one value, the start in the low word and the end in the high
    // word.
    auto packed = static_cast<uint32_t>(SendMessage(edit, EM_GETSEL, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
  }
  static void Select(HWND edit, int start, int end) {
    // The cast turns -1 into 0xFFFF, which is how the 16-bit message spells "to the end" for the
    // end and "no selection" for the start.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(static_cast<uint16_t>(start), static_cast<uint16_t>(end)));
  }
};

TEST_F(EditControlTest, SubclassSeesEachKeyBeforeTheControlAndASwallowedKeyNeverArrives) {
  HWND edit = MakeEdit();
  Subclass::Install(edit);
  Subclass::swallowChar = 'x';
  TypeText(edit, "axb");
  Pump();
  EXPECT_EQ(TextOf(edit), "ab");
  // The procedure saw each WM_CHAR while the control still lacked that character.
  std::vector<std::string> beforeChars;
  for (size_t i = 0; i < Subclass::seen.size(); ++i) {
    if (Subclass::seen[i].message == WM_CHAR) beforeChars.push_back(Subclass::textWhenSeen[i]);
  }
  // Before 'a' the text is empty and before 'x' it is "a". It is still "a" before 'b', because the
  // 'x' was swallowed.
  EXPECT_EQ(beforeChars, (std::vector<std::string>{"", "a", "a"}));
  EXPECT_EQ(Subclass::Messages({WM_KEYDOWN, WM_CHAR}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR}));
}

TEST_F(EditControlTest, RequestPostedWhileHandlingAKeyRunsAfterTheControlProcessedIt) {
  HWND edit = MakeEdit();
  Subclass::Install(edit);
  Subclass::commitTo = parent_;
  std::vector<std::string> committed;
  // Reads the text at the moment the parent gets the request, so `committed` shows what a real
  // owner would find then.
  hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == kCommitText) committed.push_back(TextOf(edit));
    return false;
  };
  // One key at a time, as a person types (keys typed ahead are all queued
  // before any request, so every request would see the final text).
  TypeText(edit, "a");
  Pump();
  TypeText(edit, "b");
  Pump();
  PressKey(edit, Qt::Key_Backspace, "\b");
  ReleaseKey(edit, Qt::Key_Backspace);
  Pump();
  // Backspace posts on its key-down; the deletion happens at its WM_CHAR,
  // which comes first, so the commit reads the shortened text.
  EXPECT_EQ(committed, (std::vector<std::string>{"a", "ab", "a"}));
}

TEST_F(EditControlTest, TextSetByTheProgramNotifiesAChangeButNeverArrivesAsKeys) {
  HWND edit = MakeEdit();
  Subclass::Install(edit);
  SetWindowText(edit, "Hello");
  EXPECT_EQ(TextOf(edit), "Hello");
  EXPECT_EQ(GetWindowTextLength(edit), 5);
  EXPECT_TRUE(Subclass::Messages({WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
  EXPECT_EQ(Subclass::Messages({WM_SETTEXT}), (std::vector<UINT>{WM_SETTEXT}));
  // A change is reported as a pair, EN_UPDATE first and then EN_CHANGE.
  EXPECT_EQ(CodesFrom(edit), (std::vector<uint16_t>{EN_UPDATE, EN_CHANGE}));
  ASSERT_FALSE(Notifications().empty());
  EXPECT_EQ(Notifications().back().id, kEditId);
  // Setting the same text again is a change notification too, as on Windows.
  SetWindowText(edit, "Hello");
  // Two pairs by now, because the record was not cleared between the two calls.
  EXPECT_EQ(CodesFrom(edit).size(), 4u);
}

TEST_F(EditControlTest, TypingNotifiesEveryChange) {
  HWND edit = MakeEdit();
  TypeText(edit, "ok");
  Pump();
  EXPECT_EQ(CodesFrom(edit), (std::vector<uint16_t>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditControlTest, ArrowKeysMoveTheCaretAndTypingInsertsThere) {
  HWND edit = MakeEdit();
  TypeText(edit, "abc");
  // Two steps left from the end of "abc" put the caret at 1, so the X lands between 'a' and 'b'.
  for (int i = 0; i < 2; ++i) {
    PressKey(edit, Qt::Key_Left);
    ReleaseKey(edit, Qt::Key_Left);
  }
  TypeText(edit, "X");
  PressKey(edit, Qt::Key_End);
  PressKey(edit, Qt::Key_Delete);  // nothing right of the caret
  Pump();
  EXPECT_EQ(TextOf(edit), "aXbc");
  PressKey(edit, Qt::Key_Home);
  PressKey(edit, Qt::Key_Delete);
  Pump();
  EXPECT_EQ(TextOf(edit), "Xbc");
}

struct SelectionCase {
  int start, end;            // EM_SETSEL arguments (-1 allowed)
  int wantStart, wantEnd;    // EM_GETSEL afterwards
  const char* typedResult;   // text after typing "#" over the selection
};

class EditSelectionTest : public EditControlTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EditSelectionTest, SetSelThenTypeReplacesTheSelection) {
  const SelectionCase& c = GetParam();
  HWND edit = MakeEdit();
  SetWindowText(edit, "hello world");
  // Gives the caret a known place first. The case with -1 for both ends must leave it at 3, so '#'
  // splits the text into "hel#lo world".
  Select(edit, 3, 3);
  Select(edit, c.start, c.end);
  EXPECT_EQ(Selection(edit), std::make_pair(c.wantStart, c.wantEnd));
  SendMessage(edit, WM_CHAR, '#', 0);
  EXPECT_EQ(TextOf(edit), c.typedResult);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditSelectionTest,
    ::testing::Values(SelectionCase{0, -1, 0, 11, "#"},               // all
                      SelectionCase{2, 5, 2, 5, "he# world"},         // a range
                      SelectionCase{5, 2, 2, 5, "he# world"},         // reversed
                      SelectionCase{6, 100, 6, 11, "hello #"},        // end past the text
                      SelectionCase{-1, -1, 3, 3, "hel#lo world"},    // no selection, caret kept
                      SelectionCase{11, 11, 11, 11, "hello world#"}));  // caret at the end

TEST_F(EditControlTest, TextSetByTheProgramLeavesTheCaretAtTheEnd) {
  HWND edit = MakeEdit();
  SetWindowText(edit, "field");
  // Drops any selection without moving the caret, so the next character shows where SetWindowText
  // left it.
  Select(edit, -1, -1);
  SendMessage(edit, WM_CHAR, 's', 0);
  EXPECT_EQ(TextOf(edit), "fields");
}

TEST_F(EditControlTest, LimitStopsTypingButNotTheProgram) {
  HWND edit = MakeEdit();
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  TypeText(edit, "abcd");
  Pump();
  EXPECT_EQ(TextOf(edit), "abc");
  std::vector<uint16_t> codes = CodesFrom(edit);
  // The first three characters fit, and the refused 'd' accounts for the single EN_MAXTEXT.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 1);
  // The limit of 3 is still in force, yet all six characters are kept, because it does not apply
  // to SetWindowText.
  SetWindowText(edit, "abcdef");
  EXPECT_EQ(TextOf(edit), "abcdef");
  // A replacement is cut to what fits.
  SetWindowText(edit, "");
  // EM_REPLACESEL does respect the limit: with the text emptied there is room for three
  // characters, and "45" is lost.
  SendText(edit, EM_REPLACESEL, 0, "12345");
  EXPECT_EQ(TextOf(edit), "123");
}

TEST_F(EditControlTest, ShiftInsertPastesTheFirstLineWithinTheLimit) {
  HWND edit = MakeEdit();
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  QGuiApplication::clipboard()->setText("pasted\nsecond line");
  PressKey(edit, Qt::Key_Shift, {}, Qt::ShiftModifier);
  PressKey(edit, Qt::Key_Insert, {}, Qt::ShiftModifier);
  ReleaseKey(edit, Qt::Key_Insert, Qt::ShiftModifier);
  ReleaseKey(edit, Qt::Key_Shift);
  Pump();
  // The line break ends the pasted text at "pasted", six characters, and the limit of 5 then takes
  // off the last one. The cut is reported with EN_MAXTEXT.
  EXPECT_EQ(TextOf(edit), "paste");
  std::vector<uint16_t> codes = CodesFrom(edit);
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
}

TEST_F(EditControlTest, WithoutAutoScrollTypingStopsAtTheRightEdge) {
  HWND fixed = MakeControl("EDIT", WS_BORDER, 8, 8, 60, 24, 1);
  HWND scrolling = MakeControl("EDIT", WS_BORDER | ES_AUTOHSCROLL, 8, 40, 60, 24, 2);
  // Forty wide letters cannot fit in a control 60 pixels wide, whichever font is in use.
  std::string typed(40, 'W');
  for (char c : typed) {
    SendMessage(fixed, WM_CHAR, static_cast<WPARAM>(c), 0);
    SendMessage(scrolling, WM_CHAR, static_cast<WPARAM>(c), 0);
  }
  EXPECT_EQ(TextOf(scrolling), typed);
  std::string kept = TextOf(fixed);
  // How many letters fit depends on the font, so the test asks only that some were kept and some
  // refused.
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), typed.size());
  std::vector<uint16_t> codes = CodesFrom(fixed);
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
}

TEST_F(EditControlTest, GetWindowTextCutsToTheBufferLikeTheFieldEditorRelies) {
  HWND edit = MakeEdit();
  std::string longText(300, 'z');
  SetWindowText(edit, longText.c_str());
  char buffer[255];
  // One of the 255 bytes is taken by the terminating zero, which leaves 254 for text.
  EXPECT_EQ(GetWindowText(edit, buffer, sizeof buffer), 254);
  EXPECT_EQ(std::string(buffer), std::string(254, 'z'));
}

TEST_F(EditControlTest, ClickGivesTheFocusUnlessTheSubclassSwallowsIt) {
  HWND edit = MakeEdit();
  // Both edits have the same id and position, so the notifications are told apart by window
  // handle.
  HWND other = MakeEdit();
  SetFocus(other);
  Subclass::Install(edit);
  Subclass::swallowClicks = true;
  PressMouse(edit, 5, 5);
  ReleaseMouse(edit, 5, 5);
  Pump();
  EXPECT_EQ(GetFocus(), other);
  Subclass::swallowClicks = false;
  // Empties the parent's record, not Subclass::seen. Notifications from the setup would otherwise
  // spoil the exact comparisons below.
  seen.clear();
  PressMouse(edit, 5, 5);
  ReleaseMouse(edit, 5, 5);
  Pump();
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(CodesFrom(edit), (std::vector<uint16_t>{EN_SETFOCUS}));
  EXPECT_EQ(CodesFrom(other), (std::vector<uint16_t>{EN_KILLFOCUS}));
}

TEST_F(EditControlTest, ClickAfterTheTextPutsTheCaretAtItsEnd) {
  HWND edit = MakeEdit();
  SetWindowText(edit, "abc");
  Select(edit, 0, 0);
  // The point is inside the 200-pixel control but well to the right of "abc".
  PressMouse(edit, 150, 10);
  ReleaseMouse(edit, 150, 10);
  Pump();
  EXPECT_EQ(Selection(edit), std::make_pair(3, 3));
  // The same click sent by the program (no Qt event behind it) does the same.
  Select(edit, 0, 0);
  SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
  SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
  EXPECT_EQ(Selection(edit), std::make_pair(3, 3));
}

TEST_F(EditControlTest, SetFontShowsThatFontAndGetFontAnswersIt) {
  HWND edit = MakeEdit();
  LOGFONT lf;
  // A negative height gives the character height rather than the cell height, which is why the
  // widget must report 20 pixels.
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  SetFaceName(lf, "Liberation Serif");
  HFONT font = CreateFontIndirect(&lf);
  SendMessage(edit, WM_SETFONT, static_cast<WPARAM>(font), 1);
  EXPECT_EQ(static_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)), font);
  QFont shown = WidgetOf(edit)->font();
  EXPECT_EQ(shown.pixelSize(), 20);
  EXPECT_TRUE(shown.bold());
  EXPECT_EQ(shown.family(), "Liberation Serif");
  DeleteObject(font);
}

TEST_F(EditControlTest, DisabledEditTakesNoTyping) {
  HWND edit = MakeEdit();
  EnableWindow(edit, false);
  EXPECT_FALSE(WidgetOf(edit)->isEnabled());
  TypeText(edit, "no");
  Pump();
  EXPECT_EQ(TextOf(edit), "");
  EnableWindow(edit, true);
  EXPECT_TRUE(WidgetOf(edit)->isEnabled());
}

TEST_F(EditControlTest, InputMethodTextArrivesAsCharactersTheSubclassSees) {
  HWND edit = MakeEdit();
  Subclass::Install(edit);
  Subclass::swallowChar = 'x';
  // The preedit string is empty, so the event carries finished text only.
  QInputMethodEvent composed(QString(), {});
  composed.setCommitString(QString::fromUtf8("\xc3\xa9x"));  // e acute, then x
  QCoreApplication::sendEvent(WidgetOf(edit), &composed);
  Pump();
  // The e acute is the single byte 0xE9 in code page 1252. The 'x' was swallowed, but the
  // procedure still saw it, which makes two WM_CHAR messages.
  EXPECT_EQ(TextOf(edit), "\xe9");
  EXPECT_EQ(Subclass::Messages({WM_CHAR}), (std::vector<UINT>{WM_CHAR, WM_CHAR}));
}

TEST_F(EditControlTest, DoubleByteCharactersStayWhole) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  HWND edit = MakeEdit();
  const char twoChars[] = "\x82\xa0\x82\xa2";  // two hiragana, two bytes each
  SetWindowText(edit, twoChars);
  EXPECT_EQ(GetWindowTextLength(edit), 4);
  Select(edit, 1, 3);  // both ends inside a character
  // The start moves back from 1 to 0 and the end forward from 3 to 4, so a half-covered character
  // is selected whole.
  EXPECT_EQ(Selection(edit), std::make_pair(0, 4));
  char small[4];
  // Four bytes less the terminating zero leave three. The first character takes two and the second
  // would need two more.
  EXPECT_EQ(GetWindowText(edit, small, sizeof small), 2);  // not 3: no half character
  EXPECT_EQ(std::string(small), "\x82\xa0");
  Select(edit, 4, 4);
  // The character spans two messages, so the control has to hold on to the lead byte until the
  // trail byte arrives.
  SendMessage(edit, WM_CHAR, 0x82, 0);  // lead byte, then trail byte
  SendMessage(edit, WM_CHAR, 0xa4, 0);
  EXPECT_EQ(TextOf(edit), "\x82\xa0\x82\xa2\x82\xa4");
  // This fixture does not restore the code page itself, and later tests expect 1252.
  SetAnsiCodePage(1252);
}

}  // namespace
}  // namespace tessaly::test
