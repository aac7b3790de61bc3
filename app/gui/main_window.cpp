/*
 * Runs the main window: FPWNDPROC creates the child panes on WM_CREATE, hands commands, menus and
 * keys to their handlers, and releases the page, font list and start-up objects on WM_DESTROY.
 * Pane handles and shown flags live in ShellState, and some handles are copied into EditWindows(),
 * so both must change together. A size change goes through RelayOutMainWindow, which refits a zoom
 * that depends on the window, and then LayOutMainWindowChildren, which paints the form view before
 * moving the other panes.
 */
#include "app/gui/main_window.h"

#include "app/app_globals.h"
#include "app/file_paths.h"
#include "app/gui/file_commands.h"
#include "app/gui/form_view_window.h"
#include "app/gui/main_window_keys.h"
#include "app/gui/main_window_menus.h"
#include "app/gui/shell_commands.h"
#include "app/gui/shell_state.h"
#include "app/gui/window_classes.h"
#include "app/pane_layout.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "panes/gui/rulers.h"
#include "panes/gui/status_bar.h"
#include "platform/base/global_memory.h"
#include "platform/base/param_pointer.h"
#include "platform/base/show_message.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/menu/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tools/font_list.h"
#include "tools/gui/edit_panel.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/galley.h"
#include "tools/gui/input_data_tool.h"
#include "tools/gui/select_field_tool.h"
#include "tools/gui/select_image_tool.h"
#include "view/gui/guide_drawing.h"
#include "view/gui/page_overview_window.h"
#include "view/paint_state.h"
#include "view/view_layout.h"
#include "view/view_scale.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kCreateWindowFailString = 24;  // "Create window fail!"
constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;

SIZE MainClientSize() {
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  return SIZE{client.right, client.bottom};
}

HWND CreatePane(const char* className, DWORD style, const PanePlace& place, int id) {
  // For a child window the menu argument carries the control id, hence the cast.
  return CreateWindow(className, "", style, place.x, place.y, place.width, place.height,
                      App().mainWindow, static_cast<HMENU>(id), Shell().instance, nullptr);
}

void Move(HWND pane, const PanePlace& place) {
  // A pane that is not shown has a null handle and is skipped, so callers can pass every pane of a
  // layout.
  if (pane != HWND{}) MoveWindow(pane, place.x, place.y, place.width, place.height, true);
}

void CreateToolbox() {
  ShellState& shell = Shell();
  // Laid out as if the toolbox were shown, whatever toolboxShown says, because its own place is
  // needed here.
  const PaneLayout layout = LayOutPanes(MainClientSize(), true);
  shell.toolbox = CreatePane(kToolboxClass, kPaneStyle, layout.toolbox, kToolboxId);
  EditWindows().toolbox = shell.toolbox;
}

void MakeRulers() {
  ShellState& shell = Shell();
  // The flag takes the outcome of CreateRulers, so later layouts reserve room for rulers only if
  // that call reported success.
  shell.rulersShown = CreateRulers(App().mainWindow, shell.instance, LayOutPanes(MainClientSize(), shell.toolboxShown));
}

// The panes in their order: edit panel, status bar, page overview, toolbox,
// rulers, form view.
void CreatePanes(HWND hwnd) {
  ShellState& shell = Shell();
  const SIZE client = MainClientSize();
  const PaneLayout layout = LayOutPanes(client, shell.toolboxShown);
  shell.editPanel = CreatePane(kEditPanelClass, kPaneStyle, layout.editPanel, 0);
  if (shell.editPanel == HWND{}) ShowMessage(HWND{}, kCreateWindowFailString, nullptr, MB_ICONSTOP);
  shell.statusBar = CreateStatusBar(hwnd, shell.instance, client.cx, client.cy);
  shell.pageOverview = CreatePane(kPageOverviewClass, kPaneStyle, layout.pageOverview, 0);
  if (shell.toolboxShown) CreateToolbox();
  if (shell.rulersShown) MakeRulers();
  // Runs after MakeRulers, which may have changed rulersShown. There is no page to fit yet, so the
  // page size is left out.
  const FormViewLayout view = LayOutFormView(View(), client, shell.toolboxShown, shell.rulersShown, std::nullopt);
  shell.formView = CreateWindow(kFormViewClass, "", kPaneStyle, view.x, view.y, view.width, view.height, hwnd,
                                static_cast<HMENU>(kFormViewId), shell.instance, nullptr);
  EditingWindows& editing = EditWindows();
  editing.formView = shell.formView;
  editing.pageOverview = shell.pageOverview;
  // Null when the toolbox starts hidden; CreateToolbox fills it in when the toolbox is first
  // shown.
  editing.toolbox = shell.toolbox;
  SetOverviewFormView(shell.formView);
  SetRulersFormView(shell.formView);
  for (int i = 0; i < kMenuBarPopups; ++i) shell.menuPopups[i] = GetSubMenu(shell.menu, i);
}

void DeleteStartUpObjects() {
  ShellState& shell = Shell();
  for (HBITMAP& bitmap : shell.menuBitmaps) {
    DeleteObject(bitmap);
    bitmap = HBITMAP{};
  }
  for (HCURSOR& cursor : shell.toolCursors) DestroyCursor(cursor);
  for (HCURSOR& cursor : shell.dragCursors) DestroyCursor(cursor);
  if (shell.referenceDevice != HDC{}) DeleteDC(shell.referenceDevice);
  shell.referenceDevice = HDC{};
}

void OnDestroy() {
  FormDocument& doc = Doc();
  ReleaseFields();
  // As in CloseDocument, the handle is cleared by the result of GlobalFree, so the page is not
  // freed twice.
  if (doc.pageImage) doc.pageImage = GlobalFree(doc.pageImage);
  ResetFontList();
  DeleteStartUpObjects();
  PostQuitMessage(0);
}

void OnSize(WPARAM kind) {
  // Until CreatePanes has made the form view there is nothing to lay out, and a minimized window
  // has no useful client area.
  if (kind == SIZE_MINIMIZED || Shell().formView == HWND{}) return;
  RelayOutMainWindow();
}

// With a form open, coming back to the program puts the focus in the edit
// control at the view's next paint; leaving it ends a drag whose button-up
// would land elsewhere.
void OnActivateApp(bool active) {
  if (!Doc().documentOpen) return;
  if (!active) {
    CancelInputDrag();
    EndSelectFieldDrag();
    StopKeypadRepeat();
  } else if (Painting().activeTool == kToolInputData) {
    // The form view's paint handler consumes this request: it sets the selection in the edit
    // control, focuses it and clears the flag. The invalidation below makes sure that such a paint
    // comes.
    Painting().focusRequest = 1;
    InvalidateRect(Shell().formView, nullptr, false);
  }
}

// A modal dialog that closes activates the main window again: while a field
// is being typed the keyboard goes back to the edit control, its text left as
// it was (not selected, so the next letter replaces nothing).
void OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Must run first: the default handling gives the focus to the main window itself, and would take
  // it back from the edit control if called afterwards.
  DefWindowProc(hwnd, WM_ACTIVATE, wParam, lParam);
  if (LOWORD(wParam) == WA_INACTIVE || !Doc().documentOpen) return;
  const HWND edit = EditWindows().editControl;
  // A mark whose bottom is kNoInputMark means no field is being typed, so the focus stays where
  // the default handling put it.
  if (Painting().activeTool == kToolInputData && Editing().inputMark.bottom != kNoInputMark && IsWindow(edit) &&
      IsWindowEnabled(edit))
    SetFocus(edit);
}

void OnOpenCommandLine(LPARAM lParam) {
  const char* path = ParamPointer<const char>(lParam);
  if (path) OpenCommandLine(path);
}

}  // namespace

// The toolbox is made afresh each time it is shown and destroyed when
// hidden, with its value boxes and any open drop list.
void ShowToolbox(bool shown) {
  ShellState& shell = Shell();
  shell.toolboxShown = shown;
  // Testing the handle as well as the flag makes repeated calls harmless. The other panes are not
  // moved here; that takes a re-layout by the caller.
  if (shown && shell.toolbox == HWND{}) CreateToolbox();
  if (!shown && shell.toolbox != HWND{}) {
    DestroyWindow(shell.toolbox);
    shell.toolbox = HWND{};
    // The copy must be cleared too, or the editing code would keep the handle of a destroyed
    // window.
    EditWindows().toolbox = HWND{};
  }
}

void ShowRulers(bool shown) {
  // Compares with the rulers that really exist, not with rulersShown, which is only updated below.
  if (shown == RulersExist()) return;
  if (shown) {
    MakeRulers();
  } else {
    DestroyRulers();
    Shell().rulersShown = false;
  }
}

bool PageLoaded() { return Doc().pageImage != 0; }

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

void SetMainTitle(const std::string& path) {
  SetWindowTextUtf8(App().mainWindow, MainTitleText(path).c_str());
}

void PlaceFormView() {
  ShellState& shell = Shell();
  if (shell.formView == HWND{}) return;
  const std::optional<SIZE> page = PageLoaded() ? std::optional<SIZE>(PageSize()) : std::nullopt;
  const FormViewLayout layout = LayOutFormView(View(), MainClientSize(), shell.toolboxShown, shell.rulersShown, page);
  // The layout may adjust the view to the window and page, so its version is stored before the
  // invalidated view paints.
  View() = layout.view;
  MoveWindow(shell.formView, layout.x, layout.y, layout.width, layout.height, true);
  InvalidateRect(shell.formView, nullptr, true);
}

ViewPanes ShownPanes() {
  const ShellState& shell = Shell();
  // Rulers and toolbox are judged by their flags, the status bar and edit panel by whether their
  // windows exist.
  return ViewPanes{shell.rulersShown, shell.toolboxShown, shell.statusBar != HWND{}, shell.editPanel != HWND{}};
}

void RelayOutMainWindow() {
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // Called while the old scale is still in View(); ShowImageSelectionAfterRelayout follows once
  // the new layout has been painted.
  ImageSelectionToPage();
  // Full page and fit width are derived from the window size and must be worked out again. Any
  // other zoom keeps its scale and only the panes move.
  if (PageLoaded() && (View().zoomIndex == kZoomFullPage || View().zoomIndex == kZoomFitWidth)) {
    View() = RefitZoom(View(), PageSize(), client, ShownPanes());
    NotifyScaleChanged();
  }
  LayOutMainWindowChildren();
}

void FitScaleToPageWidth() {
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // Changes the scale without moving any window, so the caller still has to lay out the panes.
  View() = FitWindowWidth(View(), PageSize(), client, ShownPanes());
  NotifyScaleChanged();
}

void LayOutMainWindowChildren() {
  ShellState& shell = Shell();
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // Stays set until UpdateWindow has painted the view, so that paint knows it belongs to a
  // re-layout.
  Painting().repaintState = kRepaintRelayout;
  PlaceFormView();
  // A larger scale can leave the scroll origin past the page's end; the
  // overview's frame brings it back before the view paints.
  PlaceOverviewFrame();
  // Forces the paint now. Left to the message queue, it would arrive after repaintState is back to
  // normal, and the guides and marks drawn below would be painted over.
  UpdateWindow(shell.formView);
  Painting().repaintState = kRepaintNormal;
  DrawGuidesOn(shell.formView);  // the re-layout's paint left them out
  ShowInputMarkAfterRelayout();
  ShowSelectionAfterRelayout();
  ShowImageSelectionAfterRelayout();
  const PaneLayout layout = LayOutPanes(SIZE{client.right, client.bottom}, shell.toolboxShown);
  Move(shell.toolbox, layout.toolbox);
  Move(shell.statusBar, layout.statusBar);
  Move(shell.editPanel, layout.editPanel);
  Move(shell.pageOverview, layout.pageOverview);
  PlaceRulers(layout);
}

LRESULT FPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Stored before CreatePanes, because MainClientSize and CreatePane read the parent window
      // from App().
      App().mainWindow = hwnd;
      SetDefaultMessageOwner(hwnd);
      CreatePanes(hwnd);
      return 0;
    case WM_COMMAND:
      RouteCommand(wParam, lParam);
      return 0;
    case WM_SIZE:
      OnSize(wParam);
      return 0;
    case WM_CLOSE:
      if (!IsNull(GalleyWindow())) return 0;  // the Galley is modal
      // Destroying the window is what leads to OnDestroy and the end of the message loop; a
      // refused question simply returns, and the window stays.
      if (ConfirmClose()) DestroyWindow(hwnd);
      return 0;
    case WM_ENDSESSION:
      if (ConfirmClose() && wParam != 0) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_INITMENUPOPUP:
      EnableMenuItems(static_cast<HMENU>(wParam));
      return 0;
    case WM_MENUSELECT:
      ShowMenuHelp(wParam, LOWORD(lParam), static_cast<HMENU>(HIWORD(lParam)));
      return 0;
    case WM_ENTERIDLE:
      // While a menu or dialog waits for input, the help line last recorded in HelpContext() is
      // shown again.
      ShowStatusHelp(HelpContext().helpStringId);
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam != 0);
      return 0;
    case WM_ACTIVATE:
      OnActivate(hwnd, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      MainWindowKeyDown(wParam);
      return 0;
    case WM_KEYUP:
    case WM_CHAR:
      return 0;
    case PM_OPEN_COMMAND_LINE:
      // Another copy's file arrives as a pointer in lParam; a null one is ignored.
      OnOpenCommandLine(lParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
