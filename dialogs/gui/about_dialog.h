// The About box (template 519): the program's name and version, its picture,
// the size of the current page image and the free memory.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Value fields of template 519.
constexpr int IDC_ABOUT_WIDTH = 201;
constexpr int IDC_ABOUT_HEIGHT = 202;
constexpr int IDC_ABOUT_MEMORY = 204;

// Client position of the About picture (bitmap 100), drawn in its own size.
constexpr int kAboutPictureX = 3;
constexpr int kAboutPictureY = 60;

// Only the OK button (or Enter) ends the dialog, with 1; Esc and closing the
// window do not.
int ABOUTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 519 modally over `owner` (About, command 302).
void RunAboutDialog(HWND owner);

}  // namespace tessaly
