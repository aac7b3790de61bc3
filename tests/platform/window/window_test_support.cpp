/*
 * Gives each window test a fresh window system, a window class that records its messages, and
 * short ways to make windows and read the record. The record and the hook are static because a
 * window procedure is a plain function that has no fixture object to reach, so they outlast a test
 * and have to be reset around each one.
 */
#include "tests/platform/window/window_test_support.h"

#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly::test {

std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> WindowTest::hook;
std::vector<Seen> WindowTest::seen;

LRESULT WindowTest::RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(Seen{hwnd, message, wParam, lParam});
  LRESULT result = 0;
  // The message is already in the record when the hook runs, so a hook that clears the record
  // drops the current message as well.
  if (hook && hook(hwnd, message, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void WindowTest::SetUp() {
  EnsureQtApp();
  ResetWindowSystem();
  // Cleared after the reset, so that whatever the reset itself causes to be recorded does not
  // reach the test.
  seen.clear();
  hook = nullptr;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &RecorderProc;
  wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "Recorder";
  ASSERT_TRUE(RegisterClass(wc));
}

void WindowTest::TearDown() {
  // Hooks often capture the test's local variables by reference, and those are gone by now; the
  // hook must go before the reset can send a message to it.
  hook = nullptr;
  ResetWindowSystem();
}

HWND WindowTest::MakeTopLevel(int w, int h, DWORD extraStyle) {
  HWND hwnd = CreateWindow("Recorder", "test", WS_POPUP | WS_VISIBLE | extraStyle, 10, 10, w, h,
                           HWND{}, HMENU{}, 0, nullptr);
  EXPECT_FALSE(IsNull(hwnd));
  return hwnd;
}

HWND WindowTest::MakeChild(HWND parent, int x, int y, int w, int h, int id, DWORD extraStyle) {
  HWND hwnd = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE | extraStyle, x, y, w, h, parent,
                           static_cast<HMENU>(id), 0, nullptr);
  EXPECT_FALSE(IsNull(hwnd));
  return hwnd;
}

std::vector<Seen> WindowTest::SeenOf(std::vector<UINT> messages) const {
  std::vector<Seen> out;
  for (const Seen& s : seen) {
    if (messages.empty() || std::find(messages.begin(), messages.end(), s.message) != messages.end()) {
      out.push_back(s);
    }
  }
  return out;
}

std::vector<UINT> WindowTest::MessagesSeen(std::vector<UINT> messages) const {
  std::vector<UINT> out;
  for (const Seen& s : SeenOf(std::move(messages))) out.push_back(s.message);
  return out;
}

void WindowTest::Pump() {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace tessaly::test
