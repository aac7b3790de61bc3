/*
 * Draws a sample form into a 1-bit page held in memory, where a set bit is white and ink is a
 * cleared bit. Text, frames and ruled lines all reduce to filled rectangles, and those to single
 * pixels, so the bounds check in SetInk protects every write to the buffer. A page must be created
 * first, since drawing never resizes it. MakeSampleForm puts the pieces together in hundredths of
 * an inch and scatters dust last; the same dpi and seed always give the same page.
 */
#include "resources/samples/mono_page.h"

#include <algorithm>

namespace tessaly {
namespace {

struct Glyph {
  char c;
  // Top row first; bits 5 to 7 stay clear, as Label tests only the five columns from 0x10 down to
  // 0x01.
  uint8_t rows[7];  // five columns each, bit 4 leftmost
};

constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'/', {0b00001, 0b00010, 0b00010, 0b00100, 0b01000, 0b01000, 0b10000}},
    {'#', {0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010}},
    {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
    {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
    {'&', {0b01100, 0b10010, 0b10100, 0b01000, 0b10101, 0b10010, 0b01101}},
};

// Exact match only, so a space or a lower-case letter gives nullptr, which Label shows as an empty
// cell.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// Advance of one character cell: five dots and one dot of space.
constexpr int32_t kCellDots = 6;

}  // namespace

MonoPage MakeBlankPage(int32_t width, int32_t height, int32_t stride) {
  MonoPage page;
  page.width = width;
  page.height = height;
  // A caller's own stride must cover at least (width + 7) / 8 bytes, because SetInk checks x
  // against the width and not against the stride.
  page.stride = stride ? stride : MonochromeStride(width);
  page.bits.assign(size_t(page.stride) * size_t(height), 0xFF);
  return page;
}

void SetInk(MonoPage& page, int32_t x, int32_t y, bool ink) {
  if (x < 0 || y < 0 || x >= page.width || y >= page.height) return;
  // Eight pixels share a byte with the leftmost in the top bit: x = 10 is byte 1 of its row, mask
  // 0x80 >> 2 = 0x20.
  uint8_t& byte = page.bits[size_t(y) * size_t(page.stride) + size_t(x >> 3)];
  uint8_t mask = uint8_t(0x80 >> (x & 7));
  byte = ink ? uint8_t(byte & ~mask) : uint8_t(byte | mask);
}

void FillInk(MonoPage& page, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Clamping before the loops saves walking pixels off the page. A rectangle wholly outside, or
  // with its corners swapped, ends with left > right or top > bottom and draws nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, page.width - 1);
  bottom = std::min(bottom, page.height - 1);
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) SetInk(page, x, y);
}

void HorizontalLine(MonoPage& page, int32_t left, int32_t right, int32_t y, int32_t thickness) {
  // The -1 is there because both corners are included: y = 10 with thickness 3 inks rows 10, 11
  // and 12. A thickness of 0 inks nothing.
  FillInk(page, left, y, right, y + thickness - 1);
}

void VerticalLine(MonoPage& page, int32_t x, int32_t top, int32_t bottom, int32_t thickness) {
  FillInk(page, x, top, x + thickness - 1, bottom);
}

void Frame(MonoPage& page, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness) {
  HorizontalLine(page, left, right, top, thickness);
  // The bottom and right lines grow inwards to keep the outer edge on the rectangle: bottom = 99
  // with thickness 2 starts at 98 and inks rows 98 and 99.
  HorizontalLine(page, left, right, bottom - thickness + 1, thickness);
  VerticalLine(page, left, top, bottom, thickness);
  VerticalLine(page, right - thickness + 1, top, bottom, thickness);
}

int32_t LabelWidth(std::string_view text, int32_t scale) {
  // The blank dot column after the last character is not counted. Two characters at scale 2 give 2
  // * 6 * 2 - 2 = 22 pixels: 10 of glyph, 2 of gap, 10 of glyph.
  return text.empty() ? 0 : int32_t(text.size()) * kCellDots * scale - scale;
}

void Label(MonoPage& page, int32_t x, int32_t y, std::string_view text, int32_t scale) {
  for (char c : text) {
    if (const Glyph* glyph = FindGlyph(c)) {
      // Each set dot becomes a square of scale by scale pixels; at scale 2, column 1 covers x + 2
      // to x + 3. Clear dots are left alone, so a label does not erase what lies under it.
      for (int32_t row = 0; row < 7; ++row)
        for (int32_t col = 0; col < 5; ++col)
          if (glyph->rows[row] & (0x10 >> col))
            FillInk(page, x + col * scale, y + row * scale, x + (col + 1) * scale - 1, y + (row + 1) * scale - 1);
    }
    // The advance stands outside the glyph test, so characters without a glyph still take up a
    // cell and LabelWidth stays right for them.
    x += kCellDots * scale;
  }
}

void Speckle(MonoPage& page, uint32_t seed, int32_t count) {
  // Zero would stay zero through every shift and xor below and put all dots at (0, 0), so it is
  // replaced by 1.
  uint32_t state = seed ? seed : 1;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (int32_t i = 0; i < count; ++i) {
    // Width and height must be above zero for the remainders. Two draws may hit the same pixel, so
    // count is the largest number of dots, not an exact one.
    int32_t x = int32_t(next() % uint32_t(page.width));
    int32_t y = int32_t(next() % uint32_t(page.height));
    SetInk(page, x, y);
  }
}

MonoPage MakeSampleForm(int32_t dpi, uint32_t seed) {
  // Sizes in hundredths of an inch, so the layout is the same at any dpi.
  auto in = [dpi](int32_t hundredths) { return hundredths * dpi / 100; };
  // At 300 dpi this is 850 * 300 / 100 = 2550 by 3300 pixels. The division comes last so that
  // little is lost to truncation.
  MonoPage page = MakeBlankPage(in(850), in(1100));
  // Two pixels at 300 dpi; the lower limit of 1 keeps lines and captions visible below 150 dpi,
  // where the quotient is 0.
  const int32_t line = std::max(1, dpi / 150);
  const int32_t small = std::max(1, dpi / 150);
  const int32_t left = in(50), right = in(800);

  Label(page, left, in(40), "APPLICATION FOR MEMBERSHIP", std::max(2, dpi / 60));
  Label(page, in(600), in(48), "FORM 1040-T", small);

  // Framed boxes in rows, each cell with its caption in the top-left corner.
  struct Cell {
    // Left and right edges in hundredths of an inch from the page's left side.
    int32_t from, to;
    const char* caption;
  };
  const Cell rows[][3] = {
      {{50, 550, "NAME (LAST, FIRST)"}, {550, 800, "DATE OF BIRTH"}, {0, 0, nullptr}},
      {{50, 800, "STREET ADDRESS"}, {0, 0, nullptr}, {0, 0, nullptr}},
      {{50, 450, "CITY"}, {450, 600, "STATE"}, {600, 800, "ZIP CODE"}},
      {{50, 400, "TELEPHONE"}, {400, 800, "E-MAIL"}, {0, 0, nullptr}},
  };
  int32_t top = in(100);
  const int32_t rowHeight = in(40);
  for (const auto& row : rows) {
    for (const Cell& cell : row) {
      // A null caption fills up rows that have fewer than three cells.
      if (!cell.caption) continue;
      // Neighbours share an edge coordinate, so their borders overlap by one pixel. At 300 dpi the
      // edge at 550 is pixel 1650: one frame inks columns 1649 and 1650, the next 1650 and 1651.
      Frame(page, in(cell.from), top, in(cell.to), top + rowHeight, line);
      Label(page, in(cell.from) + in(4), top + in(4), cell.caption, small);
    }
    top += rowHeight;
  }

  // Check boxes with their labels.
  const char* choices[] = {"SINGLE", "MARRIED", "DIVORCED", "WIDOWED"};
  int32_t x = left;
  const int32_t boxTop = in(285), box = in(15);
  Label(page, x, boxTop + in(2), "STATUS:", small);
  x += in(100);
  for (const char* choice : choices) {
    Frame(page, x, boxTop, x + box, boxTop + box, line);
    Label(page, x + box + in(8), boxTop + in(2), choice, small);
    x += in(160);
  }

  // A table: header row of captions, then empty rows.
  const int32_t columns[] = {50, 120, 480, 560, 680, 800};
  const char* headers[] = {"ITEM", "DESCRIPTION", "QTY", "PRICE", "AMOUNT"};
  const int32_t tableTop = in(340), tableRows = 8, tableRow = in(30);
  // At 300 dpi: 1020 + 75 for the header + 8 * 90 for the rows = 1815.
  const int32_t tableBottom = tableTop + in(25) + tableRows * tableRow;
  Frame(page, left, tableTop, right, tableBottom, line);
  HorizontalLine(page, left, right, tableTop + in(25), line);
  // Starts at 1 and stops before tableRows because the header line and the frame already draw the
  // first and last row edges; the column loop leaves out the outer edges likewise.
  for (int32_t r = 1; r < tableRows; ++r) HorizontalLine(page, left, right, tableTop + in(25) + r * tableRow, line);
  for (int32_t c = 1; c < 5; ++c) VerticalLine(page, in(columns[c]), tableTop, tableBottom, line);
  for (int32_t c = 0; c < 5; ++c) Label(page, in(columns[c]) + in(5), tableTop + in(8), headers[c], small);

  // Ruled lines with labels in front.
  struct Rule {
    int32_t labelX, lineFrom, lineTo, y;
    const char* label;
  };
  const Rule rules[] = {
      {50, 200, 800, 700, "OCCUPATION"}, {50, 200, 800, 760, "EMPLOYER"},
      {50, 200, 800, 820, "REMARKS"},    {50, 50, 800, 880, ""},
      {50, 150, 450, 980, "SIGNATURE"},  {500, 580, 800, 980, "DATE"},
  };
  for (const Rule& rule : rules) {
    // The label's top is 0.12 inch above its rule, 36 pixels at 300 dpi, which leaves room for
    // 14-pixel letters. An empty label draws nothing, giving REMARKS a second line to write on.
    Label(page, in(rule.labelX), in(rule.y) - in(12), rule.label, small);
    HorizontalLine(page, in(rule.lineFrom), in(rule.lineTo), in(rule.y), line);
  }

  // One dot per unit of dpi, so 300 draws on a 300 dpi page.
  Speckle(page, seed, dpi);
  return page;
}

}  // namespace tessaly
