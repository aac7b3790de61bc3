// Typing into fields: the operations behind the edit panel that the input
// data tool, navigation, the arrow keys and (later) the Edit and Character
// commands share. They work on Editing(), CurrentAttrs() and the open form,
// and draw on the windows of EditWindows().
//
// Texts are bytes in the ANSI code page; at most 254 of them reach a field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"
#include "platform/window/messages.h"

namespace tessaly {

// Posted to the edit panel after a keystroke reached the edit control; the
// commit then reads the text the control holds after that keystroke.
constexpr UINT PM_COMMIT_TEXT = WM_USER + 11;

constexpr int kFieldTextMaxBytes = 254;
constexpr uint32_t kTextBlockBytes = 255;

// Writes the edit control's text into the current field: with a current
// field its text and fitted rectangle (an empty text deletes the field);
// without one a new field from workRecord at the bar, which becomes current.
// Nothing without an input mark, and nothing is created for an empty text.
// The areas that changed are invalidated, the mark erased and drawn again.
void CommitText();

// Makes `index` the field being edited: its attributes current, its record
// copied into workRecord, the mark its rectangle in client pixels and its
// text in the edit control (not counted as typing). The caller erases and
// draws the mark around it and sets currentField.
void OpenFieldForEditing(int16_t index);

// Loads the current attributes from field `index`: its font, the point size
// of its height, the face index when the font list has the face (exact
// name), its character and line spacing; the toolbox is repainted. Ignored
// for an index beyond the table and while there is no toolbox.
void MakeFieldAttributesCurrent(int16_t index);

// Invalidates (without erasing) what a field's text at `clientRect` may
// cover: grown by 1 pixel left, top and bottom and by 16 to the right.
void InvalidateFieldArea(const RECT& clientRect);

// A field's text (at most its text length, within its block), and writing
// one into a field without the edit control: the text (cut to 254 bytes) in
// its block, its length and its rectangle fitted to it. The caller
// invalidates the areas. False without effect for an index beyond the table
// or when the block cannot be had.
std::string FieldText(int16_t index);
bool WriteFieldText(int16_t index, std::string_view text);

// Replaces the edit control's text without it counting as typing.
void ReplaceEditText(std::string_view text);

// Enter: commits, repaints, and moves the mark one text line down (line
// advance = font height + line spacing); the field found there is opened,
// else the mark becomes a bar for a new field with the attributes of the
// one left. Nothing moves when the next line is below the page; when it is
// below the view, the view scrolls down by half its height first.
void EnterNextLine();

}  // namespace tessaly
