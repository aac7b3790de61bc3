// The status bar window: class, creation, messages, the help line and the
// zoom popup.
#include <algorithm>
#include <cstring>

#include "app/pane_layout.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/status_bar_state.h"
#include "panes/gui/ui_font.h"
#include "platform/base/state_reset.h"
#include "platform/base/string_resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/menu/menu.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "view/view_state.h"

namespace tessaly {

namespace {

// Runs the status bar window: its procedure measures the font, places the help and zoom panes,
// paints them, and turns pointer moves, clicks and menu commands into help lines and zoom
// requests. One shared state object, returned by Bar(), carries everything from message to
// message. Creation fills it, a resize or a zoom change recomputes its panes, and destruction
// frees what it owns and clears it. The font has to be measured before the panes are laid out,
// because their sizes come from its character widths. The bar also stands in as the long-operation
// sink while it exists and gives the place back when it goes.
bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool PageLoaded() { return Doc().pageImage != 0; }

// The widest percentage the zoom box may show now: three digits at least,
// so the box keeps its size through the usual scales.
int ZoomTextWidth(const StatusBarState& bar) {
  int digits = 3;
  // Each division by ten that still starts at 1000 or more adds a digit: 400 keeps the three
  // digits, 1250 counts one more and then stops at 125, giving four.
  for (int percent = ZoomPercent(View().zoomScale); percent >= 1000; percent /= 10) ++digits;
  return digits * bar.digitWidth + bar.percentSignWidth;
}

// The panes from the bar's client rectangle and font; true when they moved.
bool LayOutPanes(HWND hwnd) {
  StatusBarState& bar = Bar();
  RECT client;
  GetClientRect(hwnd, &client);
  const StatusBarPanes panes = ComputeStatusBarPanes(client, bar.avgCharWidth, ZoomTextWidth(bar));
  // The comparison has to come before the new panes are stored. Callers use the result to choose
  // between repainting the whole bar and doing less.
  const bool moved = panes.help != bar.panes.help || panes.zoom != bar.panes.zoom;
  bar.panes = panes;
  return moved;
}

void MeasureFont(HWND hwnd) {
  StatusBarState& bar = Bar();
  HDC dc = GetDC(hwnd);
  // The widths must come from the font the bar draws with, or the panes would not fit their text.
  // With no font of its own, the context's default is measured.
  if (!IsNull(bar.font)) SelectObject(dc, bar.font);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  bar.avgCharWidth = metrics.tmAveCharWidth;
  // Digits can differ in width in a proportional font, so the widest one is kept and any number of
  // the same length fits. The low word of the extent is the width.
  for (char digit = '0'; digit <= '9'; ++digit)
    bar.digitWidth = std::max<int>(bar.digitWidth, LOWORD(GetTextExtent(dc, &digit, 1)));
  bar.percentSignWidth = LOWORD(GetTextExtent(dc, "%", 1));
  ReleaseDC(hwnd, dc);
}

// Font, magnifier and panes.
void SetUpBar(HWND hwnd) {
  StatusBarState& bar = Bar();
  const HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
  bar.hwnd = hwnd;
  LOGFONT font;
  if (LoadUiFont(instance, &font)) bar.font = CreateFontIndirect(&font);
  bar.magnifier = LoadBitmap(instance, IDB_MAGNIFIER);
  MeasureFont(hwnd);
  LayOutPanes(hwnd);
  // The previous sink is remembered here, since ReleaseSink needs it to undo the change.
  bar.displacedSink = SetLongOperationSink(&StatusBarSink());
}

// A narrower or wider bar keeps both panes inside it.
void OnSize(HWND hwnd) {
  if (LayOutPanes(hwnd)) InvalidateRect(hwnd, nullptr, true);
}

// Puts back the sink the bar displaced, unless another took over since.
void ReleaseSink() {
  // The current sink is learned by swapping: the displaced one goes in and the one in force comes
  // out. If that was not the bar's own, it goes straight back, so a later owner keeps its place.
  LongOperationSink* current = SetLongOperationSink(Bar().displacedSink);
  if (current != &StatusBarSink()) SetLongOperationSink(current);
}

void TearDownBar(HWND hwnd) {
  StatusBarState& bar = Bar();
  // The state describes one window. The end of any other window of this class must not free the
  // font and picture that window still uses.
  if (bar.hwnd != hwnd) return;
  // This reads the displaced sink from the state, so it must run before the state is cleared
  // below.
  ReleaseSink();
  if (!IsNull(bar.font)) DeleteObject(bar.font);
  if (!IsNull(bar.magnifier)) DeleteObject(bar.magnifier);
  // The query and the setter are handed in from outside and are not set again by SetUpBar. They
  // are carried over the clearing so that a bar created later still has them.
  auto printing = std::move(bar.printingDialogVisible);
  auto setter = std::move(bar.zoomSetter);
  bar = StatusBarState{};
  bar.printingDialogVisible = std::move(printing);
  bar.zoomSetter = std::move(setter);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  PaintStatusBar(dc, Bar(), client);
  EndPaint(hwnd, &ps);
}

void RedrawZoomBox(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  DrawZoomPane(dc, Bar());
  ReleaseDC(hwnd, dc);
}

// The first popup of "VIEWMENU" at the zoom pane's top-left corner; the
// chosen scale comes back to the bar as WM_COMMAND.
void OpenZoomPopup(HWND hwnd) {
  HMENU menu = LoadMenu(GetWindowWord(hwnd, GWW_HINSTANCE), kZoomMenuName);
  if (IsNull(menu)) return;
  // The pane is in client coordinates, but the popup is placed in screen coordinates, hence the
  // conversion.
  POINT corner{Bar().panes.zoom.left, Bar().panes.zoom.top};
  ClientToScreen(hwnd, &corner);
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_LEFTBUTTON, corner.x, corner.y, 0, hwnd,
                 nullptr);
  // The menu belongs to no window, so nothing else would free it; its submenus go with it.
  DestroyMenu(menu);
}

void OnMouseMove(int x, int y) {
  const StatusBarPanes& panes = Bar().panes;
  // The help pane is tested first. A point in neither pane gives 0, which leaves the help line and
  // the help context as they were.
  const uint16_t id = Contains(panes.help, x, y)   ? kHelpOverHelpPane
                      : Contains(panes.zoom, x, y) ? kHelpOverZoomPane
                                                   : 0;
  if (id == 0) return;
  // The id is recorded even when ShowStatusHelp returns early because the line is already shown or
  // the printing dialog is up.
  HelpContext().helpStringId = id;
  ShowStatusHelp(id);
}

void OnLeftButtonDown(HWND hwnd, int x, int y) {
  if (Contains(Bar().panes.zoom, x, y) && PageLoaded() && Doc().documentOpen) OpenZoomPopup(hwnd);
}

void OnCommand(HWND hwnd, WPARAM id) {
  if (id == kCmdZoomChanged) {
    // A percentage with more digits, such as 1000 after 990, can move the panes and then needs a
    // full repaint. Otherwise only the zoom box is drawn again, at once.
    if (LayOutPanes(hwnd)) InvalidateRect(hwnd, nullptr, true);
    else RedrawZoomBox(hwnd);
  } else if (id >= IDM_FULL_PAGE && id <= IDM_ACTUAL_SIZE) {
    // The command id goes to the setter unchanged. The test is a plain range, so an unrelated
    // command numbered between the two ends would land here as well.
    if (PageLoaded() && Bar().zoomSetter) Bar().zoomSetter(id);
  }
}

}  // namespace

StatusBarState& Bar() {
  static StatusBarState state;
  return state;
}

LRESULT STATWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetUpBar(hwnd);
      return 0;
    case WM_DESTROY:
      TearDownBar(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SIZE:
      // Until WM_CREATE has been handled the font widths are still zero, so a size message that
      // comes earlier is ignored.
      if (Bar().hwnd == hwnd) OnSize(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_COMMAND:
      OnCommand(hwnd, wParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterStatusBarClass(HINSTANCE instance) {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &STATWNDPROC;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kStatusBarClass;
  return RegisterClass(wc);
}

HWND CreateStatusBar(HWND mainWindow, HINSTANCE instance, int mainClientWidth, int mainClientHeight) {
  const SIZE client{static_cast<int16_t>(mainClientWidth), static_cast<int16_t>(mainClientHeight)};
  const PanePlace place = LayOutPanes(client, false).statusBar;
  return CreateWindow(kStatusBarClass, "", WS_CHILD | WS_VISIBLE, place.x, place.y, place.width,
                      place.height, mainWindow, HMENU{}, instance, nullptr);
}

void ShowStatusHelp(uint16_t id) {
  StatusBarState& bar = Bar();
  // Pointer moves ask for the same id again and again; stopping here avoids redrawing the pane
  // each time.
  if (IsNull(bar.hwnd) || id == bar.helpId) return;
  // Nothing is recorded on this path, so the same id is still shown when it is asked for after the
  // dialog has gone.
  if (bar.printingDialogVisible && bar.printingDialogVisible()) return;
  bar.helpId = id;
  // Emptied first, so that a string that cannot be loaded does not leave the previous line's text
  // under the new id.
  bar.helpText[0] = '\0';
  LoadString(id, bar.helpText, sizeof bar.helpText);
  HDC dc = GetDC(bar.hwnd);
  DrawHelpPane(dc, bar);
  ReleaseDC(bar.hwnd, dc);
}

void SetPrintingDialogVisibleQuery(std::function<bool()> query) {
  Bar().printingDialogVisible = std::move(query);
}

void SetStatusBarZoomSetter(std::function<void(uint16_t command)> setter) {
  Bar().zoomSetter = std::move(setter);
}

HelpContextState& HelpContext() {
  static HelpContextState state;
  return state;
}

HWND StatusBarWindow() { return Bar().hwnd; }
int StatusBarHelpId() { return Bar().helpId; }
int StatusBarPercent() { return Bar().lastPercent; }

void ResetStatusBar() {
  // The displaced sink is held in the state, so it has to be put back before the state is
  // replaced. Unlike TearDownBar, this also drops the query and the setter.
  if (!IsNull(Bar().hwnd)) ReleaseSink();
  Bar() = StatusBarState{};
  HelpContext() = HelpContextState{};
}

namespace {

const StateReset kReset{"status bar and help context", ResetStage::WindowParts, ResetStatusBar};

}  // namespace

}  // namespace tessaly
