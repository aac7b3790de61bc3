/*
 * Paints a key in layers, each covering part of the one before: the black rectangle, the grey face
 * one pixel inside it, the bevel, and last the picture. All but the picture goes through Fill, so
 * no brush stays selected in the caller's context.
 */
#include "tools/gui/key_button.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {
namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kOutline = RGB(0, 0, 0);

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT r{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// One ring of the bevel, `inset` pixels inside the key.
void BevelRing(HDC dc, const RECT& key, int inset, COLORREF topLeft, COLORREF bottomRight) {
  // The right and bottom edges are exclusive: a key from 0 to 20 with inset 1 gives r = 19, and
  // its right strip is column 18.
  const int l = key.left + inset, t = key.top + inset, r = key.right - inset, b = key.bottom - inset;
  Fill(dc, l, t, r, t + 1, topLeft);
  Fill(dc, l, t, l + 1, b, topLeft);
  // Drawn after the top and left strips, so the two corners they share take the bottomRight
  // colour.
  Fill(dc, l, b - 1, r, b, bottomRight);
  Fill(dc, r - 1, t, r, b, bottomRight);
}

void DrawPicture(HDC dc, const RECT& key, HBITMAP picture, int shift) {
  BITMAP info;
  if (IsNull(picture) || !GetObject(ToGdiObject(picture), sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(memory, picture);
  const int x = key.left + (key.right - key.left - info.bmWidth) / 2 + shift;
  const int y = key.top + (key.bottom - key.top - info.bmHeight) / 2 + shift;
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // The picture must leave the memory context before that is deleted; it still belongs to the
  // caller.
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace

void DrawKeyButton(HDC dc, const RECT& key, HBITMAP picture, bool pressed) {
  Fill(dc, key.left, key.top, key.right, key.bottom, kOutline);
  Fill(dc, key.left + 1, key.top + 1, key.right - 1, key.bottom - 1, kFace);
  if (pressed) {
    BevelRing(dc, key, 1, kShadow, kFace);
  } else {
    BevelRing(dc, key, 1, kLight, kShadow);
    BevelRing(dc, key, 2, kFace, kShadow);
  }
  DrawPicture(dc, key, picture, pressed ? 1 : 0);
}

}  // namespace tessaly
