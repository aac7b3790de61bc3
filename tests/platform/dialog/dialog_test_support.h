// An owner window, a test dialog template and a dialog procedure that hands
// each message to the running test, for the dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/message_box_codes.h"
#include "platform/base/resource_registry.h"
#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "tests/platform/support/dialog_testing.h"

namespace tessaly::test {

struct DialogSeen {
  HWND dialog;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Dialog 600 "Test" (DS_SETFONT, 8 point "MS Sans Serif", 160 x 100 units):
//   401 edit (tab stop)      672 check box "Show &Ruler" (tab stop)
//   600 radio "&Inch" (group, tab stop), 601 radio "C&m"
//   403 static "&Size:" (group), 402 edit (tab stop)
//   1 "&OK" default push button (group, tab stop), 2 "&Cancel" push button,
//   300 "&Setup..." push button, disabled
// Dialog 601 "Inner": 1 "&OK", 2 "&Cancel".
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static int TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // Messages the procedure got, of one kind.
  std::vector<DialogSeen> Seen(UINT message) const;
  // Posts a key-down (and its key-up) to the focus window and takes the
  // messages through IsDialogMessage, as a modeless dialog's loop does.
  void Key(HWND dialog, uint16_t vk);
  void Pump(HWND dialog);

  static std::vector<DialogSeen> seen;
  // Runs for each message after it is recorded; answers for the procedure.
  static std::function<int(HWND, UINT, WPARAM, LPARAM)> handler;
  HWND owner_{};
};

}  // namespace tessaly::test
