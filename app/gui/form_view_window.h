// The form view window (class IMC_Paint20, procedure FPPAINTWNDPROC): the
// page image and the fields at the view's scale. It hands the mouse to the
// active tool, passes keys typed while it has the focus on to the edit
// control (which then takes the focus), shows the active tool's help line,
// switches to the next tool on a right click and carries out the field
// navigation requests (tools/gui/field_commands.h).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kFormViewClass = "IMC_Paint20";

LRESULT FPPAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
