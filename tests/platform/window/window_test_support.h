// A fixture for window-layer tests: a clean window system per test and a
// window class whose procedure records every message it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level window of class "Recorder" (CS_DBLCLKS, white background),
  // client size w x h, shown.
  HWND MakeTopLevel(int w = 200, int h = 150, DWORD extraStyle = 0);
  HWND MakeChild(HWND parent, int x, int y, int w, int h, int id, DWORD extraStyle = 0);
  // Messages seen so far with one of the given numbers (all when empty).
  std::vector<Seen> SeenOf(std::vector<UINT> messages = {}) const;
  std::vector<UINT> MessagesSeen(std::vector<UINT> messages) const;
  // Takes and dispatches messages until the queue, the paints and the due
  // timers are done.
  void Pump();

  // Runs for each message before it is recorded; its result is the procedure's.
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;
  static std::vector<Seen> seen;
  static LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace tessaly::test
