// The pages the page I/O and view benchmarks run on, built in code (nothing
// large is kept in the tree) and the same on every run:
//   sample    the bundled blank sample form at 300 dpi (about 1.5 % ink);
//   text300   a letter page at 300 dpi with frames, a table, ruled lines and
//             40 lines of text (about 8 % ink);
//   noisy300  text300 with 1.5 % of its pixels flipped at random, as a
//             scanner's speckle leaves them;
//   noisy600  the same page drawn at 600 dpi (5100 x 6600), then flipped.
// The tests of the readers and the writer use the same pages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/samples/mono_page.h"

namespace tessaly::bench {

// xorshift32: small, fast and the same everywhere.
class PageRandom {
public:
  explicit PageRandom(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  uint32_t below(uint32_t n) { return next() % n; }

private:
  uint32_t state_;
};

// A line of `columns` characters of made-up words and numbers.
inline std::string TextLine(PageRandom& random, int32_t columns) {
  static constexpr std::string_view kWords[] = {
      "THE",    "FORM",  "OF",      "AND",     "PAYMENT", "DUE",    "ACCOUNT", "NUMBER", "TO",   "BE",
      "SIGNED", "BY",    "APPLICANT", "DATE",  "IN",      "ANY",    "CASE",    "TOTAL",  "NOT",  "MORE",
      "THAN",   "FEE",   "SECTION", "PART",    "WITH",    "COPY",   "OFFICE",  "USE",    "ONLY", "STATE"};
  std::string line;
  while (true) {
    std::string word;
    if (random.below(6) == 0) {
      word = std::to_string(random.below(100000));
    } else {
      word = std::string(kWords[random.below(std::size(kWords))]);
      if (random.below(8) == 0) word += random.below(2) ? "," : ".";
    }
    if (int32_t(line.size() + word.size() + 1) > columns) break;
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

// A letter-size (8.5 x 11 inch) page with text: a title, a frame of boxes
// with captions, a ruled table with entries, 40 lines of text and a
// signature rule. The layout is in hundredths of an inch, the same at any dpi.
inline MonoPage MakeTextPage(int32_t dpi) {
  auto in = [dpi](int32_t hundredths) { return hundredths * dpi / 100; };
  MonoPage page = MakeBlankPage(in(850), in(1100));
  const int32_t line = std::max(1, dpi / 150);
  const int32_t text = std::max(1, dpi / 100);  // a dot of the 5 x 7 font
  const int32_t left = in(50), right = in(800);
  PageRandom random(7);

  Label(page, left, in(40), "NOTICE OF ASSESSMENT AND PAYMENT", std::max(2, dpi / 50));

  // Two rows of framed boxes, each with a caption and an entry.
  const int32_t boxTop = in(100), boxHeight = in(45);
  const int32_t boxEdges[] = {50, 300, 550, 800};
  for (int32_t r = 0; r < 2; ++r) {
    const int32_t top = boxTop + r * boxHeight;
    for (int32_t c = 0; c + 1 < int32_t(std::size(boxEdges)); ++c) {
      Frame(page, in(boxEdges[c]), top, in(boxEdges[c + 1]), top + boxHeight, line);
      Label(page, in(boxEdges[c]) + in(4), top + in(4), TextLine(random, 14), std::max(1, text / 2));
      Label(page, in(boxEdges[c]) + in(8), top + in(22), TextLine(random, 12), text);
    }
  }

  // A table: a header row and seven ruled rows of entries.
  const int32_t columns[] = {50, 130, 470, 560, 680, 800};
  const int32_t tableTop = in(210), headerHeight = in(25), tableRow = in(22), tableRows = 7;
  const int32_t tableBottom = tableTop + headerHeight + tableRows * tableRow;
  Frame(page, left, tableTop, right, tableBottom, line);
  const char* headers[] = {"ITEM", "DESCRIPTION", "QTY", "PRICE", "AMOUNT"};
  for (int32_t c = 0; c + 1 < int32_t(std::size(columns)); ++c)
    Label(page, in(columns[c]) + in(5), tableTop + in(7), headers[c], text * 3 / 2);
  for (int32_t r = 0; r <= tableRows; ++r) HorizontalLine(page, left, right, tableTop + headerHeight + r * tableRow, line);
  for (int32_t c = 1; c + 1 < int32_t(std::size(columns)); ++c) VerticalLine(page, in(columns[c]), tableTop, tableBottom, line);
  for (int32_t r = 0; r < tableRows; ++r) {
    for (int32_t c = 0; c + 1 < int32_t(std::size(columns)); ++c) {
      const int32_t chars = (in(columns[c + 1] - columns[c]) - in(10)) / (6 * text);
      Label(page, in(columns[c]) + in(5), tableTop + headerHeight + r * tableRow + in(6), TextLine(random, chars), text);
    }
  }

  // 40 lines of running text across the page.
  const int32_t textTop = in(450), pitch = in(13);
  const int32_t lineChars = (right - left) / (6 * text);
  for (int32_t i = 0; i < 40; ++i) Label(page, left, textTop + i * pitch, TextLine(random, lineChars), text);

  HorizontalLine(page, in(450), right, in(1010), line);
  Label(page, in(450), in(1020), "SIGNATURE", text);
  return page;
}

// Flips each pixel of the page (pad bits excepted) with the chance
// `perTenThousand` / 10,000.
inline void FlipPixels(MonoPage& page, uint32_t perTenThousand, uint32_t seed) {
  PageRandom random(seed);
  const uint64_t threshold = uint64_t(perTenThousand) * (uint64_t(1) << 32) / 10000;
  for (int32_t y = 0; y < page.height; ++y) {
    uint8_t* row = page.bits.data() + size_t(y) * size_t(page.stride);
    for (int32_t x = 0; x < page.width; ++x)
      if (random.next() < threshold) row[x >> 3] ^= uint8_t(0x80 >> (x & 7));
  }
}

struct NamedPage {
  std::string name;
  MonoPage page;
};

// A scan's speckle: 1.5 % of the pixels.
constexpr uint32_t kNoisePerTenThousand = 150;

inline MonoPage MakeNoisyPage(int32_t dpi) {
  MonoPage page = MakeTextPage(dpi);
  FlipPixels(page, kNoisePerTenThousand, 11);
  return page;
}

// The four pages, made on first use.
inline const std::vector<NamedPage>& PageSet() {
  static const std::vector<NamedPage> pages = [] {
    std::vector<NamedPage> p;
    p.push_back({"sample", MakeSampleForm(300)});
    p.push_back({"text300", MakeTextPage(300)});
    p.push_back({"noisy300", MakeNoisyPage(300)});
    p.push_back({"noisy600", MakeNoisyPage(600)});
    return p;
  }();
  return pages;
}

// Share of the page's pixels that are ink, in per cent.
inline double InkPercent(const MonoPage& page) {
  uint64_t ink = 0;
  for (int32_t y = 0; y < page.height; ++y)
    for (int32_t x = 0; x < page.width; ++x) ink += page.isInk(x, y);
  return 100.0 * double(ink) / (double(page.width) * page.height);
}

}  // namespace tessaly::bench
