// Subclassing a widget-class window: the subclass procedure sees input
// first and only what it passes on reaches the Qt widget, in order with
// posted messages.
#include <QLineEdit>
#include <QKeyEvent>

#include "platform/base/param_pointer.h"
#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/support/qt_input.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

constexpr UINT kCommit = WM_USER + 11;

// A minimal control: a QLineEdit whose class procedure hands saved key
// events to the widget (text keys on WM_CHAR, the others on WM_KEYDOWN).
LRESULT LineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR || message == WM_KEYDOWN) {
    const QEvent* saved = SavedQtEvent(hwnd, message, wParam, lParam);
    bool hasText = saved != nullptr && !static_cast<const QKeyEvent*>(saved)->text().isEmpty();
    if ((message == WM_CHAR) == hasText) PassSavedQtEvent(hwnd, message, wParam, lParam);
    return 0;
  }
  if (message == WM_LBUTTONDOWN) {
    PassSavedQtEvent(hwnd, message, wParam, lParam);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LONG originalProc = 0;
std::vector<std::string> log;

QString LineText(HWND hwnd) { return static_cast<QLineEdit*>(WidgetOf(hwnd))->text(); }

// Swallows 'x'; after passing a character on, posts the commit request to
// the parent, whose handler must find the character already in the widget.
LRESULT FilterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) log.push_back("keydown seen, text " + LineText(hwnd).toStdString());
  if (message == WM_CHAR && wParam == 'x') return 0;
  LRESULT result = CallWindowProc(originalProc, hwnd, message, wParam, lParam);
  if (message == WM_CHAR) PostMessage(GetParent(hwnd), kCommit, 0, PointerParam(nullptr));
  return result;
}

class SubclassTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    log.clear();
    WNDCLASS existing;
    if (!GetClassInfo(0, "TestLine", &existing)) {
      WNDCLASS wc;
      wc.lpfnWndProc = &LineProc;
      wc.lpszClassName = "TestLine";
      ASSERT_TRUE(RegisterWidgetClass(wc, [](HWND, const CREATESTRUCT&, QWidget* parent) {
        return new QLineEdit(parent);
      }));
    }
    parent = MakeTopLevel(200, 100);
    line = CreateWindow("TestLine", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150, 24, parent,
                        static_cast<HMENU>(701), 0, nullptr);
    ASSERT_FALSE(IsNull(line));
    originalProc = SetWindowLong(line, GWL_WNDPROC, WindowProcValue(&FilterProc));
    ASSERT_EQ(WindowProcFromValue(originalProc), &LineProc);
    hook = [this](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == kCommit) log.push_back("commit sees " + LineText(line).toStdString());
      return false;
    };
    SetFocus(line);
    Pump();
  }
  HWND parent{};
  HWND line{};
};

TEST_F(SubclassTest, SubclassSeesKeysFirstAndOnlyWhatItPassesReachesTheWidget) {
  TypeText(line, "axb");
  EXPECT_EQ(LineText(line), "");  // nothing reaches the widget before the loop runs
  Pump();
  EXPECT_EQ(LineText(line), "ab");
  EXPECT_EQ(log, (std::vector<std::string>{"keydown seen, text ", "commit sees a",
                                           "keydown seen, text a", "keydown seen, text a",
                                           "commit sees ab"}));
}

TEST_F(SubclassTest, NonTextKeysPassOnWithTheKeyDown) {
  TypeText(line, "ab");
  PressKey(line, Qt::Key_Backspace, QString());
  Pump();
  EXPECT_EQ(LineText(line), "a");
}

TEST_F(SubclassTest, MessagesSentByTheProgramCarryNoQtEvent) {
  EXPECT_FALSE(PassSavedQtEvent(line, WM_CHAR, 'q', 1));
  EXPECT_EQ(SavedQtEvent(line, WM_CHAR, 'q', 1), nullptr);
  SendMessage(line, WM_CHAR, 'q', 1);
  EXPECT_EQ(LineText(line), "");
}

TEST_F(SubclassTest, RestoringTheProcedureEndsTheFilter) {
  EXPECT_EQ(SetWindowLong(line, GWL_WNDPROC, originalProc), WindowProcValue(&FilterProc));
  TypeText(line, "x");
  Pump();
  EXPECT_EQ(LineText(line), "x");
  EXPECT_EQ(SetWindowLong(line, GWL_WNDPROC, 12345), 0);  // not a procedure number
  EXPECT_EQ(GetWindowLong(line, GWL_WNDPROC), originalProc);
}

TEST_F(SubclassTest, WidgetClassWindowsHaveNoBackingStore) {
  EXPECT_EQ(BackingStoreOf(line), nullptr);
  EXPECT_NE(BackingStoreOf(parent), nullptr);
  EXPECT_EQ(WindowOfWidget(WidgetOf(line)), line);
  EXPECT_EQ(GetDlgItem(parent, 701), line);
  EXPECT_EQ(GetDlgCtrlID(line), 701);
}

}  // namespace
}  // namespace tessaly::test
