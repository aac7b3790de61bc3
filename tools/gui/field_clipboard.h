// Field texts to and from the desktop clipboard (CF_TEXT: bytes in the ANSI
// code page, NUL-terminated), and Paste of a text into the form.
#pragma once

namespace tessaly {

enum class ClipboardKind { Text, Image };

// Whether the clipboard holds the kind (text: CF_TEXT; image: CF_BITMAP),
// and whether it can be opened now.
bool ClipboardOffers(ClipboardKind kind);
bool ClipboardOpens();

// The current field's text as CF_TEXT. Nothing without a current field, or
// when the clipboard cannot be opened.
void CopyCurrentFieldText(bool forCut);

// The selected fields' texts in selection order, joined by single tabs (no
// tab after the last), as CF_TEXT. Deleted fields are left out, and for a
// Cut so are fields without text.
void CopySelectionTexts(bool forCut);

// Paste of the clipboard's text with the input data tool:
// - a text with a tab or a CR LF opens the Galley with its pieces;
// - else, without an input mark, a new field with the current attributes at
//   client point (20, 20), which becomes current (undo: it is deleted);
// - else the text replaces the edit control's whole text and is committed:
//   the current field's text is replaced as a whole (undo: the old text
//   comes back), or a field is made at the bar.
// At most 254 bytes reach a field. A desktop text the code page cannot hold
// is refused with a beep; without text nothing happens.
void PasteText();

}  // namespace tessaly
