/*
 * Turns registered icon artwork into images and keeps them in one table, where an icon's position
 * gives its handle. LoadIcon searches the table before the registry and appends on a miss; the
 * other calls check a handle against the table's size. Single entries must not be removed, because
 * later handles would then name the wrong icons.
 */
#include "platform/resource/icon.h"

#include <map>
#include <vector>

#include "platform/base/resource_registry.h"
#include "platform/base/state_reset.h"
#include "platform/resource/icon_qt.h"

namespace tessaly {

namespace {

struct LoadedIcon {
  ResourceKey key;
  QImage image;
};

struct IconTable {
  std::vector<LoadedIcon> icons;  // HICON n is icons[n - 1]
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

QImage ImageOf(const IconResource& art) {
  QImage image(art.width, art.height, QImage::Format_ARGB32);
  for (int y = 0; y < art.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < art.width; ++x) {
      COLORREF c = art.pixels[static_cast<size_t>(y) * art.width + x];
      bool transparent = MonoBit(art.andMask, art.width, art.height, x, y);
      // A set mask bit drops the pixel's colour and makes it fully transparent; the others become
      // opaque.
      row[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
  }
  return image;
}

}  // namespace

HICON LoadIcon(HINSTANCE, const ResourceKey& key) {
  auto& icons = Icons().icons;
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i].key == key) return static_cast<HICON>(i + 1);
  }
  const IconResource* art = FindIconResource(key);
  // Handles are read back as 16 bits, so the table stops at 65535 icons; the next handle would
  // wrap to 0, meaning none. Failures aren't stored, so a later call looks in the registry again.
  if (art == nullptr || !art->valid() || icons.size() >= 0xFFFF) return HICON{};
  icons.push_back(LoadedIcon{key, ImageOf(*art)});
  return static_cast<HICON>(icons.size());
}

// Only reports whether the handle names a loaded icon.
bool DestroyIcon(HICON icon) {
  uint16_t n = static_cast<uint16_t>(icon);
  return n != 0 && n <= Icons().icons.size();
}

QImage IconImage(HICON icon) {
  uint16_t n = static_cast<uint16_t>(icon);
  if (n == 0 || n > Icons().icons.size()) return QImage();
  return Icons().icons[n - 1].image;
}

void ResetIcons() { Icons() = IconTable{}; }

namespace {

const StateReset kReset{"icons", ResetStage::WindowParts, ResetIcons};

}  // namespace

}  // namespace tessaly
