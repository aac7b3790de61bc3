// A clean window system with the program's resources registered, an owner
// window, captured messages and helpers to act on a running dialog, for the
// tests of the program's own dialogs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/show_message.h"
#include "platform/base/win_types.h"

namespace tessaly::test {

class ProgramDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the dialog's waiting messages as its modal loop would.
  static void Pump(HWND dialog);
  // A left click in the middle of a control, then Pump.
  static void Click(HWND dialog, int id);
  // Focuses the box, selects its text and types `text` over it, then Pump.
  static void TypeInto(HWND dialog, int id, const char* text);
  static std::string ItemText(HWND dialog, int id);
  // Where a test's pictures go: $TESSALY_TEST_TMP or the system's temp folder.
  static std::string ScratchPath(const std::string& fileName);

  HWND owner_{};
  int ownerFocusCount_ = 0;               // WM_SETFOCUS the owner received
  std::vector<MessageRequest> messages_;  // every ShowMessage call
};

}  // namespace tessaly::test
