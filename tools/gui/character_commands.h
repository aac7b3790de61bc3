// The Character menu (commands 160 to 169) and the toolbox's changes of the
// current attributes: the font dialog, Regular, Bold, Italic, Underline, the
// spacing dialog 500, Reduce and Enlarge, the style buttons, the spinners'
// final values and the choices of the face and size lists. Each changes
// CurrentAttrs(), repaints the toolbox's parts that show it and applies the
// change to what the active tool has in hand (tools/gui/attribute_changes.h).
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "tools/character_format.h"

namespace tessaly {

// Commands 160 and 162 to 169; nothing while the Tab key is held down, so
// that no Tab combination reaches them.
void CharacterCommand(uint16_t command);

// The toolbox's bold, italic and underline buttons (kinds 5, 6 and 7): the
// attribute flips, the menu check mark follows, the button is repainted and
// the change is applied; with the input data tool and no current field the
// template takes it as well.
void ToggleStyleFromToolbox(AttributeKind kind);

// A spinner released: its value (already in the current attributes) is
// applied as kind 9 or 11, or put into the template with no current field.
void TakeSpacingFromToolbox(AttributeKind kind);

// A face or size list's choice: the entry highlighted (-1 for none) and its
// text. While an arrow key is held the choice is only previewed and the
// list stays open; otherwise it is taken (or, when it changes nothing,
// dropped) and the list is to close.
enum class ListOutcome { KeepOpen, Close };
ListOutcome ChooseFace(int16_t entry);
ListOutcome ChooseSize(int16_t entry, std::string_view text);

// The spacing dialog's procedures (dialog 500, character and line spacing).
int CHSPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int LESPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
