// The form view window (class IMC_Paint20): the page image and the fields at
// the view's scale. The tools' mouse handling joins here as they are built.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kFormViewClass = "IMC_Paint20";

LRESULT FPPAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
