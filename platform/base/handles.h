// Handle types of the platform layer.
//
// Handles are 16 bits wide, as the records and files of the program store them
// (a field record keeps its text block's handle in two bytes). 0 is "none".
// Each kind is its own type so a window cannot be passed where a memory block
// is expected; convert with static_cast where a Part stores one in a word.
#pragma once

#include <cstdint>

namespace tessaly {

using HGLOBAL = uint16_t;           // movable memory block (global_memory.h)
enum class HWND : uint16_t {};      // window; HWND{} is no window

}  // namespace tessaly
