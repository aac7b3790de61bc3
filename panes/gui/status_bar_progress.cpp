// The status bar as the long-operation sink: wait cursor, the operation's
// name in the help line, then the percentage and its bar.
#include "panes/gui/status_bar_state.h"
#include "panes/gui/status_bar.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"

namespace tessaly {

namespace {

class BarSink : public LongOperationSink {
 public:
  void begin(uint16_t textId) override {
    Bar().savedCursor = SetCursor(LoadCursor(0, IDC_WAIT));
    ShowStatusHelp(textId);
  }

  void progress(int percent) override {
    StatusBarState& bar = Bar();
    if (IsNull(bar.hwnd) || percent == bar.lastPercent) return;
    HDC dc = GetDC(bar.hwnd);
    DrawProgress(dc, bar, percent);
    ReleaseDC(bar.hwnd, dc);
    bar.lastPercent = percent;
  }

  void end() override {
    StatusBarState& bar = Bar();
    ShowStatusHelp(kHelpNone);
    InvalidateRect(bar.hwnd, nullptr, true);
    UpdateWindow(bar.hwnd);
    SetCursor(bar.savedCursor);
  }
};

}  // namespace

LongOperationSink& StatusBarSink() {
  static BarSink sink;
  return sink;
}

}  // namespace tessaly
