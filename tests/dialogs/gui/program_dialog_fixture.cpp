/*
 * Gives each dialog test a fresh window system and takes it down again afterwards. SetUp clears
 * the shared state, registers the program's resources, redirects message boxes into a list and
 * opens a visible owner window that counts the focus it receives. The helpers then act on an open
 * dialog with real mouse and keyboard input and run the waiting messages, so that their effects
 * can be seen when they return.
 */
#include "tests/dialogs/gui/program_dialog_fixture.h"

#include <QString>

#include <cstdlib>
#include <filesystem>

#include "dialogs/free_memory.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/resource_registry.h"
#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/program_resources.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_app.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {

namespace {

// A window procedure is a plain function without access to the fixture, so the count is reached
// through this pointer. It is null outside a test, and then nothing is counted.
int* focusCounter = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS && focusCounter) ++*focusCounter;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Used before and after each test, because this state belongs to the process and would otherwise
// pass from one test to the next. The null at the end of the list puts the machine's own free
// space source back.
void ResetAll() {
  ResetDialogs();
  ResetDialogAnswers();
  ResetWindowSystem();
  ResetGdiState();
  ResetResources();
  ResetGlobalMemory();
  ResetProcessGlobals();
  ResetFormDocument();
  ResetNewFormState();
  SetFreeSpaceSource(nullptr);
  SetMessageSink(nullptr);
}

}  // namespace

void ProgramDialogTest::SetUp() {
  EnsureQtApp();
  ResetAll();
  RequireDialogAnswers(true);  // a dialog without an answer fails instead of waiting
  RegisterProgramResources();
  // Answers each message box with OK at once, so that a test does not wait for a user, and keeps
  // the request for checking.
  SetMessageSink([this](const MessageRequest& request) {
    messages_.push_back(request);
    return IDOK;
  });
  focusCounter = &ownerFocusCount_;
  WNDCLASS wc;
  wc.lpfnWndProc = &OwnerProc;
  wc.lpszClassName = "DialogTestOwner";
  ASSERT_TRUE(RegisterClass(wc));
  owner_ = CreateWindow("DialogTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                        600, HWND{}, HMENU{}, 1, nullptr);
  ASSERT_FALSE(IsNull(owner_));
  SetFocus(owner_);
  Pump(owner_);  // the desktop's activation of the owner settles before a dialog opens
  // Receiving the focus during the set-up was counted as well. Tests count from 0, from the first
  // dialog on.
  ownerFocusCount_ = 0;
}

void ProgramDialogTest::TearDown() {
  // Cleared before the windows go, so that a late focus message does not write to a fixture that
  // is ending.
  focusCounter = nullptr;
  ResetAll();
}

void ProgramDialogTest::Pump(HWND dialog) {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    // An earlier message in this loop may have closed the dialog, so its handle is checked each
    // time. A message that IsDialogMessage has handled must not be dispatched again.
    if (IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void ProgramDialogTest::Click(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT r;
  GetClientRect(control, &r);
  // A client rectangle starts at 0, 0, so half of right and bottom is the middle of the control.
  PressMouse(control, r.right / 2, r.bottom / 2);
  ReleaseMouse(control, r.right / 2, r.bottom / 2);
  Pump(dialog);
}

void ProgramDialogTest::TypeInto(HWND dialog, int id, const char* text) {
  HWND box = GetDlgItem(dialog, id);
  SetFocus(box);
  // The start of the selection is in the low word and the end in the high word: 0 to 0xFFFF covers
  // the whole text, and the typing replaces it.
  SendMessage(box, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  TypeText(box, QString::fromLatin1(text));
  Pump(dialog);
}

std::string ProgramDialogTest::ItemText(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string ProgramDialogTest::ScratchPath(const std::string& fileName) {
  // An unset variable and an empty one both lead to the system's folder. The folder is created if
  // needed, since the variable may name one that does not exist yet.
  const char* env = std::getenv("TESSALY_TEST_TMP");
  std::filesystem::path folder = env && *env ? env : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(folder);
  return (folder / fileName).string();
}

}  // namespace tessaly::test
