/*
 * Registers the window classes of the shell from two tables, with the status bar's own
 * registration between them and the main window last. Register turns one table entry into a window
 * class and takes the arrow cursor from Shell(), so the start-up resources must be loaded first.
 * The first failure ends the sequence with false.
 */
#include "app/gui/window_classes.h"

#include "app/gui/form_view_window.h"
#include "app/gui/main_window.h"
#include "app/gui/shell_state.h"
#include "panes/gui/rulers.h"
#include "panes/gui/status_bar.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window.h"
#include "tools/gui/edit_panel.h"
#include "view/gui/page_overview_window.h"

namespace tessaly {
namespace {

// One row per class; icon and instance are passed to Register separately.
struct ClassEntry {
  const char* name;
  WNDPROC procedure;
  UINT style;
  bool arrowCursor;
  int background;  // stock brush
};

// The panes whose procedures come with later work answer through the
// default procedure until then.
// Registered before the status bar's class, then the rest.
constexpr ClassEntry kClassesBeforeStatusBar[] = {
    {kFormViewClass, FPPAINTWNDPROC, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, false, WHITE_BRUSH},
    {kRulerClass, RULLERWNDPROC, CS_DBLCLKS, true, LTGRAY_BRUSH},
    {kToolboxClass, TOOLSWNDPROC, CS_DBLCLKS, true, LTGRAY_BRUSH},
};
constexpr ClassEntry kClassesAfterStatusBar[] = {
    {kPageOverviewClass, PAGEWNDPROC, CS_DBLCLKS, true, LTGRAY_BRUSH},
    {kCharacterBarClass, CHIHWNDPROC, CS_DBLCLKS, true, WHITE_BRUSH},
    {kEditPanelClass, TEXTPROC1, CS_DBLCLKS, true, LTGRAY_BRUSH},
};

bool Register(const ClassEntry& entry, HINSTANCE instance, HICON icon) {
  WNDCLASS wc;
  wc.style = entry.style;
  wc.lpfnWndProc = entry.procedure;
  wc.hInstance = instance;
  wc.hIcon = icon;
  // Without a class cursor the system sets no shape over the window, so the form view has to
  // choose its own, which varies with the tool.
  wc.hCursor = entry.arrowCursor ? Shell().arrowCursor : HCURSOR{};
  wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(entry.background));
  wc.lpszClassName = entry.name;
  return RegisterClass(wc);
}

}  // namespace

bool RegisterShellClasses(HINSTANCE instance) {
  for (const ClassEntry& entry : kClassesBeforeStatusBar)
    if (!Register(entry, instance, HICON{})) return false;
  if (!RegisterStatusBarClass(instance)) return false;
  for (const ClassEntry& entry : kClassesAfterStatusBar)
    if (!Register(entry, instance, HICON{})) return false;
  // Only the main window gets the program's icon; the panes pass a null one.
  const ClassEntry main{kMainWindowClass, FPWNDPROC, CS_HREDRAW | CS_VREDRAW, true, LTGRAY_BRUSH};
  return Register(main, instance, Shell().icon);
}

}  // namespace tessaly
