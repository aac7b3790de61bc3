// Making dialogs from templates, the modal and modeless runs, and the
// default dialog procedure.
#include "platform/base/dialog_units.h"
#include "platform/base/logfont.h"
#include "platform/base/message_box_codes.h"

#include "platform/base/resource_registry.h"
#include "platform/control/control_messages.h"
#include "platform/control/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window.h"

namespace tessaly {

using dialog::DialogRecord;
using dialog::RecordOf;
using dialog::State;

namespace {

constexpr const char* kDialogClass = "#32770";

// The base units of `font` (none: the system font) on the display.
void MeasureBaseUnits(HFONT font, int& baseX, int& baseY) {
  // These values stand when there is no display context or its metrics cannot be read, so the
  // callers always have nonzero units to convert with.
  baseX = 8;  // the system font's units when nothing can be measured
  baseY = 16;
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (IsNull(dc)) return;
  HGDIOBJ old = SelectObject(dc, IsNull(font) ? GetStockObject(SYSTEM_FONT) : ToGdiObject(font));
  TEXTMETRIC tm;
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) {
    baseX = DialogBaseUnitX(LOWORD(GetTextExtent(dc, kLetters, 52)), tm.tmAveCharWidth);
    baseY = tm.tmHeight;
  }
  // The previous object goes back before the context is deleted, so the measured font is no longer
  // selected when its owner deletes it.
  SelectObject(dc, old);
  DeleteDC(dc);
}

HFONT MakeDialogFont(const DialogTemplate& t) {
  // An empty handle stands for the system font from here on: MeasureBaseUnits measures that font,
  // MakeControls sends no WM_SETFONT and ForgetDialog has nothing to delete.
  if (!(t.style & DS_SETFONT) || t.pointSize == 0) return HFONT{};
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  int dpi = IsNull(dc) ? 96 : GetDeviceCaps(dc, LOGPIXELSY);
  if (!IsNull(dc)) DeleteDC(dc);
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading. 8 points at 96 dots
  // per inch are 8 * 96 / 72 = 10.67, rounded to 11, so lfHeight is -11.
  lf.lfHeight = static_cast<int16_t>(-MulDiv(t.pointSize, dpi, 72));
  lf.lfWeight = FW_NORMAL;
  SetFaceName(lf, t.faceName);
  return CreateFontIndirect(&lf);
}

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(hwnd, message, wParam, lParam);
}

bool EnsureDialogClass(HINSTANCE instance) {
  // The control classes must exist before MakeControls creates the template's items, so this comes
  // first even when the dialog class is already there.
  RegisterControlClasses();
  WNDCLASS existing;
  if (GetClassInfo(instance, kDialogClass, &existing)) return true;
  WNDCLASS wc;
  wc.lpfnWndProc = &DialogClassProc;
  wc.hInstance = instance;
  wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kDialogClass;
  return RegisterClass(wc);
}

// Climbs from a child window to the first ancestor that is not one. An empty result means no
// usable owner, and the template's position is then taken as screen coordinates.
HWND TopLevelOf(HWND hwnd) {
  while (IsWindow(hwnd) && (static_cast<uint32_t>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD)) {
    hwnd = GetParent(hwnd);
  }
  return IsWindow(hwnd) ? hwnd : HWND{};
}

// Converts the two corners rather than the size, so items that touch in dialog units also touch in
// pixels. With base units 8 and 16, an item at 10,5 of size 50 x 14 runs from 20,10 to 120,38.
RECT MapUnits(const DialogRecord& rec, int x, int y, int cx, int cy) {
  RECT units{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + cx),
             static_cast<int16_t>(y + cy)};
  return DialogUnitsToPixels(units, rec.baseX, rec.baseY);
}

// Gives the window the client size asked for, whatever its frame takes.
void SizeClientArea(HWND hwnd, POINT at, int clientW, int clientH) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT window;
  GetWindowRect(hwnd, &window);
  // A client rectangle starts at 0,0, so its right and bottom are its size. If a 200 x 100 window
  // has a 194 x 72 client area, the frame takes 6 x 28 and the window grows to 206 x 128.
  int frameW = (window.right - window.left) - client.right;
  int frameH = (window.bottom - window.top) - client.bottom;
  MoveWindow(hwnd, at.x, at.y, clientW + frameW, clientH + frameH, false);
}

bool MakeControls(HWND dlg, HINSTANCE instance, const DialogTemplate& t, const DialogRecord& rec) {
  for (const DialogItemTemplate& item : t.items) {
    RECT r = MapUnits(rec, item.x, item.y, item.cx, item.cy);
    // Whatever the template says, an item is made as a child, since the dialog finds its controls
    // by walking its child windows.
    uint32_t style = (item.style | WS_CHILD) & ~WS_POPUP;
    HWND control = CreateWindow(item.className.c_str(), item.text.c_str(), style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, dlg,
                                static_cast<HMENU>(item.id), instance, nullptr);
    // The controls made so far are left to the caller, which destroys the dialog and its children
    // with it.
    if (IsNull(control)) return false;
    if (!IsNull(rec.font)) SendMessage(control, WM_SETFONT, static_cast<WPARAM>(rec.font), 0);
  }
  return true;
}

// Asks each child in sibling order what it is and takes the first that calls itself a default push
// button. 0 means there is none, and DM_GETDEFID then answers 0.
uint16_t FirstDefaultButton(HWND dlg) {
  for (HWND c = GetWindow(dlg, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
    if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
      return static_cast<uint16_t>(GetDlgCtrlID(c));
    }
  }
  return 0;
}

void ForgetDialog(HWND dlg) {
  auto& dialogs = State().dialogs;
  auto it = dialogs.find(static_cast<uint16_t>(dlg));
  // A dialog that is already forgotten is no error, so more than one clean-up path may call this.
  if (it == dialogs.end()) return;
  if (!IsNull(it->second.font)) DeleteObject(it->second.font);
  dialogs.erase(it);
}

// Makes the dialog hidden, with its controls, and runs WM_INITDIALOG.
HWND MakeDialog(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc,
                LPARAM init, bool modal) {
  const DialogTemplate* t = FindDialogResource(templ);
  if (t == nullptr || !EnsureDialogClass(instance)) return HWND{};
  const DialogTemplate tmpl = *t;  // the procedure may register resources meanwhile
  DialogRecord rec;
  rec.modal = modal;
  rec.noIdleMessage = tmpl.style & DS_NOIDLEMSG;
  rec.font = MakeDialogFont(tmpl);
  MeasureBaseUnits(rec.font, rec.baseX, rec.baseY);

  HWND ownerTop = TopLevelOf(owner);
  // WS_VISIBLE is held back so that the procedure can fill the controls during WM_INITDIALOG
  // before anything is seen; ShowDialog shows the window later.
  uint32_t style = tmpl.style & ~(WS_VISIBLE | WS_CHILD);
  if (!(style & WS_POPUP)) style |= WS_POPUP;
  RECT box = MapUnits(rec, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  POINT at{box.left, box.top};
  if (!IsNull(ownerTop) && !(tmpl.style & DS_ABSALIGN)) ClientToScreen(ownerTop, &at);
  HWND dlg = CreateWindow(kDialogClass, tmpl.caption.c_str(), style, at.x, at.y,
                          box.right - box.left, box.bottom - box.top, ownerTop, HMENU{}, instance,
                          nullptr);
  if (IsNull(dlg)) {
    // No record holds the font yet, so it is deleted here. Once the record is stored below,
    // ForgetDialog takes over that duty.
    if (!IsNull(rec.font)) DeleteObject(rec.font);
    return HWND{};
  }
  SizeClientArea(dlg, at, box.right - box.left, box.bottom - box.top);
  rec.hwnd = dlg;
  // The map gets a copy, so later changes must go through RecordOf; the local record only serves
  // MakeControls, which needs the base units and the font. Its procedure is still null, so
  // messages sent while the controls are made get the default processing.
  State().dialogs[static_cast<uint16_t>(dlg)] = rec;
  if (!MakeControls(dlg, instance, tmpl, rec)) {
    DestroyWindow(dlg);
    return HWND{};
  }
  RecordOf(dlg)->defId = FirstDefaultButton(dlg);
  RecordOf(dlg)->proc = proc;  // the procedure sees nothing of the creation

  HWND first = GetNextDlgTabItem(dlg, HWND{}, false);
  // Without a procedure the dialog behaves as if it had answered nonzero, and the first tab stop
  // gets the focus.
  int takeFocus = proc == nullptr ? 1 : proc(dlg, WM_INITDIALOG, static_cast<WPARAM>(first), init);
  // The record is looked up again because the procedure can run any code, including code that
  // destroys this dialog.
  DialogRecord* after = RecordOf(dlg);
  if (after == nullptr) return HWND{};  // destroyed by its own initialisation
  // The focus is only noted here, as the dialog is still hidden; ShowDialog sets it. When the
  // procedure answers 0 after focusing one of its controls, that choice is kept instead.
  if (takeFocus && !IsNull(first)) after->focusSave = first;
  else if (IsChild(dlg, GetFocus())) after->focusSave = GetFocus();
  return dlg;
}

void ShowDialog(HWND dlg) {
  DialogRecord* rec = RecordOf(dlg);
  // A procedure that calls EndDialog during WM_INITDIALOG has already set `ended`, and its dialog
  // is never shown.
  if (rec == nullptr || rec->ended) return;
  ShowWindow(dlg, SW_SHOWNORMAL);
  if (!IsNull(rec->focusSave)) dialog::FocusControl(dlg, rec->focusSave);
}

// What an answer's action posted (keys, clicks) is handled as the loop
// would, before the answer decides the result. WM_PAINT and WM_TIMER come
// only once nothing else waits, so the first of them ends the round.
void TakeWaitingMessages(HWND dlg) {
  MSG msg;
  // The record is looked up anew in each round, because the message just handled may have ended or
  // destroyed the dialog.
  while (RecordOf(dlg) != nullptr && !RecordOf(dlg)->ended &&
         PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message has been taken off the queue, so it is posted again for the loops further
      // out.
      PostQuitMessage(msg.wParam);
      return;
    }
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (msg.message == WM_PAINT || msg.message == WM_TIMER) return;
  }
}

}  // namespace

int DialogBox(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templ, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc,
                   LPARAM init) {
  const DialogBoxHook hook = dialog::State().hook;  // a copy: the hook may install another
  // The hook is asked before the template is looked up, so a refusal makes no window and sends no
  // WM_INITDIALOG.
  const DialogBoxPlan plan = hook ? hook(templ) : DialogBoxPlan{};
  if (plan.kind == DialogBoxPlan::Kind::Refuse) return -1;
  std::optional<DialogBoxPlan> answer;
  if (plan.kind == DialogBoxPlan::Kind::Answer) answer = plan;
  HWND dlg = MakeDialog(instance, templ, owner, proc, init, true);
  if (IsNull(dlg)) return -1;
  ShowDialog(dlg);
  HWND ownerTop = GetParent(dlg);
  bool answered = !answer.has_value();
  // The loop's end test also carries out a planned answer, the first time it is asked. `answered`
  // is set before the action runs, so the action cannot run twice. The plan's result applies only
  // when neither the action nor the messages it posted ended the dialog.
  auto done = [&] {
    if (!answered) {
      answered = true;
      if (answer->act) answer->act(dlg);
      TakeWaitingMessages(dlg);
      if (RecordOf(dlg) != nullptr && !RecordOf(dlg)->ended) EndDialog(dlg, answer->result);
    }
    DialogRecord* rec = RecordOf(dlg);
    return rec == nullptr || rec->ended || !IsWindow(dlg);
  };
  ModalLoopOptions options;
  options.preTranslate = [dlg](MSG& msg) { return IsWindow(dlg) && IsDialogMessage(dlg, &msg); };
  // Tells the owner that the dialog is waiting for input, unless the template has DS_NOIDLEMSG or
  // there is no owner window.
  options.onIdle = [dlg, ownerTop] {
    DialogRecord* rec = RecordOf(dlg);
    if (rec != nullptr && !rec->noIdleMessage && IsWindow(ownerTop)) {
      SendMessage(ownerTop, WM_ENTERIDLE, 0 /* MSGF_DIALOGBOX */,
                  MAKELPARAM(static_cast<uint16_t>(dlg), 0));
    }
  };
  RunModalLoop(ownerTop, done, options);
  DialogRecord* rec = RecordOf(dlg);
  // The result must be read before ForgetDialog erases the record. It is -1 when no record is left
  // to hold one.
  int result = rec != nullptr ? rec->result : -1;
  // The window goes before its record, because forgetting the record deletes the font that the
  // controls still use.
  if (IsWindow(dlg)) DestroyWindow(dlg);
  ForgetDialog(dlg);
  return result;
}

HWND CreateDialog(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templ, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc,
                       LPARAM init) {
  HWND dlg = MakeDialog(instance, templ, owner, proc, init, false);
  if (IsNull(dlg)) return HWND{};
  // MakeDialog removed WS_VISIBLE from the window's style, so the wish to be shown is read from
  // the template. If the template can no longer be found, the dialog stays hidden.
  const DialogTemplate* t = FindDialogResource(templ);
  if (t != nullptr && (t->style & WS_VISIBLE)) ShowDialog(dlg);
  return dlg;
}

// Only marks and hides the dialog; the window and its record live on, so the message being handled
// can finish. DialogBoxParam destroys them after its loop. A second call replaces the result.
bool EndDialog(HWND dlg, int result) {
  DialogRecord* rec = RecordOf(dlg);
  if (rec == nullptr) return false;
  rec->ended = true;
  rec->result = result;
  ShowWindow(dlg, SW_HIDE);
  // The modal loop looks at the flag when it takes the next message.
  PostMessage(dlg, WM_NULL, 0, 0);
  return true;
}

LRESULT DefDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* rec = RecordOf(dlg);
  if (rec != nullptr && rec->proc != nullptr) {
    int handled = rec->proc(dlg, message, wParam, lParam);
    // The nonzero answer itself becomes the message's result, and none of the defaults below run.
    if (handled) return handled;
    rec = RecordOf(dlg);  // the procedure may have destroyed the dialog
  }
  if (rec == nullptr) {
    if (message == WM_DESTROY) ForgetDialog(dlg);
    return DefWindowProc(dlg, message, wParam, lParam);
  }
  switch (message) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      // A dialog without a Cancel button still gets IDCANCEL, with an empty handle in lParam; a
      // disabled button makes the close request do nothing. Posting lets WM_CLOSE return before
      // the command is handled.
      if (IsNull(cancel) || IsWindowEnabled(cancel)) {
        PostMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(static_cast<uint16_t>(cancel), BN_CLICKED));
      }
      return 0;
    }
    case WM_SETFOCUS: {
      // The focus stays with a control: the one that had it, else the first.
      HWND target = IsChild(dlg, rec->focusSave) ? rec->focusSave : GetNextDlgTabItem(dlg, HWND{}, false);
      if (!IsNull(target)) dialog::FocusControl(dlg, target);
      return 0;
    }
    case WM_GETFONT: return static_cast<uint16_t>(rec->font);
    // The id goes in the low word and the marker in the high word, so a caller can tell a real id
    // from the plain 0 that means no default button.
    case DM_GETDEFID: return rec->defId ? MAKELONG(rec->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      rec->defId = wParam;
      dialog::FocusControl(dlg, GetFocus());  // brings the default look up to date
      return 1;
    case WM_DESTROY: {
      LRESULT r = DefWindowProc(dlg, message, wParam, lParam);
      // A modeless dialog has no caller waiting, so its record ends here. A modal one keeps its
      // record past the window, because DialogBoxParam still reads the result from it.
      if (!rec->modal) ForgetDialog(dlg);
      return r;
    }
    default: return DefWindowProc(dlg, message, wParam, lParam);
  }
}

bool MapDialogRect(HWND dlg, RECT* rect) {
  DialogRecord* rec = RecordOf(dlg);
  // The base units belong to one dialog's font, so without a record there is nothing to convert
  // with and the rectangle stays unchanged.
  if (rec == nullptr || rect == nullptr) return false;
  *rect = DialogUnitsToPixels(*rect, rec->baseX, rec->baseY);
  return true;
}

int32_t GetDialogBaseUnits() {
  int x = 0, y = 0;
  MeasureBaseUnits(HFONT{}, x, y);
  // With the fallback units 8 and 16 the answer is 0x00100008: x in the low word, y in the high
  // word.
  return MAKELONG(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

}  // namespace tessaly
