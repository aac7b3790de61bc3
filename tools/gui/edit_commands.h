// The Edit menu (commands 120-131, also sent by the accelerators and the
// edit panel's keys): Undo/Redo, Cut, Copy, Paste, Clear, the six
// alignments and Select All. Each acts on what the active tool has in hand:
// the input data tool's current field, the select field tool's selection,
// the select image tool's floating selection.
//
// The clipboard is the desktop's (platform/clipboard): fields go out as
// CF_TEXT, several joined by single tabs in selection order; image areas as
// CF_BITMAP. A pasted text with a tab or a CR LF opens the Galley.
#pragma once

#include <cstdint>

namespace tessaly {

// Commands 120..131; others do nothing.
void EditCommand(uint16_t command);

// What the menu greying asks: Cut, Copy and Clear can act (the active tool
// has something in hand); the alignments can act (two or more fields are
// selected with the select field tool).
bool ToolHoldsSomething();
bool AlignmentAvailable();

}  // namespace tessaly
