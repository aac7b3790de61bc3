// The status bar's state and drawing routines, shared by its window
// procedure, its help line and its long-operation sink (status bar files only).
#pragma once

#include <functional>

#include "panes/status_bar_layout.h"
#include "platform/base/handles.h"
#include "platform/base/long_operation.h"

namespace tessaly {

struct StatusBarState {
  HWND hwnd{};                 // the bar, none when it does not exist
  StatusBarPanes panes;        // from the bar's size and font, again at every resize
  int avgCharWidth = 0;        // of the bar's font
  int digitWidth = 0;          // its widest digit
  int percentSignWidth = 0;
  HFONT font{};                // uiFont; none = the context's default font
  HBITMAP magnifier{};         // bitmap 151, none when it is not registered
  int helpId = -1;             // help id shown last, -1 = none yet
  char helpText[256] = {};     // its text
  int lastPercent = -1;        // percentage shown last, -1 = none yet
  HCURSOR savedCursor{};       // in force before the long operation began
  LongOperationSink* displacedSink = nullptr;  // put back when the bar goes
  std::function<bool()> printingDialogVisible;
  std::function<void(uint16_t)> zoomSetter;
};

StatusBarState& Bar();

// The bar's long-operation sink.
LongOperationSink& StatusBarSink();

// Drawing on a context of the bar; each leaves the context as it found it.
void PaintStatusBar(HDC dc, const StatusBarState& bar, const RECT& client);
void DrawHelpPane(HDC dc, const StatusBarState& bar);
void DrawZoomPane(HDC dc, const StatusBarState& bar);
void DrawProgress(HDC dc, const StatusBarState& bar, int percent);

}  // namespace tessaly
