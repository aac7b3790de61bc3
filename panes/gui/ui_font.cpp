/*
 * Finds the font resource, checks its size before any byte is read, and decodes it into the
 * caller's LOGFONT.
 */
#include "panes/gui/ui_font.h"

#include <span>

#include "platform/base/resource_registry.h"
#include "resources/resource_ids.h"

namespace tessaly {

bool LoadUiFont(HINSTANCE instance, LOGFONT* font) {
  HRSRC resource = FindResource(instance, kUiFontName, RT_RCDATA);
  if (resource == 0 || SizeofResource(instance, resource) < kLogFontSize) return false;
  HGLOBAL block = LoadResource(instance, resource);
  if (block == 0) return false;
  bool ok = false;
  if (const auto* bytes = static_cast<const uint8_t*>(LockResource(block))) {
    // Decoding goes to a local first, so a failed decode cannot leave the caller's font half
    // written.
    LOGFONT decoded;
    ok = DecodeLogFont(std::span<const uint8_t>(bytes, kLogFontSize), decoded);
    if (ok) *font = decoded;
  }
  FreeResource(block);
  return ok;
}

}  // namespace tessaly
