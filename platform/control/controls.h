// The standard control classes: "EDIT" (single line), "LISTBOX", "COMBOBOX"
// (drop-down list), "BUTTON" and "STATIC", made with CreateWindow by class
// name (any case) from any instance, by the program and by dialog templates.
//
// Their messages, notifications and styles are in control_messages.h; texts
// are bytes in the ANSI code page. Notifications go to the parent as
// WM_COMMAND with wParam = control id and lParam = MAKELPARAM(control,
// code). A control's procedure can be replaced (SetWindowLong GWL_WNDPROC):
// the replacement sees every message first, keys and clicks included, and
// only what it passes on with CallWindowProc reaches the control.
#pragma once

namespace tessaly {

// Registers the classes that are not registered yet; true when all five are
// registered afterwards. Call at start-up, and again after ResetWindowSystem
// (which forgets them).
bool RegisterControlClasses();

}  // namespace tessaly
