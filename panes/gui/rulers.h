// The rulers (window class IMC_RullerWnd20, procedure RULLERWNDPROC): a
// horizontal ruler along the top of the form view, a vertical one down its
// left side and the corner box where they meet, which shows the unit and
// opens the popup "UNIT" (Cm, Inch, Hide). The rulers measure the page in the
// unit App().rulerUnit at the view's scale and scroll origin
// (panes/ruler_ticks.h) and show red marks at the pointer's position.
//
// Contract:
// - The three windows exist together or not at all; the shell creates them
//   at their places (app/pane_layout.h) and moves them on every re-layout.
// - Ruler pixels are the form view's client pixels: both rulers' client
//   areas start where the view's does.
// - A click in a ruler pulls a new guide out of it onto the view
//   (view/gui/guide_dragging.h); the corner box opens the unit popup.
// - Everything runs on the user-interface thread.
#pragma once

#include <cstdint>

#include "app/pane_layout.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kRulerClass = "IMC_RullerWnd20";

// RepaintRulers' choices.
constexpr int kRepaintAllRulers = 0;         // corner box and both rulers
constexpr int kRepaintHorizontalRuler = 1;
constexpr int kRepaintVerticalRuler = 2;

struct RulerWindows {
  HWND corner{};
  HWND horizontal{};
  HWND vertical{};
  HWND formView{};  // the view they lie along, where new guides are pulled to (kept when they go)
};

RulerWindows& Rulers();
// Forgets the windows (they go with the window system's reset).
void ResetRulers();
void SetRulersFormView(HWND view);

LRESULT RULLERWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the three windows, children of `mainWindow`, at their places in
// `layout`. False, with none of them left, when one cannot be made.
bool CreateRulers(HWND mainWindow, HINSTANCE instance, const PaneLayout& layout);
void DestroyRulers();
bool RulersExist();
void PlaceRulers(const PaneLayout& layout);
// Invalidates (erasing) and updates the chosen windows at once.
void RepaintRulers(int which);

// True when screen point `point` lies over one of the three windows.
bool OverRulers(POINT screenPoint);

// The pointer over the form view at client point `point`: the horizontal
// ruler's mark moves to point.x and the vertical ruler's to point.y (red
// exclusive-or lines across them; 0 means none). Painting keeps the marks.
void MirrorPointerInRulers(POINT point);

}  // namespace tessaly
