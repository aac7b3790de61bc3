/*
 * Makes a GDI bitmap from registered artwork: one-bit artwork is passed on as stored, other
 * artwork is first expanded to 32-bit pixels by ColourBits.
 */
#include "platform/resource/load_bitmap.h"

#include <vector>

#include "platform/base/resource_registry.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {

namespace {

// Colour bitmaps exchange 4 bytes per pixel: B, G, R, 0.
std::vector<uint8_t> ColourBits(const BitmapResource& art) {
  std::vector<uint8_t> bits;
  bits.reserve(art.pixels.size() * 4);
  // A COLORREF has red in its lowest byte, so the order is reversed: pure red, 0x0000FF, becomes
  // the bytes 0, 0, 255, 0.
  for (COLORREF c : art.pixels) {
    bits.push_back(GetBValue(c));
    bits.push_back(GetGValue(c));
    bits.push_back(GetRValue(c));
    bits.push_back(0);
  }
  return bits;
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE, const ResourceKey& key) {
  const BitmapResource* art = FindBitmapResource(key);
  if (art == nullptr || !art->valid()) return HBITMAP{};
  if (art->bitsPerPixel == 1) {
    return CreateBitmap(art->width, art->height, 1, 1, art->monoBits.data());
  }
  std::vector<uint8_t> bits = ColourBits(*art);
  return CreateBitmap(art->width, art->height, 1, 32, bits.data());
}

}  // namespace tessaly
