/*
 * Ties each standard control's class name to its style, cursor, window procedure and widget
 * factory in one table, and registers the entries the window system does not know yet. The
 * factories share a signature so that the table can hold them, and pass on the creation fields
 * their widget takes.
 */
#include <QWidget>

#include "platform/control/button_control_qt.h"
#include "platform/control/combo_box_control_qt.h"
#include "platform/control/controls.h"
#include "platform/control/edit_control_qt.h"
#include "platform/control/list_box_control_qt.h"
#include "platform/control/static_control_qt.h"
#include "platform/control/control_text_qt.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly {

namespace {

using namespace control;

struct ControlClass {
  const char* name;
  UINT style;
  uint16_t cursor;
  WNDPROC proc;
  WidgetFactory factory;
};

QWidget* MakeEdit(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
  // The cast holds because MakeEditWidget returns a new EditWidget. The text below is set on the
  // widget itself, so it does not pass through EditProc, whose WM_SETTEXT branch would notify the
  // parent.
  auto* widget = static_cast<EditWidget*>(MakeEditWidget(hwnd, cs.style, parent));
  // The initial text is no edit: it sends no notification.
  if (cs.lpszName) widget->setText(ToQString(cs.lpszName));
  return widget;
}

QWidget* MakeListBox(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
  return MakeListBoxWidget(hwnd, cs.style, parent);
}

QWidget* MakeComboBox(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
  return MakeComboBoxWidget(hwnd, cs.style, parent);
}

QWidget* MakeButton(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
  return MakeButtonWidget(hwnd, cs.style, cs.lpszName, parent);
}

QWidget* MakeStatic(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
  return MakeStaticWidget(hwnd, cs.style, cs.lpszName, cs.hInstance, parent);
}

const ControlClass kControlClasses[] = {
    {"EDIT", CS_DBLCLKS | CS_GLOBALCLASS, IDC_IBEAM, EditProc, MakeEdit},
    {"LISTBOX", CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW, ListBoxProc, MakeListBox},
    {"COMBOBOX", CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW, ComboBoxProc, MakeComboBox},
    {"BUTTON", CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW, ButtonProc, MakeButton},
    {"STATIC", CS_GLOBALCLASS, IDC_ARROW, StaticProc, MakeStatic},
};

}  // namespace

bool RegisterControlClasses() {
  bool all = true;
  for (const ControlClass& c : kControlClasses) {
    WNDCLASS existing;
    // A class found here counts as success, so a repeated call registers only what is missing.
    if (GetClassInfo(0, c.name, &existing)) continue;
    WNDCLASS wc;
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.hCursor = LoadCursor(0, c.cursor);
    wc.lpszClassName = c.name;
    // The registration stands left of && so that it still runs after an earlier one has failed.
    all = RegisterWidgetClass(wc, c.factory) && all;
  }
  return all;
}

}  // namespace tessaly
