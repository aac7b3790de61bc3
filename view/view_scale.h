// The View menu's scale commands as computations on the ViewState: the fixed
// scales, fit window width, full page, Zoom In / Zoom Out stepping and the
// refit after a re-layout. The window work around them (check marks, the
// status bar's 2001, re-layout, repaint) stays with the view window.
//
// Scales are kept within 1..32767: a tiny main window or a tiny page would
// otherwise give a zero divisor or an int16 overflow in every later
// "x 100 / zoomScale".
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

// View commands (the menu's numbers).
constexpr uint16_t kCmdFullPage = 190;
constexpr uint16_t kCmdFitWidth = 191;
constexpr uint16_t kCmdScale25 = 192;
constexpr uint16_t kCmdScale33 = 193;
constexpr uint16_t kCmdScale50 = 194;
constexpr uint16_t kCmdScale66 = 195;
constexpr uint16_t kCmdScale75 = 196;
constexpr uint16_t kCmdActualSize = 197;
constexpr uint16_t kCmdToolbar = 198;
constexpr uint16_t kCmdRuler = 199;
constexpr uint16_t kCmdZoomIn = 200;
constexpr uint16_t kCmdZoomOut = 201;
// Sent to the status bar after every scale change.
constexpr uint16_t kCmdScaleChanged = 2001;

// Pixels the main window's panes take from the view in the scale formulas.
constexpr int32_t kRulerSpace = 25;
constexpr int32_t kToolboxSpace = 27;
constexpr int32_t kStatusBarSpace = 20;
constexpr int32_t kEditorSpace = 64;

// Which of those panes are shown.
struct ViewPanes {
  bool ruler = false;
  bool toolbox = false;
  bool statusBar = false;
  bool editor = false;
};

// The space the formulas divide by, from the main window's client rectangle:
// width - 1 less the ruler; height - 1 less every shown pane. May be 0 or
// negative for a tiny window (the computations below then divide by 1).
struct ViewSpace {
  int32_t width;
  int32_t height;
};
ViewSpace AvailableViewSpace(const RECT& mainClient, const ViewPanes& panes);

// zoomScale of the fixed choices 2..7 (400, 300, 200, 150, 133, 100); 0 for
// the computed choices 0 and 1 and anything else.
int16_t FixedZoomScale(int16_t zoomIndex);

// `page` is the page image's width and height. Fit width: scrollX 0, the
// scale max(100, W x 100 / aw), scrollY pulled back so that the view does not
// reach past the page bottom (never below 0). Full page: origin (0, 0), the
// larger of W x 100 / aw and H x 100 / ah, no lower bound (a small page is
// magnified). zoomIndex is left as it is.
ViewState FitWindowWidth(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes);
ViewState FitFullPage(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes);

// True when command 190..197 changes the scale: a page image is loaded and
// the command's choice is not the current one.
bool ScaleCommandApplies(const ViewState& view, uint16_t command, bool pageLoaded);
// The state after command 190..197: zoomIndex = command - 190 and its scale
// (fit, full page or fixed). Other commands return `view` unchanged.
ViewState ApplyScaleCommand(ViewState view, uint16_t command, SIZE page, const RECT& mainClient,
                            const ViewPanes& panes);

// Zoom In (200) / Zoom Out (201): the scale command to send to the main
// window, the neighbour of the current choice in the order full page, fit
// width, 25 %, ..., actual size; 0 at the list's end or without a page image.
uint16_t ZoomStepCommand(const ViewState& view, uint16_t command, bool pageLoaded);

// After the main window or its panes change size: full page and fit width
// are computed again for the new space; fixed scales stay.
ViewState RefitZoom(ViewState view, SIZE page, const RECT& mainClient, const ViewPanes& panes);

}  // namespace tessaly
