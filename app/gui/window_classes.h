// The shell's window classes: the main window, the form view and the panes.
// Panes whose behaviour belongs to later work are registered with the
// default procedure, so they exist at their places and paint their
// background.
#pragma once

#include "panes/gui/rulers.h"   // kRulerClass
#include "panes/gui/toolbox.h"  // kToolboxClass, kCharacterBarClass
#include "platform/base/handles.h"
#include "view/gui/page_overview_window.h"  // kPageOverviewClass

namespace tessaly {

inline constexpr const char* kEditPanelClass = "IMC_EditWnd20";

// Registers every class in start-up's order: form view, ruler, toolbox,
// status bar, page overview, character bar, edit panel, main window. False
// when one cannot be registered.
bool RegisterShellClasses(HINSTANCE instance);

}  // namespace tessaly
