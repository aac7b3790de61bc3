// Accelerator tables: key -> command, as the program's accelerator resource
// holds them.
//
// An entry with FVIRTKEY names a virtual key (VK_F3, 'N' for the N key) and
// matches WM_KEYDOWN / WM_SYSKEYDOWN when the Shift, Ctrl and Alt keys held
// are exactly those of the entry. An entry without FVIRTKEY names a character
// code and matches WM_CHAR (or WM_SYSCHAR with FALT) of that code: "^N" in a
// resource script is the character 14. FNOINVERT only affects the menu
// highlight on Windows and is kept for completeness.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaly {

constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FNOINVERT = 0x02;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

struct AccelEntry {
  uint8_t flags = 0;   // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
  uint16_t key = 0;    // virtual key with FVIRTKEY, else a character code
  uint16_t command = 0;
};

struct AccelTemplate {
  std::vector<AccelEntry> entries;  // searched in order; the first match wins
};

}  // namespace tessaly
