// The windows and services the field editing code works with, handed over by
// the shell when it makes them (the shell owns and destroys the windows), and
// the hooks through which the subsystems built on top of the editing join in.
// One instance (user-interface thread only); every member may be empty, and
// code that uses one does nothing without it.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "tools/field_undo.h"

namespace tessaly {

struct EditingWindows {
  HWND formView{};       // IMC_Paint20: where the input mark and the fields are drawn
  HWND editPanel{};      // IMC_EditWnd20 (its edit control is editControl)
  HWND editControl{};    // the single-line edit control, id 701
  HWND toolbox{};        // repainted when the current attributes change
  HWND pageOverview{};   // repainted when the view scrolls
  HDC referenceDevice{}; // the reference (printer) information context texts are measured on
  HCURSOR dragCursor{};  // cursor 10, shown while a field or the bar is dragged
};

struct EditingHooks {
  // The status bar's help line (string id).
  void (*showHelp)(uint16_t stringId) = nullptr;
  // The field undo snapshot: taken before a move (kind 8), discarded when a
  // character is typed or a navigation step begins.
  void (*takeFieldSnapshot)(int16_t kind) = nullptr;
  void (*discardFieldSnapshot)() = nullptr;
  // The select field tool's selection: its frames removed and emptied (the
  // sort commands); whether it holds a field (Cut, Copy and Clear on the keypad).
  void (*clearFieldSelection)() = nullptr;
  bool (*fieldSelectionHoldsSomething)() = nullptr;
  // The select image tool's selection is not empty.
  bool (*imageSelectionHoldsSomething)() = nullptr;
  // The select image tool's part in the Edit commands: laying the floating
  // selection down on the page (its bitmaps deleted, the selection emptied),
  // the display bitmap of floating pixels at a client size, and stopping the
  // marching frame (its solid frame erased when shown).
  void (*commitFloatingSelection)() = nullptr;
  HBITMAP (*scaleBitmap)(HBITMAP bitmap, int width, int height) = nullptr;
  void (*stopMarching)() = nullptr;
};

EditingWindows& EditWindows();
EditingHooks& EditHooks();
void ResetEditingWindows();  // both structs back to empty

}  // namespace tessaly
