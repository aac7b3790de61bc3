// Handle types of the platform layer.
//
// Handles are 16 bits wide, as the records and files of the program store them
// (a field record keeps its text block's handle in two bytes). 0 is "none".
// Each kind is its own type so a window cannot be passed where a memory block
// is expected; convert with static_cast where a Part stores one in a word.
// GDI objects share one numbering (HGDIOBJ) so SelectObject and DeleteObject
// take any of them; the typed handles convert to HGDIOBJ with ToGdiObject.
#pragma once

#include <cstdint>

namespace tessaly {

using HGLOBAL = uint16_t;            // movable memory block (global_memory.h)
using HINSTANCE = uint16_t;          // the module instance; resources are looked up by it

enum class HWND : uint16_t {};       // window; HWND{} is no window
enum class HMENU : uint16_t {};      // menu or popup
enum class HACCEL : uint16_t {};     // accelerator table
enum class HCURSOR : uint16_t {};    // cursor
enum class HICON : uint16_t {};      // icon

enum class HDC : uint16_t {};        // device context
enum class HGDIOBJ : uint16_t {};    // any GDI object
enum class HBITMAP : uint16_t {};
enum class HBRUSH : uint16_t {};
enum class HPEN : uint16_t {};
enum class HFONT : uint16_t {};

template <typename Handle>
constexpr HGDIOBJ ToGdiObject(Handle h) {
  return static_cast<HGDIOBJ>(static_cast<uint16_t>(h));
}
template <typename Handle>
constexpr Handle FromGdiObject(HGDIOBJ h) {
  return static_cast<Handle>(static_cast<uint16_t>(h));
}
template <typename Handle>
constexpr bool IsNull(Handle h) {
  return static_cast<uint16_t>(h) == 0;
}

}  // namespace tessaly
