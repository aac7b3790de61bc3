// The toolbox's state and the routines its files share (toolbox files only).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/window/window.h"

namespace tessaly {

// The pictures of the toolbox, by what they show.
struct ToolboxPictures {
  HBITMAP tools[3]{};        // 180-182, not active
  HBITMAP activeTools[3]{};  // 190-192
  HBITMAP drop{};            // 120
  HBITMAP bold{};            // 122
  HBITMAP italic{};          // 123
  HBITMAP underline{};       // 124
  HBITMAP charSpacing{};     // 137
  HBITMAP lineSpacing{};     // 141
  HBITMAP spin{};            // 138
};

struct ToolboxState {
  HWND hwnd{};                // the toolbox, none when it does not exist
  HWND valueBoxes[4]{};       // face, size, character spacing, line spacing
  HFONT font{};               // uiFont of the value boxes (none: the default)
  ToolboxPictures pictures;
  uint16_t spin = 0;          // spin state, also the timer id
  HWND dropList{};            // the open drop list
  uint16_t dropId = 0;        // 906 face, 907 size
  LONG listProcedure = 0;     // the list box's own procedure while FNFONTPROC watches it
};

ToolboxState& Toolbox();

// Opens the face (906) or size (907) drop list; refused with the select
// image tool and while a list is open.
void OpenDropList(uint16_t id);
// The toolbox's message that closes the list after a choice; false for
// any other message.
bool ToolboxClosesDropList(UINT message);
// Paints value box `box` (its control id picks what it shows).
void PaintValueBox(HWND box);

}  // namespace tessaly
