// The program's own pictures: the icon "IMICON", the About picture (bitmap
// 100, 97 x 82, 24 bits) and the start-up logo (bitmap 101, 320 x 240, 16
// colours). All three show a form being filled in: a printed page with
// boxes and red entries.
#include <algorithm>

#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/artwork_parts.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

// A page of a form inside (left, top, right, bottom): white paper with a
// black edge, a title (a bar unless `titled` prints one itself), printed
// boxes, and entries in red in some of them.
void FormPage(ArtCanvas& c, int left, int top, int right, int bottom, int unit, bool titled) {
  c.fillRect(left, top, right, bottom, vga::kWhite);
  c.frameRect(left, top, right, bottom, vga::kBlack);
  int inner = left + 2 * unit, width = right - left - 4 * unit;
  // A title bar, then rows of boxes of two sizes.
  if (!titled) c.fillRect(inner, top + 2 * unit, inner + width / 2, top + 3 * unit, vga::kBlack);
  int y = top + 5 * unit;
  int row = 0;
  while (y + 3 * unit < bottom - 2 * unit) {
    bool split = row % 2 == 1;
    int boxes = split ? 2 : 1;
    int boxWidth = split ? (width - unit) / 2 : width;
    for (int b = 0; b < boxes; ++b) {
      int x = inner + b * (boxWidth + unit);
      c.frameRect(x, y, x + boxWidth, y + 3 * unit, vga::kBlack);
      if ((row + b) % 3 != 2) {  // filled-in entries; some boxes are still empty
        int length = boxWidth * (row % 2 == 0 ? 2 : 1) / 3;
        c.fillRect(x + unit, y + unit, x + unit + length, y + unit + std::max(1, unit / 2),
                   vga::kRed);
      }
    }
    y += 4 * unit;
    ++row;
  }
}

// The icon, 32 x 32: a form page with a folded corner, two boxes filled in
// red and a pen at work in the third.
IconResource MainIcon() {
  constexpr COLORREF kSeeThrough = vga::kFuchsia;
  ArtCanvas c(32, 32, kSeeThrough);
  c.fillRect(8, 4, 29, 32, vga::kGray);  // shadow
  c.fillRect(5, 1, 27, 30, vga::kWhite);
  c.frameRect(5, 1, 27, 30, vga::kBlack);
  // The folded corner: cut above the diagonal, the fold below it.
  for (int y = 1; y <= 6; ++y) {
    c.fillRect(21 + (y - 1) + 1, y, 27, y + 1, kSeeThrough);
    c.fillRect(21, y, 21 + (y - 1) + 1, y + 1, vga::kSilver);
  }
  c.line(21, 1, 26, 6, vga::kBlack);
  c.line(21, 1, 21, 6, vga::kBlack);
  c.line(21, 6, 26, 6, vga::kBlack);
  c.fillRect(8, 4, 17, 6, vga::kNavy);   // the form's title
  c.frameRect(8, 9, 24, 15, vga::kBlack);
  c.fillRect(10, 11, 20, 13, vga::kRed);
  c.frameRect(8, 17, 15, 23, vga::kBlack);
  c.fillRect(10, 19, 13, 21, vga::kRed);
  c.frameRect(17, 17, 24, 23, vga::kBlack);
  c.fillRect(19, 19, 22, 21, vga::kRed);
  c.frameRect(8, 25, 24, 29, vga::kBlack);
  c.fillRect(10, 26, 12, 28, vga::kRed);
  // The pen, its tip on the last box's entry.
  c.paint(12, 12,
          {"..............##",
           ".............#yy#",
           "............#yyy#",
           "...........#yyy#",
           "..........#yyy#",
           ".........#yyy#",
           "........#yyy#",
           ".......#yyy#",
           "......#yyy#",
           ".....#www#",
           "....#www#",
           "....#ww#",
           "...#r##",
           "...##"},
          {{'#', vga::kBlack}, {'y', vga::kYellow}, {'w', vga::kWhite}, {'r', vga::kRed}});
  return ToIcon(c, kSeeThrough);
}

COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
  auto channel = [&](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>((x * (den - num) + y * num) / den);
  };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

// The About picture: the form on a blue desk, with a pencil.
BitmapResource AboutPicture() {
  constexpr int kW = 97, kH = 82;
  ArtCanvas c(kW, kH, vga::kWhite);
  for (int y = 0; y < kH; ++y) {
    c.fillRect(0, y, kW, y + 1, Mix(RGB(36, 74, 148), RGB(132, 180, 232), y, kH - 1));
  }
  for (int y = 10; y < 80; ++y) {  // soft shadow under the page
    for (int x = 16; x < 76; ++x) c.set(x, y, Mix(c.at(x, y), RGB(0, 0, 0), 2, 5));
  }
  FormPage(c, 12, 6, 72, 76, 3, true);
  c.text(18, 9, "Tessaly", vga::kBlack);
  // The pencil, lying across the lower right corner.
  for (int i = 0; i < 34; ++i) {
    int x = 60 + i / 2, y = 74 - i;
    COLORREF body = i < 4 ? RGB(40, 40, 40) : i < 9 ? RGB(238, 206, 160)
                                           : i < 30 ? RGB(250, 200, 30) : RGB(220, 90, 110);
    c.fillRect(x - 2, y, x + 3, y + 1, body);
    c.set(x - 3, y, RGB(90, 60, 0));
    c.set(x + 3, y, RGB(90, 60, 0));
  }
  return ToColourBitmap(c, 24);
}

// The logo: the page on the left, the name on the right, on navy.
BitmapResource Logo() {
  constexpr int kW = 320, kH = 240;
  ArtCanvas c(kW, kH, vga::kNavy);
  c.fillRect(0, 200, kW, kH, vga::kBlue);
  c.fillRect(0, 198, kW, 200, vga::kAqua);
  c.fillRect(30, 34, 134, 194, vga::kBlack);  // shadow
  FormPage(c, 22, 26, 126, 186, 5, false);
  const char* name = "Tessaly";
  int scale = 5;
  int x = 140 + (kW - 140 - PixelTextWidth(name, scale)) / 2;
  c.text(x + 3, 73, name, vga::kBlack, scale);
  c.text(x, 70, name, vga::kWhite, scale);
  c.fillRect(x, 130, x + PixelTextWidth(name, scale), 133, vga::kYellow);
  // A pencil writing in the page's last box.
  for (int i = 0; i < 50; ++i) {
    int px = 98 + i * 7 / 10, py = 170 - i * 7 / 10;
    COLORREF body = i < 4 ? vga::kBlack : i < 10 ? vga::kSilver : i < 44 ? vga::kYellow
                                                                       : vga::kRed;
    c.fillRect(px - 2, py, px + 3, py + 1, body);
    c.set(px - 3, py, vga::kOlive);
    c.set(px + 3, py, vga::kOlive);
  }
  return ToColourBitmap(c, 4);
}

}  // namespace

void RegisterPictureArtwork() {
  RegisterIconResource(kMainIconName, MainIcon());
  RegisterBitmapResource(IDB_ABOUT_PICTURE, AboutPicture());
  RegisterBitmapResource(IDB_LOGO, Logo());
}

}  // namespace tessaly
