// A small raster the program's artwork is drawn on in code: pixel-art rows,
// rectangles, lines, ellipses and a built-in pixel font, then converted to
// the resource forms of platform/base/resource_image.h.
//
// Coordinates are pixels from the top-left corner; rectangles take
// (left, top, right, bottom) with right and bottom exclusive. Drawing outside
// the canvas is clipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/base/resource_image.h"
#include "platform/base/win_types.h"

namespace tessaly {

// The sixteen colours of a 4-bit display palette.
namespace vga {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMaroon = RGB(128, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLime = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kFuchsia = RGB(255, 0, 255);
constexpr COLORREF kAqua = RGB(0, 255, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
}  // namespace vga

// True when the colour is one of the sixteen above.
bool IsVgaColour(COLORREF colour);

// One character of a pixel-art row and the colour it paints.
struct ArtInk {
  char key;
  COLORREF colour;
};
using ArtPalette = std::initializer_list<ArtInk>;
using ArtRows = std::initializer_list<const char*>;

class ArtCanvas {
 public:
  ArtCanvas(int width, int height, COLORREF background);

  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const;
  const std::vector<COLORREF>& pixels() const { return pixels_; }

  void set(int x, int y, COLORREF colour);
  void fillRect(int left, int top, int right, int bottom, COLORREF colour);
  void frameRect(int left, int top, int right, int bottom, COLORREF colour);
  void line(int x0, int y0, int x1, int y1, COLORREF colour);
  // Every second pixel of the rectangle's outline, starting at its corner.
  void dottedFrame(int left, int top, int right, int bottom, COLORREF colour);
  // Filled or outlined ellipse inside the rectangle.
  void fillEllipse(int left, int top, int right, int bottom, COLORREF colour);
  void ellipse(int left, int top, int right, int bottom, COLORREF colour);
  // Rows of characters placed with their top-left at (x, y); characters the
  // palette does not name leave the canvas as it is.
  void paint(int x, int y, ArtRows rows, ArtPalette palette);
  // Text in the built-in pixel font (cap height 7, descenders 2 more), each
  // font pixel drawn as a scale x scale square; (x, y) is the top-left of the
  // capitals. Characters the font lacks advance like a space.
  void text(int x, int y, std::string_view text, COLORREF colour, int scale = 1);

 private:
  int width_;
  int height_;
  std::vector<COLORREF> pixels_;
};

// Width in pixels of `text` in the pixel font at `scale`.
int PixelTextWidth(std::string_view text, int scale = 1);

// Conversions to resources. Monochrome: white stays white (1), every other
// colour becomes black (0).
BitmapResource ToColourBitmap(const ArtCanvas& canvas, uint8_t bitsPerPixel);
BitmapResource ToMonoBitmap(const ArtCanvas& canvas);
// An icon: pixels equal to `transparent` become see-through.
IconResource ToIcon(const ArtCanvas& canvas, COLORREF transparent);

// A cursor the size of the canvas from a shape drawn on it: black pixels stay
// black, silver ones become white; of the rest, those touching the shape
// (8-neighbourhood) become a white outline and all others transparent.
CursorResource ToCursor(const ArtCanvas& shape, int hotX, int hotY);

}  // namespace tessaly
