// The one reset in the whole program: the window layer's and the shell's
// states, and the test drivers, come back as a fresh process has them.
#include "tests/platform/support/process_reset.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/gui/shell_state.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/toolbox_state.h"
#include "panes/toolbox_layout.h"
#include "platform/base/state_reset.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/menu/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_app.h"
#include "panes/gui/rulers.h"
#include "tools/gui/attribute_changes.h"
#include "tools/gui/toolbox_repaint.h"
#include "view/gui/page_overview_window.h"
#include "view/gui/view_painting.h"
#include "view/gui/view_scrolling.h"

namespace tessaly {
namespace {

// One piece of state with a way to disturb it and a way to ask whether it is as in a fresh
// process. `change` runs twice in the test, so it must work a second time. `initial` may act as
// well as look, opening windows or painting, and `name` appears in the failure text.
struct StateCase {
  const char* name;
  std::function<void()> change;
  std::function<bool()> initial;
};

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterPlainClass(const char* name) {
  WNDCLASS wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = name;
  return RegisterClass(wc);
}

// Where the system puts a top-level window that asks for a default place;
// each such window moves the next one on.
POINT DefaultPlace() {
  // Registered on every call, because a reset in between may have dropped the class. The result is
  // ignored, since a class that is still there serves as well.
  RegisterPlainClass("ResetTestPlace");
  HWND window = CreateWindow("ResetTestPlace", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, 1, nullptr);
  RECT place{};
  GetWindowRect(window, &place);
  // The window goes, but the next default place stays moved on. That lasting shift is what the
  // default places case relies on.
  DestroyWindow(window);
  return POINT{place.left, place.top};
}

void PaintNothing(HDC, const RECT&) {}
// Counts the calls that reach PaintNoPart, which is how a probe tells whether that painter is
// still installed.
int toolboxPartsPainted = 0;
void PaintNoPart(ToolboxPart) { ++toolboxPartsPainted; }

// Grows with each scroll notice that reaches the test's hook and is never set back, so a probe
// compares it before and after one notice.
int scrollsHeard = 0;

// `freshPlace`: the default place of a fresh process's first window.
std::vector<StateCase> WindowLayerStates(POINT freshPlace) {
  // Static because the lambdas outlive this function. It also lets `change` store a handle that
  // `initial` reads later without either capturing it; after a second `change` the handle is that
  // of the newer object.
  static HWND window{};
  static HMENU menu{};
  static HBITMAP bitmap{};
  return {
      // First: later probes make GDI objects that may take its handle again.
      {"GDI objects and contexts", [] { bitmap = CreateBitmap(4, 4, 1, 1, nullptr); },
       [] {
         BITMAP size;
         // GetObject returns 0 for a handle that no longer stands for an object, so the bitmap
         // must be gone for this to hold.
         return GetObject(ToGdiObject(bitmap), sizeof size, &size) == 0;
       }},
      {"window system",
       [] {
         RegisterPlainClass("ResetTestWindow");
         window = CreateWindow("ResetTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, HWND{}, HMENU{}, 1,
                               nullptr);
       },
       [] { return !IsWindow(window); }},
      {"window system (default places)", [] { DefaultPlace(); },
       [freshPlace] {
         // Asking for the place uses it up, because DefaultPlace opens a window. After a reset
         // only the first such question gets the fresh answer, so no other probe in this list may
         // ask for a default place.
         const POINT place = DefaultPlace();
         return place.x == freshPlace.x && place.y == freshPlace.y;
       }},
      {"window system (cursor)", [] { SetCursor(LoadCursor(0, IDC_WAIT)); }, [] { return GetCursor() == HCURSOR{}; }},
      {"menus", [] { menu = CreateMenu(); }, [] { return !IsMenu(menu); }},
      {"clipboard", [] { OpenClipboard(HWND(5)); },  // and left open
       [] {
         // While window 5 still holds the clipboard, window 6 can't open it; success means the
         // reset let it go. The probe closes it again so that it leaves nothing open itself.
         const bool free = OpenClipboard(HWND(6));
         CloseClipboard();
         return free;
       }},
      {"device drivers",
       [] {
         DeviceDriver driver;
         // Says yes to any device, so that a context can be made on this driver for as long as it
         // is registered.
         driver.queryCaps = [](const std::string&, const std::string&, const void*, DeviceCaps&) { return true; };
         RegisterDeviceDriver("RESETPRN", driver);
       },
       [] {
         // With the driver gone its name is unknown and no context comes back. One that does come
         // back is deleted, so the probe doesn't leak it.
         HDC dc = CreateIC("RESETPRN", "Printer", "LPT1:", nullptr);
         if (dc != HDC{}) DeleteDC(dc);
         return dc == HDC{};
       }},
      {"form view paint hooks", [] { PaintHooks().drawGuideLines = PaintNothing; },
       [] { return PaintHooks().drawGuideLines == nullptr; }},
      {"shell state",
       [] {
         Shell().dialogPath = "/tmp/x.TSM";
         Shell().toolboxShown = true;
       },
       [] { return Shell().dialogPath.empty() && !Shell().toolboxShown; }},
      {"status bar and help context", [] { HelpContext().helpStringId = 1064; },
       [] { return HelpContext().helpStringId == 0; }},
      {"toolbox", [] { Toolbox().spin = kSpinCharUp; }, [] { return Toolbox().spin == kSpinNone; }},
      {"toolbox painter", [] { SetToolboxPainter(PaintNoPart); },
       [] {
         // Starts from zero so that only the repaint on the next line counts. If PaintNoPart is
         // still installed the count becomes 1.
         toolboxPartsPainted = 0;
         RepaintToolbox(ToolboxPart::Bold);
         return toolboxPartsPainted == 0;
       }},
      {"attribute changes", [] { GroupNextChange(); }, [] { return !GroupedChangePending(); }},
      {"message box answers",
       [] {
         // Disturbs both the queue of answers and the count of beeps, since the reset has to empty
         // the one and zero the other.
         QueueMessageBoxAnswer(IDNO);
         MessageBeep(0);
       },
       [] { return MessageBoxes().answers.empty() && MessageBoxes().beeps == 0; }},
      {"common dialog answers", [] { QueueFileDialogAnswer(std::string("/tmp/a.TSM")); },
       [] { return CommonDialogs().fileAnswers.empty(); }},
      {"dialog answers", [] { QueueDialogAnswer(505, IDOK); }, [] { return PendingDialogAnswers() == 0; }},
      {"rulers", [] { SetRulersFormView(HWND(7)); }, [] { return Rulers().formView == HWND{}; }},
      {"page overview",
       [] {
         // The handle is a made-up number that only has to differ from null, and the hook does
         // nothing because the probe merely asks whether one is set.
         SetOverviewFormView(HWND(8));
         OverviewHooks().showHelp = [](uint16_t) {};
       },
       [] { return Overview().formView == HWND{} && OverviewHooks().showHelp == nullptr; }},
      {"view scroll hook", [] { SetViewScrolledHook([](int) { ++scrollsHeard; }); },
       [] {
         const int before = scrollsHeard;
         NotifyViewScrolled(kScrolledBoth);
         return scrollsHeard == before;
       }},
  };
}

// Resets before and after each test, so that neither an earlier test's leavings nor this one's
// changes reach another.
class ProcessResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is made, so this comes ahead of everything
    // that may touch a window.
    test::EnsureQtApp();
    ResetProcessState();
  }
  void TearDown() override { ResetProcessState(); }
};

TEST_F(ProcessResetTest, EveryWindowLayerAndShellStateIsBackToWhatAFreshProcessHas) {
  const POINT freshPlace = DefaultPlace();
  // Measuring the fresh place has just used it up; this second reset brings it back before the
  // states are disturbed.
  ResetProcessState();
  const std::vector<StateCase> states = WindowLayerStates(freshPlace);
  for (const StateCase& state : states) state.change();
  // Proves that each change shows in its own probe. Without this pass a probe that always said yes
  // would make the final check worthless.
  for (const StateCase& state : states) EXPECT_FALSE(state.initial()) << state.name << " was not changed";
  // A probe can undo the change it looks for, as the clipboard's does by closing it. Everything is
  // therefore disturbed again, so that the reset has real work to do in every case.
  for (const StateCase& state : states) state.change();
  ResetProcessState();
  for (const StateCase& state : states) EXPECT_TRUE(state.initial()) << state.name;
}

// The drivers survive the reset: they are back on their hooks, so the next
// message box is answered from the queue and recorded, not shown.
TEST_F(ProcessResetTest, TheTestDriversAnswerAgainAfterTheReset) {
  ResetProcessState();
  QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBox(HWND{}, "text", "caption", MB_YESNO), IDNO);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].answer, IDNO);
  RequireDialogAnswers(true);
  // No answer is queued for this dialog, and since answers are required the call fails with -1 and
  // is noted as unanswered.
  EXPECT_EQ(DialogBox(1, 505, HWND{}, nullptr), -1);  // refused by the driver, not shown
  EXPECT_EQ(UnansweredDialogs().size(), 1u);
}

TEST_F(ProcessResetTest, TheProgramRegistersEveryStateOnce) {
  const std::vector<std::string> registered = RegisteredStateResets();
  const std::set<std::string> names(registered.begin(), registered.end());
  // A set drops repeats, so equal sizes mean that no name was registered twice.
  EXPECT_EQ(names.size(), registered.size());
  // Each of these has to be present. A name registered beyond the list doesn't fail the test, so a
  // new state must be added here to be covered.
  for (const char* name : {"window system", "menus", "accelerators", "dialogs", "message box hooks",
                           "common dialogs", "help", "icons", "clipboard", "GDI objects and contexts",
                           "device drivers", "form view paint hooks", "status bar and help context", "shell state",
                           "toolbox", "toolbox painter", "attribute changes",
                           "logo dialog", "New form dialog run", "message box answers", "common dialog answers",
                           "dialog answers", "form document", "memory blocks", "rulers", "page overview",
                           "view scroll hook", "guide lines", "guide cursors"})
    EXPECT_EQ(names.count(name), 1u) << name;
  // Windows go first: destroying one may still use everything else.
  EXPECT_EQ(registered.front(), "window system");
}

}  // namespace
}  // namespace tessaly
