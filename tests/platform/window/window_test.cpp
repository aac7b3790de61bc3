/*
 * Exercises the window layer from outside: the tests make, move, raise and destroy windows, then
 * check the answers they get and the messages the windows were sent. Most windows are of the
 * recording class, and a test that counts messages usually clears the record after its set-up, so
 * that only the step under test shows. A test that must act in the middle of a message installs a
 * hook, which the recording procedure asks before it falls back on the default handling. Some
 * tests also look at the Qt widget behind a window to see that both sides agree.
 */
#include "platform/window/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/base/param_pointer.h"
#include "platform/window/modal_loop.h"
#include "platform/window/paint.h"
#include "platform/window/window_qt.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using WindowLifeTest = WindowTest;

TEST_F(WindowLifeTest, CreationSendsCreateSizeAndMoveWithTheCreationData) {
  int param = 99;
  const void* seenParam = nullptr;
  // Answering false leaves the message to the default procedure, so the hook can look at the
  // creation data without changing how the window comes up.
  hook = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    if (m == WM_CREATE) seenParam = ParamPointer<const CREATESTRUCT>(lp)->lpCreateParams;
    return false;
  };
  HWND parent = MakeTopLevel(300, 200);
  // Making the parent recorded messages of its own; they must go, or the count of four below would
  // include them.
  seen.clear();
  HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_BORDER, 10, 20, 50, 40, parent,
                            static_cast<HMENU>(900), 0, &param);
  ASSERT_FALSE(IsNull(child));
  EXPECT_EQ(seenParam, &param);
  auto got = SeenOf({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE});
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].message, WM_NCCREATE);
  EXPECT_EQ(got[1].message, WM_CREATE);
  EXPECT_EQ(got[2].message, WM_SIZE);
  // 50 x 40 less one pixel of border on each side gives 48 x 38.
  EXPECT_EQ(got[2].lParam, MAKELPARAM(48, 38));  // the client area inside the border
  EXPECT_EQ(got[3].message, WM_MOVE);
  // The move names the corner of the client area, not of the window: 10 + 1 and 20 + 1.
  EXPECT_EQ(got[3].lParam, MAKELPARAM(11, 21));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetDlgCtrlID(child), 900);
}

TEST_F(WindowLifeTest, CreateAnsweredWithMinusOneGivesNoWindow) {
  hook = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_CREATE) return false;
    *r = -1;
    // True makes the recording procedure return the -1 set above instead of calling the default
    // procedure.
    return true;
  };
  HWND w = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, 0, nullptr);
  EXPECT_TRUE(IsNull(w));
  // A window that refuses its own creation still gets WM_DESTROY, exactly once, so clean-up done
  // there runs in this case too.
  EXPECT_EQ(MessagesSeen({WM_DESTROY}).size(), 1u);
  EXPECT_TRUE(IsNull(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, 0, nullptr)));
}

TEST_F(WindowLifeTest, DestroyTellsTheWindowThenItsChildrenAndOwnedWindows) {
  HWND main = MakeTopLevel();
  HWND a = MakeChild(main, 0, 0, 10, 10, 1);
  HWND a1 = MakeChild(a, 0, 0, 5, 5, 2);
  HWND owned = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 10, 10, main, HMENU{}, 0, nullptr);
  seen.clear();
  EXPECT_TRUE(DestroyWindow(main));
  std::vector<HWND> order;
  for (const Seen& s : SeenOf({WM_DESTROY})) order.push_back(s.hwnd);
  // Parents come before their children, and the whole tree of children (a, then a1 inside it)
  // before the owned popup, which is no child of main.
  EXPECT_EQ(order, (std::vector<HWND>{main, a, a1, owned}));
  for (HWND h : {main, a, a1, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowLifeTest, DestroyFromWithinWmDestroyIsHarmless) {
  HWND w = MakeTopLevel();
  hook = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_DESTROY) {
      // The window is already being destroyed here; the nested call answers true but must not send
      // a second WM_DESTROY, which the count at the end checks.
      EXPECT_TRUE(DestroyWindow(h));
    }
    return false;
  };
  EXPECT_TRUE(DestroyWindow(w));
  EXPECT_EQ(MessagesSeen({WM_DESTROY}).size(), 1u);
}

TEST_F(WindowLifeTest, WindowDestroyedInsideAQtResizeOutlivesAModalLoopThere) {
  HWND w = MakeTopLevel();
  Pump();
  bool done = false;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // Once the window is destroyed IsWindow answers false, so a further WM_SIZE arriving while the
    // modal loop runs does not start a second one.
    if (m == WM_SIZE && IsWindow(h) && !done) {
      DestroyWindow(h);
      // Posted to no window, because the only one is gone; the loop's preTranslate sees it, sets
      // done and so ends the loop.
      PostMessage(HWND{}, WM_USER, 0, 0);
      ModalLoopOptions options;
      options.preTranslate = [&](MSG& msg) {
        done = msg.message == WM_USER;
        return done;
      };
      RunModalLoop(HWND{}, [&] { return done; }, options);
    }
    return false;
  };
  WidgetOf(w)->resize(150, 90);  // the desktop resizes it: WM_SIZE from inside Qt
  EXPECT_TRUE(done);
  EXPECT_FALSE(IsWindow(w));
  Pump();  // the widget goes once Qt's handler is over
}

TEST_F(WindowLifeTest, MoveWindowReportsSizeAndRedrawsAsTheClassAsks) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &RecorderProc;
  wc.lpszClassName = "Redraws";
  ASSERT_TRUE(RegisterClass(wc));
  HWND parent = MakeTopLevel(300, 200);
  HWND plain = MakeChild(parent, 0, 0, 100, 50, 1);
  HWND redraws = CreateWindow("Redraws", "", WS_CHILD | WS_VISIBLE, 0, 100, 100, 50, parent,
                              static_cast<HMENU>(2), 0, nullptr);
  // Painting what creation left invalid empties the update areas, so those read below come from
  // the moves alone.
  Pump();
  seen.clear();
  // Both windows move 5 to the right and grow from 100 to 120 wide; the one difference that
  // matters is the redraw style of the second one's class.
  MoveWindow(plain, 5, 0, 120, 50, false);
  MoveWindow(redraws, 5, 100, 120, 50, false);
  auto sizes = SeenOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(120, 50));
  RECT update;
  ASSERT_TRUE(GetUpdateRect(plain, &update, false));
  EXPECT_EQ(update, (RECT{100, 0, 120, 50}));  // only the new strip
  ASSERT_TRUE(GetUpdateRect(redraws, &update, false));
  EXPECT_EQ(update, (RECT{0, 0, 120, 50}));
  RECT client;
  GetClientRect(plain, &client);
  EXPECT_EQ(client, (RECT{0, 0, 120, 50}));
  seen.clear();
  // The same position and size as before, so neither message may be sent again.
  MoveWindow(plain, 5, 0, 120, 50, false);
  EXPECT_TRUE(SeenOf({WM_SIZE, WM_MOVE}).empty());  // nothing changed
}

TEST_F(WindowLifeTest, CaptionedWindowsLeaveTheirFrameToTheDesktop) {
  // WS_CAPTION includes the WS_BORDER bit; only a plain border is ours to draw.
  HWND captioned = CreateWindow("Recorder", "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND{},
                                HMENU{}, 0, nullptr);
  HWND bordered = CreateWindow("Recorder", "", WS_POPUP | WS_BORDER, 0, 0, 300, 200, HWND{},
                               HMENU{}, 0, nullptr);
  RECT client;
  GetClientRect(captioned, &client);
  EXPECT_EQ(client, (RECT{0, 0, 300, 200}));
  EXPECT_EQ(ClientOriginOf(captioned), QPoint(0, 0));
  GetClientRect(bordered, &client);
  EXPECT_EQ(client, (RECT{0, 0, 298, 198}));
  EXPECT_EQ(ClientOriginOf(bordered), QPoint(1, 1));
}

// A window made as large as the screen, as the program's main window is:
// once the desktop has framed it, the frame (not the client area) fills the
// screen, so nothing at the window's bottom lies beyond the screen's edge.
TEST_F(WindowLifeTest, AScreenSizedWindowsFrameFitsTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND main = CreateWindow("Recorder", "main", WS_OVERLAPPEDWINDOW, 0, 0, screenWidth, screenHeight, HWND{},
                           HMENU{}, 0, nullptr);
  ShowWindow(main, SW_SHOWNORMAL);
  Pump();
  const QRect frame = WidgetOf(main)->frameGeometry();
  // Without a frame the checks below would prove nothing about how one is fitted, so the test
  // stops here.
  ASSERT_GT(frame.width(), WidgetOf(main)->width()) << "the desktop gave the window no frame";
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(work.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                    << frame.height();
  RECT window;
  GetWindowRect(main, &window);
  // The expected corner is 0, 0 wherever the work area itself begins. The casts are there because
  // RECT holds 16-bit values and braces refuse a narrowing conversion.
  EXPECT_EQ(window, (RECT{0, 0, static_cast<int16_t>(work.width()), static_cast<int16_t>(work.height())}));
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, WidgetOf(main)->width());
  EXPECT_LT(client.bottom, work.height());
}

TEST_F(WindowLifeTest, WindowTextKeepsItsBytes) {
  HWND w = MakeTopLevel();
  SetWindowText(w, "Tessaly - C:\\FORMS\\CAF\xC9.TSM");
  char buffer[64];
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 27);
  EXPECT_STREQ(buffer, "Tessaly - C:\\FORMS\\CAF\xC9.TSM");
  EXPECT_EQ(GetWindowTextLength(w), 27);
  // The single byte C9 of the code page is one character, which Qt must get as U+00C9, in UTF-8
  // the two bytes C3 89.
  EXPECT_EQ(WidgetOf(w)->windowTitle(), QString::fromUtf8("Tessaly - C:\\FORMS\\CAF\xC3\x89.TSM"));
  char small[5];
  // Five bytes hold four characters and the closing zero; the answer counts the characters only.
  EXPECT_EQ(GetWindowText(w, small, sizeof small), 4);
  EXPECT_STREQ(small, "Tess");
}

TEST_F(WindowLifeTest, ChildrenAreListedInCreationOrderUntilRaised) {
  HWND parent = MakeTopLevel();
  HWND a = MakeChild(parent, 0, 0, 10, 10, 1);
  HWND b = MakeChild(parent, 5, 5, 10, 10, 2);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{7, 7}), a);  // the older one lies on top
  BringWindowToTop(b);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{7, 7}), b);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), b);
}

TEST_F(WindowLifeTest, ClassesAreUniqueAndOnlyFreeClassesUnregister) {
  WNDCLASS wc;
  wc.lpfnWndProc = &RecorderProc;
  wc.lpszClassName = "recorder";  // names ignore case
  EXPECT_FALSE(RegisterClass(wc));
  wc.lpszClassName = "Extra";
  wc.cbWndExtra = 4;
  // The name is free this time; asking for extra window bytes is what makes the registration fail.
  EXPECT_FALSE(RegisterClass(wc));
  HWND w = MakeTopLevel();
  // A window of the class still exists, so the class must stay until that window is destroyed.
  EXPECT_FALSE(UnregisterClass("Recorder", 0));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("RECORDER", 0));
}

}  // namespace
}  // namespace tessaly::test
