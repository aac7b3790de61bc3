/*
 * Gives the painting tests an off-screen canvas, pixel helpers, a clean start and ready-made text
 * fields. Tests draw through a Canvas's context, then read its bitmap back as 0xRRGGBB values for
 * the helpers to count, compare or classify. SetUp and TearDown reset process-wide state, so what
 * one test leaves in the document, window or GDI state does not reach the next. A text record
 * carries its own global memory block, which passes to the field table with AddField or is freed
 * when the table refuses it.
 */
#include "tests/view/gui/paint_test_support.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/posted_commands.h"
#include "platform/base/show_message.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/qt_app.h"
#include "view/gui/view_painting.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {

// Fill draws through the context, so it has to come after SelectObject; earlier, the colour would
// not reach this bitmap.
Canvas::Canvas(int w, int h, uint32_t fill) : width(w), height(h) {
  dc = CreateCompatibleDC(HDC{});
  bitmap = CreateCompatibleBitmap(HDC{}, w, h);  // the display's: colour
  previous = SelectObject(dc, bitmap);
  Fill(fill);
}

// The old bitmap goes back first, because GDI does not delete a bitmap that is still selected into
// a context.
Canvas::~Canvas() {
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void Canvas::Fill(uint32_t colour) {
  // The canvas's colours have red in the high byte, while a COLORREF has it in the low one, so the
  // bytes go through RGB: 0xFF0000 becomes RGB(255, 0, 0).
  HBRUSH brush = CreateSolidBrush(RGB(uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)));
  RECT all{0, 0, int16_t(width), int16_t(height)};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

std::vector<uint32_t> Canvas::Pixels() const {
  // Four bytes a pixel, in the order blue, green, red, unused: 00 00 FF 00 reads back as 0xFF0000.
  std::vector<uint8_t> bgr0(size_t(width) * size_t(height) * 4);
  GetBitmapBits(bitmap, uint32_t(bgr0.size()), bgr0.data());
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(bgr0[i * 4 + 2]) << 16 | uint32_t(bgr0[i * 4 + 1]) << 8 | bgr0[i * 4];
  return pixels;
}

bool Canvas::SavePng(const std::string& path) const {
  QImage image(width, height, QImage::Format_RGB32);
  std::vector<uint32_t> pixels = Pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | pixels[size_t(y) * size_t(width) + size_t(x)]);
  return image.save(QString::fromStdString(path), "PNG");
}

int CountColour(const std::vector<uint32_t>& pixels, uint32_t colour) {
  return int(std::count(pixels.begin(), pixels.end(), colour));
}

std::vector<uint32_t> Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  // Only the common length is compared; extra pixels of a longer snapshot are ignored.
  std::vector<uint32_t> d(std::min(a.size(), b.size()));
  for (size_t i = 0; i < d.size(); ++i) d[i] = a[i] != b[i];
  return d;
}

// Half-covered red on white, (255, 128, 128), passes; white fails because its green is not below
// 195, and (128, 0, 0) fails the strict bound on red.
bool Reddish(uint32_t p) {
  int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
  return r > 128 && g < r - 60 && b < r - 60;
}

void PaintTest::SetUp() {
  EnsureQtApp();
  ResetWindowSystem();
  ResetGdiState();
  ResetProcessGlobals();
  ResetCurrentAttributes();
  ResetEditingState();
  ResetFormDocument();
  ResetRecordedMainCommands();
  ResetViewState();
  ResetPaintState();
  ResetPaintHooks();
  SetMessageSink([](const MessageRequest&) { return IDOK; });
}

void PaintTest::TearDown() {
  ResetFormDocument();
  ResetPaintHooks();
  ResetWindowSystem();
  ResetGdiState();
  SetMessageSink(nullptr);
  ResetRecordedMainCommands();
}

LOGFONT FieldFont(int height, std::string_view face) {
  LOGFONT font;
  font.lfHeight = int16_t(height);
  font.lfWeight = 400;
  font.lfQuality = 2;
  SetFaceName(font, face);
  return font;
}

FieldRecord TextRecord(std::string_view text, RECT rect, const LOGFONT& font) {
  FieldRecord record;
  InitNewFieldTemplate(record);
  record.kind = kFieldKindText;
  record.font = font;
  record.rect = rect;
  record.textLength = int16_t(text.size());
  // GHND zero-fills the block and at most 254 bytes are copied, so a zero always follows the text.
  record.dataHandle = GlobalAlloc(GHND, 255);
  std::memcpy(GlobalLock(record.dataHandle), text.data(), std::min<size_t>(text.size(), 254));
  GlobalUnlock(record.dataHandle);
  return record;
}

int16_t AddText(std::string_view text, RECT rect, const LOGFONT& font) {
  FieldRecord record = TextRecord(text, rect, font);
  int16_t index = AddField(record);
  if (index < 0) GlobalFree(record.dataHandle);
  return index;
}

std::string PictureFolder() {
  const char* root = std::getenv("TESSALY_TEST_TMP");
  std::string folder = std::string(root && *root ? root : "/tmp") + "/view-paint/";
  // With an error code the call does not throw; a folder that cannot be made shows up later, when
  // a picture is saved.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace tessaly::test
