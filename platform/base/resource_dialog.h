// Dialog templates: dialog resources as data.
//
// Positions and sizes are in dialog units: a quarter of the dialog font's
// average character width horizontally and an eighth of its height
// vertically (MapDialogRect converts them). style holds the WS_* and DS_*
// bits of the dialog window; each control names its window class ("BUTTON",
// "EDIT", "LISTBOX", "COMBOBOX", "STATIC" or a registered class) and carries
// its own WS_* and class style bits. Texts are ANSI bytes. A control text of
// the form "#123" is kept as written; STATIC icon controls name their icon
// resource in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly {

// Dialog style bits (the low bits of a dialog template's style).
constexpr uint32_t DS_ABSALIGN = 0x01;
constexpr uint32_t DS_SYSMODAL = 0x02;
constexpr uint32_t DS_LOCALEDIT = 0x20;
constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr uint32_t DS_NOIDLEMSG = 0x100;

struct DialogItemTemplate {
  std::string className;   // "BUTTON", "EDIT", ...
  std::string text;        // ANSI bytes
  uint16_t id = 0;         // control id; 0xFFFF (-1) for unnumbered statics
  int16_t x = 0, y = 0;    // dialog units, relative to the client area
  int16_t cx = 0, cy = 0;  // dialog units
  uint32_t style = 0;      // WS_* and class style bits
};

struct DialogTemplate {
  uint32_t style = 0;      // WS_* and DS_* bits of the dialog window
  int16_t x = 0, y = 0;    // dialog units, relative to the owner's client area
  int16_t cx = 0, cy = 0;  // client size in dialog units
  std::string caption;     // ANSI bytes
  // With DS_SETFONT: the dialog font (point size and face); otherwise the
  // dialog uses the system font.
  uint16_t pointSize = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;  // in creation and tab order
};

}  // namespace tessaly
