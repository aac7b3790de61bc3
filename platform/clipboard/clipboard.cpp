/*
 * Exchanges text and bitmaps between the program and the desktop clipboard through one shared
 * ClipboardState. Handles the program sets are stored as given, and CloseClipboard publishes them
 * to Qt in one go if anything was emptied or set since opening. Reads first ask OursIsCurrent
 * whose data counts: the program's own handles are returned directly, while foreign data is
 * converted on demand and cached until DesktopSerial moves. The state owns both kinds of handle
 * and frees them on replacement, staleness or reset.
 */
#include "platform/clipboard/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {
namespace {

// text and bitmap come from the program; desktopText and desktopBitmap are converted from foreign
// data. Overwriting any of the four without freeing it first would leak it.
struct ClipboardState {
  bool open = false;
  HWND openedBy{};
  bool changed = false;             // emptied or set since it was opened
  HGLOBAL text = 0;                 // what the program placed
  HBITMAP bitmap{};
  // Becomes null when Qt deletes the object, so a later object at the same address is not mistaken
  // for ours.
  QPointer<QMimeData> published;    // what we last gave the desktop (Qt owns it)
  // Starts at 0 while DesktopSerial starts at 1, so the first read finds them different and
  // converts.
  uint64_t convertedSerial = 0;     // desktop contents the handles below were made from
  // Records that a conversion was tried, even if it gave nothing, so a refused text is not
  // converted again on each read.
  bool textConverted = false;
  bool bitmapConverted = false;
  HGLOBAL desktopText = 0;
  HBITMAP desktopBitmap{};
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

// Counts changes of the desktop clipboard, ours included.
uint64_t& DesktopSerial() {
  static uint64_t serial = 1;
  return serial;
}

QClipboard* Desktop() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  QClipboard* clipboard = QGuiApplication::clipboard();
  static QPointer<QClipboard> watched;
  // Connects once per clipboard object; a second connection would count each change twice. Changes
  // are counted only from the first call on.
  if (clipboard && watched != clipboard) {
    watched = clipboard;
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ++DesktopSerial(); });
  }
  return clipboard;
}

void FreeText(HGLOBAL& block) {
  if (block) GlobalFree(block);
  block = 0;
}

void FreeBitmap(HBITMAP& bitmap) {
  if (!IsNull(bitmap)) DeleteObject(bitmap);
  bitmap = HBITMAP{};
}

// The program's own data is what the clipboard holds until somebody else
// puts something on the desktop clipboard.
bool OursIsCurrent() {
  ClipboardState& state = Clip();
  QClipboard* desktop = Desktop();
  // Between emptying or setting and closing, the desktop still holds the old contents, so the
  // pending data must win. Without a GUI application there is no desktop, and the program's data
  // is all there is.
  if (!desktop || (state.open && state.changed)) return true;
  return state.published && desktop->mimeData() == state.published.data();
}

void DropStaleOwnData() {
  if (OursIsCurrent()) return;
  FreeText(Clip().text);
  FreeBitmap(Clip().bitmap);
}

// Must run before the cached handles are used: a moved serial means they were made from contents
// that are gone.
void DropStaleConversions() {
  ClipboardState& state = Clip();
  if (state.convertedSerial == DesktopSerial()) return;
  FreeText(state.desktopText);
  FreeBitmap(state.desktopBitmap);
  state.textConverted = state.bitmapConverted = false;
  state.convertedSerial = DesktopSerial();
}

std::string BlockText(HGLOBAL block) {
  uint32_t size = GlobalSize(block);
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return {};
  // The block size bounds the search, so a block without a NUL is taken whole instead of being
  // read past its end.
  std::string text(bytes, strnlen(bytes, size));
  GlobalUnlock(block);
  return text;
}

QString ToQt(const std::string& bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

bool ReadBitmap(HBITMAP bitmap, BITMAP& info, std::vector<uint8_t>& bits) {
  if (GetObject(ToGdiObject(bitmap), int(sizeof info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return false;
  bits.resize(size_t(info.bmWidthBytes) * size_t(info.bmHeight));
  // A short read counts as failure, so partly filled bits are not used.
  return GetBitmapBits(bitmap, uint32_t(bits.size()), bits.data()) == int32_t(bits.size());
}

QImage ImageOf(HBITMAP bitmap) {
  BITMAP info;
  std::vector<uint8_t> bits;
  if (!ReadBitmap(bitmap, info, bits)) return {};
  bool mono = info.bmPlanes * info.bmBitsPixel == 1;
  QImage image(info.bmWidth, info.bmHeight, mono ? QImage::Format_Mono : QImage::Format_RGB32);
  if (image.isNull()) return {};
  if (mono) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Row lengths may differ, as QImage pads rows to 4 bytes: a 10-pixel monochrome row stored in 2
  // bytes goes into a 4-byte scan line. Copying the smaller length row by row stays inside both
  // buffers.
  size_t rowBytes = std::min<size_t>(size_t(info.bmWidthBytes), size_t(image.bytesPerLine()));
  for (int y = 0; y < info.bmHeight; ++y)
    std::memcpy(image.scanLine(y), bits.data() + size_t(y) * size_t(info.bmWidthBytes), rowBytes);
  return image;
}

// Black where a pixel, laid over white, is darker than half grey.
HBITMAP MonochromeBitmapOf(const QImage& picture) {
  if (picture.isNull() || picture.width() > 32767 || picture.height() > 32767) return HBITMAP{};
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // Monochrome rows are padded to 16 bits: a width of 17 gives 32 / 16 * 2 = 4 bytes.
  const size_t stride = size_t(image.width() + 15) / 16 * 2;
  std::vector<uint8_t> bits(stride * size_t(image.height()), 0);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t* row = bits.data() + size_t(y) * stride;
    for (int x = 0; x < image.width(); ++x) {
      QRgb p = pixels[x];
      int alpha = qAlpha(p);
      int luminance = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
      // Blends with white by alpha. Opaque black gives 0, a fully transparent pixel 255, and black
      // at alpha 128 gives 127, which is just dark enough to stay black.
      int overWhite = (luminance * alpha + 255 * (255 - alpha)) / 255;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Bits left at 0 are
      // black.
      if (overWhite >= 128) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
  }
  return CreateBitmap(image.width(), image.height(), 1, 1, bits.data());
}

// None for a text the code page cannot hold: it is refused rather than
// taken with question marks in place of its characters.
HGLOBAL TextBlockOf(const QString& text) {
  QString lines = text;
  // Reducing pairs to line feeds first keeps existing CR LF from becoming CR CR LF: "a\r\nb\n"
  // passes through "a\nb\n" and ends as "a\r\nb\r\n".
  lines.replace("\r\n", "\n");
  lines.replace('\n', "\r\n");
  const std::u16string_view unicode(reinterpret_cast<const char16_t*>(lines.utf16()), size_t(lines.size()));
  if (!AnsiCanHold(unicode)) return 0;
  std::string bytes = EncodeAnsi(unicode);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(bytes.size() + 1));
  char* out = static_cast<char*>(GlobalLock(block));
  if (!out) return 0;
  std::memcpy(out, bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(block);
  return block;
}

void Publish() {
  ClipboardState& state = Clip();
  QClipboard* desktop = Desktop();
  if (!desktop) return;
  // Emptied and not refilled: the desktop is cleared too, and with published null OursIsCurrent no
  // longer claims what the desktop holds.
  if (!state.text && IsNull(state.bitmap)) {
    desktop->clear();
    state.published = nullptr;
    return;
  }
  auto* data = new QMimeData;
  if (state.text) {
    QString text = ToQt(BlockText(state.text));
    text.replace("\r\n", "\n");
    data->setText(text);
  }
  if (!IsNull(state.bitmap)) {
    QImage image = ImageOf(state.bitmap);
    if (!image.isNull()) data->setImageData(image);
  }
  // Qt takes ownership of the object here; published only watches it, to recognise our own data
  // later.
  desktop->setMimeData(data);
  state.published = data;
}

HANDLE DesktopData(UINT format) {
  ClipboardState& state = Clip();
  DropStaleConversions();
  const QMimeData* data = Desktop() ? Desktop()->mimeData() : nullptr;
  if (!data) return 0;
  if (format == CF_TEXT) {
    if (!state.textConverted && data->hasText()) state.desktopText = TextBlockOf(data->text());
    // Set also when there was no text or it was refused, so the answer stays 0 until the desktop
    // changes.
    state.textConverted = true;
    return state.desktopText;
  }
  if (!state.bitmapConverted && data->hasImage())
    state.desktopBitmap = MonochromeBitmapOf(qvariant_cast<QImage>(data->imageData()));
  state.bitmapConverted = true;
  return static_cast<HANDLE>(state.desktopBitmap);
}

}  // namespace

bool OpenClipboard(HWND hwnd) {
  ClipboardState& state = Clip();
  // An opener without a window cannot be told from another one, so it cannot open the clipboard a
  // second time.
  if (state.open && (state.openedBy != hwnd || IsNull(hwnd))) return false;
  if (!state.open) {
    // Frees data another program has superseded. Otherwise setting only text now would publish an
    // outdated bitmap along with it. Reopening by the same window skips this block and keeps the
    // pending changes.
    DropStaleOwnData();
    state.open = true;
    state.openedBy = hwnd;
    state.changed = false;
  }
  return true;
}

bool CloseClipboard() {
  ClipboardState& state = Clip();
  if (!state.open) return false;
  // Opening merely to read leaves the desktop contents alone, because only a change leads to
  // publishing.
  if (state.changed) Publish();
  state.open = false;
  state.openedBy = HWND{};
  state.changed = false;
  return true;
}

bool EmptyClipboard() {
  ClipboardState& state = Clip();
  if (!state.open) return false;
  FreeText(state.text);
  FreeBitmap(state.bitmap);
  // From here reads see the empty clipboard, although the desktop is cleared or replaced only on
  // closing.
  state.changed = true;
  return true;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& state = Clip();
  if (!state.open || !data) return 0;
  if (format == CF_TEXT) {
    if (GlobalSize(data) == 0) return 0;
    // Setting the handle already held must not free it, or the state would keep a dead handle. The
    // other format is left as it was; only EmptyClipboard drops both.
    if (state.text != data) FreeText(state.text);
    state.text = data;
  } else if (format == CF_BITMAP) {
    HBITMAP bitmap = static_cast<HBITMAP>(data);
    BITMAP info;
    if (GetObject(ToGdiObject(bitmap), int(sizeof info), &info) == 0) return 0;
    if (state.bitmap != bitmap) FreeBitmap(state.bitmap);
    state.bitmap = bitmap;
  } else {
    return 0;
  }
  state.changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = Clip();
  if (!state.open || (format != CF_TEXT && format != CF_BITMAP)) return 0;
  if (OursIsCurrent()) return format == CF_TEXT ? state.text : static_cast<HANDLE>(state.bitmap);
  return DesktopData(format);
}

bool IsClipboardFormatAvailable(UINT format) {
  ClipboardState& state = Clip();
  if (OursIsCurrent()) {
    if (format == CF_TEXT) return state.text != 0;
    if (format == CF_BITMAP) return !IsNull(state.bitmap);
    return false;
  }
  // Desktop() is not null here, since OursIsCurrent answers true without a desktop.
  const QMimeData* data = Desktop()->mimeData();
  if (!data) return false;
  if (format == CF_TEXT) return data->hasText();
  if (format == CF_BITMAP) return data->hasImage();
  return false;
}

void ResetClipboard() {
  ClipboardState& state = Clip();
  FreeText(state.text);
  FreeBitmap(state.bitmap);
  FreeText(state.desktopText);
  FreeBitmap(state.desktopBitmap);
  // Published becomes null as well, so anything still on the desktop counts as foreign afterwards.
  // The serial keeps counting; convertedSerial returns to 0, which forces a new conversion.
  state = ClipboardState{};
}

namespace {

const StateReset kReset{"clipboard", ResetStage::Clipboard, ResetClipboard};

}  // namespace

}  // namespace tessaly
