/*
 * Draws small pictures pixel by pixel into an array of colours and turns the finished canvas into
 * bitmap, icon and cursor resources. The drawing methods all end in set, which drops pixels
 * outside the canvas, so shapes may overhang its edges. Rectangles exclude their right and bottom
 * edges, while lines include both end points. The converters leave the canvas unchanged and give
 * certain colours a meaning: white sets a mono bit, a chosen colour becomes an icon's
 * transparency, and black and silver form a cursor's shape.
 */
#include "resources/art_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tessaly {

namespace {

// The pixel font: 9 rows per glyph, the capitals on rows 0-6, descenders on
// rows 7-8; a glyph is as wide as its rows.
struct Glyph {
  char c;
  // The nine strings of a glyph must be equally long: GlyphWidth measures the first one, while
  // text draws each up to its terminator.
  const char* rows[9];
};

// A character without an entry here draws nothing and takes the width of a space, so new wording
// may need new glyphs.
constexpr Glyph kGlyphs[] = {
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###.", "....", "...."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####", "....", "...."}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#...", "....", "...."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#...", "....", "...."}},
    {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###.", ".....", "....."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##.", "....", "...."}},
    {'a', {"....", "....", ".##.", "...#", ".###", "#..#", ".###", "....", "...."}},
    {'d', {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
    {'f', {".##", "#..", "###", "#..", "#..", "#..", "#..", "...", "..."}},
    {'g', {"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", ".", "."}},
    {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    {'p', {"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
    {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
    {'t', {"#..", "#..", "###", "#..", "#..", "#..", ".##", "...", "..."}},
    {'y', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
};

constexpr int kGlyphRows = 9;
constexpr int kSpaceWidth = 3;

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

int GlyphWidth(char c) {
  const Glyph* g = FindGlyph(c);
  return g ? static_cast<int>(std::strlen(g->rows[0])) : kSpaceWidth;
}

}  // namespace

// Compares the whole value, so a nearby shade or a set high byte does not match.
bool IsVgaColour(COLORREF colour) {
  static constexpr COLORREF kAll[] = {
      vga::kBlack, vga::kMaroon, vga::kGreen, vga::kOlive, vga::kNavy,    vga::kPurple,
      vga::kTeal,  vga::kSilver, vga::kGray,  vga::kRed,   vga::kLime,    vga::kYellow,
      vga::kBlue,  vga::kFuchsia, vga::kAqua, vga::kWhite};
  return std::find(std::begin(kAll), std::end(kAll), colour) != std::end(kAll);
}

// Neither size may be negative, as the cast to size_t would make it huge.
ArtCanvas::ArtCanvas(int width, int height, COLORREF background)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), background) {}

// Outside the canvas this answers 0, which cannot be told from a black pixel; callers to whom that
// matters check the bounds first.
COLORREF ArtCanvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void ArtCanvas::set(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

// Clamping the loop bounds avoids walking pixels that set would drop. With right <= left or bottom
// <= top nothing is drawn.
void ArtCanvas::fillRect(int left, int top, int right, int bottom, COLORREF colour) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) set(x, y, colour);
  }
}

// The -1 turns the excluded edges into line end points: (0, 0, 4, 3) draws columns 0 and 3 and
// rows 0 and 2.
void ArtCanvas::frameRect(int left, int top, int right, int bottom, COLORREF colour) {
  line(left, top, right - 1, top, colour);
  line(left, bottom - 1, right - 1, bottom - 1, colour);
  line(left, top, left, bottom - 1, colour);
  line(right - 1, top, right - 1, bottom - 1, colour);
}

// Dots are counted from the left and top edges, not from the canvas origin, so the pattern moves
// with the frame. A width of 5 puts dots at offsets 0, 2 and 4.
void ArtCanvas::dottedFrame(int left, int top, int right, int bottom, COLORREF colour) {
  for (int x = left; x < right; ++x) {
    if ((x - left) % 2 == 0) {
      set(x, top, colour);
      set(x, bottom - 1, colour);
    }
  }
  for (int y = top; y < bottom; ++y) {
    if ((y - top) % 2 == 0) {
      set(left, y, colour);
      set(right - 1, y, colour);
    }
  }
}

// Bresenham's algorithm in integers, for any direction. dy is kept negative so that one error term
// serves both axes. From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2,
// 1) and (3, 1).
void ArtCanvas::line(int x0, int y0, int x1, int y1, COLORREF colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    // Both tests need the error from before either step; reusing the updated err in the second
    // would spoil diagonal moves.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

namespace {

// Whether the pixel centre (x + 0.5, y + 0.5) lies inside the ellipse of the
// rectangle; offsets and radii are doubled to stay in integers.
bool InsideEllipse(int left, int top, int right, int bottom, int x, int y) {
  // The products grow with the fourth power of the size, and a 256-pixel square already exceeds 32
  // bits. For (0, 0, 4, 4), pixel (0, 0) gives 144 + 144 = 288 > 256 and is outside; pixel (1, 0)
  // gives 16 + 144 = 160 and is inside.
  int64_t cx2 = left + right, cy2 = top + bottom;  // doubled centre
  int64_t rx2 = right - left, ry2 = bottom - top;  // doubled radii
  int64_t px = 2 * x + 1 - cx2, py = 2 * y + 1 - cy2;
  // With both radii zero the inequality would read 0 <= 0 and accept every point.
  if (rx2 == 0 || ry2 == 0) return false;
  return px * px * ry2 * ry2 + py * py * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2;
}

}  // namespace

void ArtCanvas::fillEllipse(int left, int top, int right, int bottom, COLORREF colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (InsideEllipse(left, top, right, bottom, x, y)) set(x, y, colour);
    }
  }
}

void ArtCanvas::ellipse(int left, int top, int right, int bottom, COLORREF colour) {
  // A pixel of the outline is inside with at least one 4-neighbour outside.
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Uses the same test as fillEllipse, so an outline with the same rectangle lies exactly on
      // the rim of the filled shape. Neighbours beyond the rectangle fail the test, which closes
      // the outline at its edges.
      if (!InsideEllipse(left, top, right, bottom, x, y)) continue;
      if (!InsideEllipse(left, top, right, bottom, x - 1, y) ||
          !InsideEllipse(left, top, right, bottom, x + 1, y) ||
          !InsideEllipse(left, top, right, bottom, x, y - 1) ||
          !InsideEllipse(left, top, right, bottom, x, y + 1)) {
        set(x, y, colour);
      }
    }
  }
}

// Each character is one pixel. One that matches no ink leaves the canvas as it was, so art can be
// laid over a background; if a key occurs twice in the palette, the later ink wins.
void ArtCanvas::paint(int x, int y, ArtRows rows, ArtPalette palette) {
  int row = 0;
  for (const char* text : rows) {
    for (int col = 0; text[col] != '\0'; ++col) {
      for (const ArtInk& ink : palette) {
        if (ink.key == text[col]) set(x + col, y + row, ink.colour);
      }
    }
    ++row;
  }
}

// (x, y) is the top left of the first glyph's row 0, not its baseline. Each '#' becomes a block of
// scale by scale pixels.
void ArtCanvas::text(int x, int y, std::string_view text, COLORREF colour, int scale) {
  for (char c : text) {
    if (const Glyph* g = FindGlyph(c)) {
      for (int row = 0; row < kGlyphRows; ++row) {
        for (int col = 0; g->rows[row][col] != '\0'; ++col) {
          if (g->rows[row][col] == '#') {
            fillRect(x + col * scale, y + row * scale, x + (col + 1) * scale,
                     y + (row + 1) * scale, colour);
          }
        }
      }
    }
    // The gap of one font pixel scales too: 'C', 5 wide, advances 12 at scale 2.
    x += (GlyphWidth(c) + 1) * scale;
  }
}

// Must follow the advance used in text, less the gap after the last character. "Cl" at scale 2
// gives (6 + 2 - 1) * 2 = 14; without the empty check, "" would give -scale.
int PixelTextWidth(std::string_view text, int scale) {
  int width = 0;
  for (char c : text) width += GlyphWidth(c) + 1;
  return text.empty() ? 0 : (width - 1) * scale;
}

// The depth is only recorded: pixels stay full colour values and are not reduced to it. Width and
// height must fit in 16 bits.
BitmapResource ToColourBitmap(const ArtCanvas& canvas, uint8_t bitsPerPixel) {
  BitmapResource bitmap;
  bitmap.width = static_cast<int16_t>(canvas.width());
  bitmap.height = static_cast<int16_t>(canvas.height());
  bitmap.bitsPerPixel = bitsPerPixel;
  bitmap.pixels = canvas.pixels();
  return bitmap;
}

BitmapResource ToMonoBitmap(const ArtCanvas& canvas) {
  BitmapResource bitmap;
  bitmap.width = static_cast<int16_t>(canvas.width());
  bitmap.height = static_cast<int16_t>(canvas.height());
  bitmap.bitsPerPixel = 1;
  int rowBytes = MonoRowBytes(canvas.width());
  bitmap.monoBits.assign(static_cast<size_t>(rowBytes) * canvas.height(), 0);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The high byte is ignored here; every colour other than white leaves its bit 0.
      if ((canvas.at(x, y) & 0xFFFFFF) == vga::kWhite) {
        // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1 of its row.
        bitmap.monoBits[static_cast<size_t>(y) * rowBytes + x / 8] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return bitmap;
}

IconResource ToIcon(const ArtCanvas& canvas, COLORREF transparent) {
  IconResource icon;
  icon.width = static_cast<int16_t>(canvas.width());
  icon.height = static_cast<int16_t>(canvas.height());
  icon.pixels = canvas.pixels();
  int rowBytes = MonoRowBytes(canvas.width());
  icon.andMask.assign(static_cast<size_t>(rowBytes) * canvas.height(), 0);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      size_t index = static_cast<size_t>(y) * canvas.width() + x;
      if (icon.pixels[index] != transparent) continue;
      // Black under a set AND bit leaves the screen as it is; another colour would be XORed into
      // it.
      icon.pixels[index] = vga::kBlack;
      icon.andMask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return icon;
}

namespace {

bool IsCursorShape(const ArtCanvas& c, int x, int y) {
  // Without this check, positions off the canvas would read as black and put a false outline along
  // its edges.
  if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) return false;
  return c.at(x, y) == vga::kBlack || c.at(x, y) == vga::kSilver;
}

}  // namespace

// Black pixels get AND 0, XOR 0; silver ones get AND 0, XOR 1 and show white. Other colours count
// as background, which stays transparent unless it touches the shape.
CursorResource ToCursor(const ArtCanvas& shape, int hotX, int hotY) {
  CursorResource cursor;
  cursor.width = static_cast<int16_t>(shape.width());
  cursor.height = static_cast<int16_t>(shape.height());
  int rowBytes = MonoRowBytes(shape.width());
  size_t planeBytes = static_cast<size_t>(rowBytes) * shape.height();
  cursor.andMask.assign(planeBytes, 0xFF);  // transparent unless drawn
  cursor.xorMask.assign(planeBytes, 0x00);
  cursor.hotX = static_cast<int16_t>(hotX);
  cursor.hotY = static_cast<int16_t>(hotY);
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      bool black = shape.at(x, y) == vga::kBlack;
      bool white = shape.at(x, y) == vga::kSilver;
      // Background next to the shape, diagonals included, turns white, so the cursor shows on dark
      // ground. One black pixel gains eight white neighbours. The search reads the canvas and not
      // the masks, which keeps the outline one pixel thick; the shape needs a one-pixel margin for
      // it to fit.
      for (int dy = -1; dy <= 1 && !black && !white; ++dy) {
        for (int dx = -1; dx <= 1 && !white; ++dx) white = IsCursorShape(shape, x + dx, y + dy);
      }
      if (!black && !white) continue;
      size_t index = static_cast<size_t>(y) * rowBytes + x / 8;
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      cursor.andMask[index] &= static_cast<uint8_t>(~bit);
      if (white) cursor.xorMask[index] |= bit;
    }
  }
  return cursor;
}

}  // namespace tessaly
