// MonoPage: an owned 1-bit page (the page image layout) with a few drawing
// operations, for the sample form generator, tests and benchmarks.
// Coordinates are pixels; rectangles are inclusive of both corners; anything
// outside the page is clipped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/page_image.h"

namespace tessaly {

struct MonoPage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  std::vector<uint8_t> bits;  // stride x height, 1 = white

  PageView view() const { return PageView{bits.data(), stride, width, height}; }
  bool isInk(int32_t x, int32_t y) const { return view().isInk(x, y); }
};

// All white (every byte 0xFF, pad bits included). `stride` 0 = monochrome stride.
MonoPage MakeBlankPage(int32_t width, int32_t height, int32_t stride = 0);

void SetInk(MonoPage& page, int32_t x, int32_t y, bool ink = true);
void FillInk(MonoPage& page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void HorizontalLine(MonoPage& page, int32_t left, int32_t right, int32_t y, int32_t thickness = 1);
void VerticalLine(MonoPage& page, int32_t x, int32_t top, int32_t bottom, int32_t thickness = 1);
// A frame whose outer edge is the rectangle, lines `thickness` pixels wide.
void Frame(MonoPage& page, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness = 1);
// Capital letters, digits and a little punctuation in a 5 x 7 dot font,
// each dot `scale` pixels square, top-left corner at (x, y).
void Label(MonoPage& page, int32_t x, int32_t y, std::string_view text, int32_t scale);
int32_t LabelWidth(std::string_view text, int32_t scale);
// `count` isolated ink dots at pseudo-random places (a scanner's dust).
void Speckle(MonoPage& page, uint32_t seed, int32_t count);

// A letter-size (8.5 x 11 inch) blank form at `dpi`: a title, framed boxes in
// rows, a table, ruled lines with labels, check boxes and a little dust.
MonoPage MakeSampleForm(int32_t dpi, uint32_t seed = 1);

}  // namespace tessaly
