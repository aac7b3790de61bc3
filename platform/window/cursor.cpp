/*
 * Keeps a table of cursors under small numeric handles and shows the current one as Qt's
 * application-wide override cursor. LoadCursor and CreateCursor enter cursors, SetCursor records
 * the current handle, and ApplyCursor turns that handle into what is shown. NotePointerOver
 * switches to the arrow and back without changing the current handle. All of them share one static
 * table, which ResetCursors empties.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <map>

#include "platform/base/resource_registry.h"
#include "platform/window/cursor.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// Handles: the predefined cursors keep their IDC_* numbers; loaded and
// created ones count up from 1.
struct CursorTable {
  std::map<uint16_t, QCursor> cursors;
  // Resource keys to handles already given out, so that loading the same resource again returns
  // the same handle.
  std::map<ResourceKey, HCURSOR> loaded;
  uint16_t next = 1;
  // Zero stands for no cursor, which ApplyCursor shows as a blank one.
  HCURSOR current{};
};

CursorTable& Cursors() {
  static CursorTable table;
  return table;
}

// The leftmost pixel is the highest bit of its byte: with 4 bytes a row, x = 10 and y = 1 read
// byte 5 with the mask 0x20.
bool Bit(const std::vector<uint8_t>& mask, int rowBytes, int x, int y) {
  return (mask[static_cast<size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
}

// Combines the two masks pixel by pixel: and/xor 1/0 is transparent, 0/1 white and 0/0 black. The
// artwork must have passed ArtworkUsable, because the masks are read without further checks.
QCursor CursorFromArtwork(const CursorResource& art) {
  QImage image(art.width, art.height, QImage::Format_ARGB32);
  int rowBytes = MonoRowBytes(art.width);
  for (int y = 0; y < art.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < art.width; ++x) {
      bool andBit = Bit(art.andMask, rowBytes, x, y);
      bool xorBit = Bit(art.xorMask, rowBytes, x, y);
      // Inverted pixels (1/1) cannot be shown by a Qt cursor image: black.
      row[x] = andBit && !xorBit ? qRgba(0, 0, 0, 0)
               : !andBit && xorBit ? qRgba(255, 255, 255, 255)
                                   : qRgba(0, 0, 0, 255);
    }
  }
  return QCursor(QPixmap::fromImage(image), art.hotX, art.hotY);
}

std::optional<Qt::CursorShape> PredefinedShape(uint16_t id) {
  switch (id) {
    case IDC_ARROW: return Qt::ArrowCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZE: return Qt::SizeAllCursor;
    case IDC_ICON: return Qt::ArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    default: return std::nullopt;
  }
}

// Passes over numbers in use and the predefined IDC_* numbers, so that a new handle cannot be
// taken for one of those. The counter moves on after each handle, so the number of a destroyed
// cursor is not given out again at once.
HCURSOR AddCursor(const QCursor& cursor) {
  CursorTable& t = Cursors();
  while (t.cursors.count(t.next) != 0 || PredefinedShape(t.next)) ++t.next;
  uint16_t handle = t.next++;
  t.cursors.emplace(handle, cursor);
  return static_cast<HCURSOR>(handle);
}

// The hot spot must lie inside the image: for a width of 32, hotX may be 0 to 31.
bool ArtworkUsable(const CursorResource& art) {
  return art.valid() && art.width > 0 && art.height > 0 && art.hotX >= 0 && art.hotY >= 0 &&
         art.hotX < art.width && art.hotY < art.height;
}

}  // namespace

// A number without an instance means a predefined cursor; anything else is looked up in the
// resource registry by its id alone. A zero handle reports failure.
HCURSOR LoadCursor(HINSTANCE instance, const ResourceKey& id) {
  CursorTable& t = Cursors();
  if (instance == 0 && id.isNumber()) {
    auto shape = PredefinedShape(id.number());
    if (!shape) return HCURSOR{};
    t.cursors.try_emplace(id.number(), QCursor(*shape));
    return static_cast<HCURSOR>(id.number());
  }
  // Only successes are remembered, so a resource that was not found is looked up again at the next
  // call.
  if (auto it = t.loaded.find(id); it != t.loaded.end()) return it->second;
  const CursorResource* art = FindCursorResource(id);
  if (art == nullptr || !ArtworkUsable(*art)) return HCURSOR{};
  HCURSOR handle = AddCursor(CursorFromArtwork(*art));
  t.loaded.emplace(id, handle);
  return handle;
}

// Gives a new handle on every call, even for the same artwork, and DestroyCursor really removes
// it.
HCURSOR CreateCursor(HINSTANCE, const CursorResource& artwork) {
  if (!ArtworkUsable(artwork)) return HCURSOR{};
  return AddCursor(CursorFromArtwork(artwork));
}

// True for a shared cursor as well, although it stays in the table; false only for a handle the
// table does not hold.
bool DestroyCursor(HCURSOR cursor) {
  CursorTable& t = Cursors();
  uint16_t handle = static_cast<uint16_t>(cursor);
  if (t.cursors.count(handle) == 0) return false;
  // Predefined and loaded cursors are shared: they stay.
  bool shared = PredefinedShape(handle).has_value();
  for (const auto& [key, h] : t.loaded) shared = shared || h == cursor;
  if (!shared) t.cursors.erase(handle);
  // Clears the current handle only; the picture on the screen stays until ApplyCursor runs again.
  if (t.current == cursor && !shared) t.current = HCURSOR{};
  return true;
}

namespace {

// False while the pointer is over something that is not one of our windows'
// client areas (a menu bar, a desktop dialog): it shows the arrow there.
bool& PointerOverOurs() {
  static bool ours = true;
  return ours;
}

}  // namespace

void ApplyCursor() {
  if (QGuiApplication::instance() == nullptr) return;
  CursorTable& t = Cursors();
  uint16_t handle = static_cast<uint16_t>(t.current);
  auto it = t.cursors.find(handle);
  auto predefined = PredefinedShape(handle);
  // The order decides: the arrow outside our areas, then the table, then a predefined number that
  // was set without being loaded, and blank for the rest.
  QCursor shown = !PointerOverOurs()     ? QCursor(Qt::ArrowCursor)
                  : it != t.cursors.end() ? it->second
                  : predefined            ? QCursor(*predefined)
                                          : QCursor(Qt::BlankCursor);
  // Override cursors form a stack. Replacing the top one keeps a single entry, where setting a new
  // one each time would let the stack grow.
  if (QGuiApplication::overrideCursor() == nullptr) QGuiApplication::setOverrideCursor(shown);
  else QGuiApplication::changeOverrideCursor(shown);
}

void NotePointerOver(bool ours) {
  if (PointerOverOurs() == ours) return;
  PointerOverOurs() = ours;
  // Until the program sets a cursor the desktop's own stays.
  if (QGuiApplication::overrideCursor() != nullptr) ApplyCursor();
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorTable& t = Cursors();
  HCURSOR previous = t.current;
  // An unchanged handle is skipped only once an override exists; the first call must go on even
  // with a zero handle, to put up the blank cursor.
  if (cursor == previous && QGuiApplication::overrideCursor() != nullptr) return previous;
  t.current = cursor;
  ApplyCursor();
  return previous;
}

HCURSOR GetCursor() { return Cursors().current; }

// Handles given out earlier are void after this, and counting from 1 again may give their numbers
// to other cursors.
void ResetCursors() {
  CursorTable& t = Cursors();
  t.cursors.clear();
  t.loaded.clear();
  t.next = 1;
  t.current = HCURSOR{};
  PointerOverOurs() = true;
  if (QGuiApplication::instance() != nullptr) {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace tessaly
