#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/dialog/dialog_test_support.h"

namespace tessaly::test {
namespace {

// Calls `arrived` with the widget Qt activates; by then the application's
// input filter has turned the activation into our messages.
class ActivationWatch : public QObject {
 public:
  explicit ActivationWatch(std::function<void(QObject*)> arrived) : arrived_(std::move(arrived)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && arrived_) arrived_(object);
    return false;
  }

 private:
  std::function<void(QObject*)> arrived_;
};

HWND runningDialog{};
bool makeSysModal = false;

bool InDialog(HWND hwnd) { return !IsNull(runningDialog) && (hwnd == runningDialog || IsChild(runningDialog, hwnd)); }

// Where the focus and the activation were once the late activation had been
// handled, and again once the desktop had activated the dialog after it.
struct ActivationOutcome {
  bool came = false;
  bool focusInDialog = false;
  bool dialogActive = false;
  bool backInDialog = false;
  bool dialogDeactivated = false;
};

class LateActivation : public DialogTest {
 protected:
  // Runs dialog 600 over the owner at once, before the desktop has activated
  // `late` (shown just before): its activation reaches us inside the
  // dialog's loop, which ends when the desktop has activated the dialog again.
  ActivationOutcome RunDialogBeforeActivationOf(HWND late) {
    RequireDialogAnswers(false);
    runningDialog = HWND{};
    static ActivationOutcome* after = nullptr;
    static ActivationWatch* watch = nullptr;
    ActivationOutcome result;
    after = &result;
    ActivationWatch watching([late](QObject* object) {
      if (IsNull(runningDialog)) return;
      if (object == WidgetOf(late) && !after->came) {
        after->came = true;
        after->focusInDialog = InDialog(GetFocus());
        after->dialogActive = GetActiveWindow() == runningDialog;
      } else if (object == WidgetOf(runningDialog) && after->came) {
        after->backInDialog = InDialog(GetFocus());
        EndDialog(runningDialog, 4);
      }
    });
    watch = &watching;
    handler = [](HWND dlg, UINT message, WPARAM wParam, LPARAM) {
      if (message == WM_ACTIVATE && wParam == WA_INACTIVE) after->dialogDeactivated = true;
      if (message != WM_INITDIALOG) return 0;
      runningDialog = dlg;
      WidgetOf(dlg)->installEventFilter(watch);
      if (makeSysModal) SetSysModalWindow(dlg);
      return 1;
    };
    WidgetOf(late)->installEventFilter(&watching);
    // Only a fallback, so a missing activation fails the test instead of hanging it.
    QTimer::singleShot(10000, [] { EndDialog(runningDialog, 5); });
    EXPECT_EQ(DialogBox(1, 600, owner_, &TestDialogProc), 4);
    WidgetOf(late)->removeEventFilter(&watching);
    handler = nullptr;
    runningDialog = HWND{};
    return result;
  }
};

TEST_F(LateActivation, OfTheDisabledOwnerLeavesTheFocusInTheDialog) {
  makeSysModal = false;
  SetFocus(owner_);
  ActivationOutcome after = RunDialogBeforeActivationOf(owner_);
  ASSERT_TRUE(after.came);
  EXPECT_TRUE(after.focusInDialog);
  EXPECT_TRUE(after.backInDialog);
  EXPECT_TRUE(after.dialogActive);
  EXPECT_FALSE(after.dialogDeactivated);
}

TEST_F(LateActivation, OfAWindowOutsideTheSystemModalDialogLeavesTheFocusInIt) {
  makeSysModal = true;
  HWND other = CreateWindow("DialogOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 100,
                            HWND{}, HMENU{}, 1, nullptr);
  ASSERT_FALSE(IsNull(other));
  SetFocus(other);
  ActivationOutcome after = RunDialogBeforeActivationOf(other);
  makeSysModal = false;
  ASSERT_TRUE(after.came);
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_TRUE(after.focusInDialog);
  EXPECT_TRUE(after.backInDialog);
  EXPECT_TRUE(after.dialogActive);
  EXPECT_FALSE(after.dialogDeactivated);
}

}  // namespace
}  // namespace tessaly::test
