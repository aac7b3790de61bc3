// DBPROC: the Galley and the modal loop that lets its pieces be dropped on
// the form view.
#include "tools/gui/galley.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "platform/base/control_messages.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/state_reset.h"
#include "platform/base/window_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/menu/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/modal_loop.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"
#include "tools/galley_pieces.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "view/field_hit.h"
#include "view/gui/field_text.h"
#include "view/gui/page_overview_window.h"

namespace tessaly {
namespace {

constexpr int kGalleyWidth = 120;    // pixels, over the left edge of the form view
constexpr int kListMargin = 2;
constexpr int kMenuBarItems = 7;

struct GalleyState {
  HWND dialog{};
  std::vector<std::string> pieces;  // what the dialog is opened with
  HCURSOR dropCursor{};             // 13: a piece is chosen
  HCURSOR noPieceCursor{};          // 14
  HCURSOR overviewCursor{};         // 15
};

using MenuBarStates = std::array<UINT, kMenuBarItems>;

GalleyState& Galley() {
  static GalleyState instance;
  return instance;
}

void ResetGalley() {
  GalleyState& g = Galley();
  for (HCURSOR c : {g.dropCursor, g.noPieceCursor, g.overviewCursor})
    if (!IsNull(c)) DestroyCursor(c);
  g = GalleyState{};
}

HWND List() { return GetDlgItem(Galley().dialog, IDC_GALLEY_LIST); }

int ChosenPiece() { return int(SendMessage(List(), LB_GETCURSEL, 0, 0)); }

std::string PieceText(int index) {
  const LRESULT length = SendMessage(List(), LB_GETTEXTLEN, WPARAM(index), 0);
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  const LRESULT copied = SendMessage(List(), LB_GETTEXT, WPARAM(index), PointerParam(text.data(), text.size()));
  text.resize(copied > 0 ? size_t(copied) : 0);
  return text;
}

void PlaceOverFormView(HWND dialog) {
  const HWND view = EditWindows().formView;
  RECT client{};
  GetClientRect(view, &client);
  RECT outer{};
  GetWindowRect(view, &outer);
  MoveWindow(dialog, outer.left, outer.top, kGalleyWidth, outer.bottom - outer.top, true);
}

void FillList(HWND dialog) {
  for (const std::string& piece : Galley().pieces)
    SendDlgItemMessage(dialog, IDC_GALLEY_LIST, LB_ADDSTRING, 0, PointerParam(piece.c_str()));
}

void FitList(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  MoveWindow(List(), kListMargin, kListMargin, client.right - 2 * kListMargin, client.bottom - 2 * kListMargin, true);
}

void Close(HWND dialog) {
  ResetGalley();
  DestroyWindow(dialog);
}

int DBPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Galley().dialog = dialog;
      PlaceOverFormView(dialog);
      FillList(dialog);
      FitList(dialog);
      return 1;
    case WM_SIZE:
      FitList(dialog);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) return 0;
      Close(dialog);
      return 1;
    case WM_CLOSE:
      Close(dialog);
      return 1;
    default:
      return 0;
  }
}

// ---- Dropping a piece ------------------------------------------------------

// The current field is opened afresh when the drop changed it, so that the
// edit control and workRecord show what the field now holds.
void ReopenIfCurrent(int16_t field) {
  EditingState& e = Editing();
  if (e.currentField != field) return;
  DrawInputMarkOnView();
  OpenFieldForEditing(field);
  DrawInputMarkOnView();
}

void DropIntoField(int16_t field, const std::string& text) {
  RECT page{};
  GetFieldAttr(field, FieldAttr::Rect, &page);
  InvalidateFieldArea(PageRectToClient(page));
  if (!WriteFieldText(field, text)) return;
  GetFieldAttr(field, FieldAttr::Rect, &page);
  InvalidateFieldArea(PageRectToClient(page));
  ReopenIfCurrent(field);
}

// A table compacted by the add renumbers the slots: the field being edited
// is then given up rather than confused with another.
void DropAsNewField(POINT page, const std::string& text) {
  FieldRecord record;
  InitNewFieldTemplate(record);
  record.rect = RECT{page.x, page.y, page.x, page.y};
  record.dataHandle = GlobalAlloc(GHND, kTextBlockBytes);
  char* bytes = LockAs<char>(record.dataHandle);
  if (!bytes) {
    if (record.dataHandle) GlobalFree(record.dataHandle);
    return;
  }
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(record.dataHandle);
  record.textLength = int16_t(text.size());
  FitFieldToText(EditWindows().referenceDevice, record);
  const uint32_t generation = FieldTableGeneration();
  if (AddField(record) < 0) {
    GlobalFree(record.dataHandle);
    return;
  }
  InvalidateFieldArea(PageRectToClient(record.rect));
  EditingState& e = Editing();
  if (generation != FieldTableGeneration() && HasCurrentField(e)) {
    DrawInputMarkOnView();
    e.currentField = -1;
    e.inputMark = RECT{-1, -1, -1, -1};
    e.workRecord.dataHandle = 0;
    ReplaceEditText("");
  }
}

void Drop(POINT client) {
  const int chosen = ChosenPiece();
  if (chosen < 0) return;
  std::string text = PieceText(chosen);
  if (text.empty()) return;
  text.resize(std::min<size_t>(text.size(), kFieldTextMaxBytes));
  const POINT page = ClientPointToPage(client);
  const int16_t field = FieldAtPoint(page);
  if (field >= 0)
    DropIntoField(field, text);
  else
    DropAsNewField(page, text);
  SendMessage(List(), LB_DELETESTRING, WPARAM(chosen), 0);
  UpdateWindow(EditWindows().formView);
}

// ---- Panning from the overview ----------------------------------------------

// The overview's frame is centred on the click by dragging it there from
// its own centre, as the overview's own dragging moves and clamps it and
// scrolls the view on release.
// Pressed at the frame's centre, the frame stays put; the move to the click
// then takes it there, centred, and the overview's own drag clamps it into
// the miniature and scrolls the view on release.
void PanFromOverview(POINT point) {
  const HWND overview = EditWindows().pageOverview;
  const RECT frame = Overview().frame;
  const POINT centre{int16_t((frame.left + frame.right) / 2), int16_t((frame.top + frame.bottom) / 2)};
  SendMessage(overview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
  SendMessage(overview, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  SendMessage(overview, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// ---- The modal loop -----------------------------------------------------------

bool InGalley(HWND hwnd) {
  const HWND dialog = Galley().dialog;
  return !IsNull(dialog) && (hwnd == dialog || IsChild(dialog, hwnd));
}

bool InMainWindow(HWND hwnd) {
  const HWND main = App().mainWindow;
  return hwnd == main || IsChild(main, hwnd);
}

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

void ShowGalleyCursor(HWND hwnd) {
  const GalleyState& g = Galley();
  if (hwnd == EditWindows().pageOverview)
    SetCursor(g.overviewCursor);
  else if (hwnd == EditWindows().formView && ChosenPiece() >= 0)
    SetCursor(g.dropCursor);
  else
    SetCursor(g.noPieceCursor);
}

POINT MessagePoint(const MSG& msg) { return POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}; }

// What the rest of the program receives while the Galley is open: nothing
// of the keyboard, the mouse or the menu but the drop and the pan.
bool Filter(MSG& msg) {
  if (InGalley(msg.hwnd)) return IsDialogMessage(Galley().dialog, &msg);
  if (msg.message == WM_COMMAND && msg.hwnd == App().mainWindow) return true;
  if (!IsInput(msg.message)) return false;
  if (InMainWindow(msg.hwnd) && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    ShowGalleyCursor(msg.hwnd);
    if (msg.message == WM_LBUTTONDOWN && msg.hwnd == EditWindows().formView) Drop(MessagePoint(msg));
    if (msg.message == WM_LBUTTONDOWN && msg.hwnd == EditWindows().pageOverview) PanFromOverview(MessagePoint(msg));
  }
  return true;
}

// The main window's menu bar takes no choice while the Galley is open.
MenuBarStates GreyMenuBar() {
  const HMENU bar = GetMenu(App().mainWindow);
  MenuBarStates states{};
  for (int position = 0; position < kMenuBarItems; ++position) {
    states[size_t(position)] = GetMenuState(bar, UINT(position), MF_BYPOSITION);
    EnableMenuItem(bar, UINT(position), MF_BYPOSITION | MF_GRAYED);
  }
  DrawMenuBar(App().mainWindow);
  return states;
}

void RestoreMenuBar(const MenuBarStates& states) {
  const HMENU bar = GetMenu(App().mainWindow);
  for (int position = 0; position < kMenuBarItems; ++position)
    EnableMenuItem(bar, UINT(position), MF_BYPOSITION | (states[size_t(position)] & MF_GRAYED));
  DrawMenuBar(App().mainWindow);
}

}  // namespace

HWND GalleyWindow() { return Galley().dialog; }

void OpenGalley(std::string_view text) {
  if (!IsNull(Galley().dialog)) return;
  GalleyState& g = Galley();
  const HWND focus = GetFocus();  // where typing goes on once the Galley is closed
  g.pieces = SplitGalleyPieces(text);
  const HINSTANCE instance = GetWindowWord(App().mainWindow, GWW_HINSTANCE);
  g.dropCursor = LoadCursor(instance, IDC_GALLEY_DROP);
  g.noPieceCursor = LoadCursor(instance, IDC_GALLEY_NO_PIECE);
  g.overviewCursor = LoadCursor(instance, IDC_GALLEY_OVERVIEW);
  const HWND dialog = CreateDialog(instance, IDD_GALLEY, App().mainWindow, DBPROC);
  if (IsNull(dialog)) {
    ResetGalley();
    return;
  }
  ShowWindow(dialog, SW_SHOW);
  PlaceOverFormView(dialog);  // again, now that the desktop has framed it
  SetFocus(List());
  const MenuBarStates menuStates = GreyMenuBar();
  RunModalLoop(HWND{}, [] { return IsNull(Galley().dialog); }, ModalLoopOptions{Filter, {}});
  RestoreMenuBar(menuStates);
  SetActiveWindow(App().mainWindow);
  if (IsWindow(focus)) SetFocus(focus);
}

namespace {

const StateReset kReset{"galley", ResetStage::WindowParts, ResetGalley};

}  // namespace

}  // namespace tessaly
