// The fax page: a page drawn at 204 dpi both ways, its rows scaled to the
// fax's 196 dpi with the ink kept (a row is black wherever any page row it
// stands for is), and written as one CCITT Group 4 TIFF directory. Internal
// to platform/print; separate so the benchmark can time it.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace tessaly {

constexpr int kFaxWidth = 1728;
constexpr int kFaxXDpi = 204;
constexpr int kFaxYDpi = 196;

struct FaxPage {
  int width = 0;
  int height = 0;
  int stride = 0;              // bytes per row, (width + 7) / 8
  std::vector<uint8_t> rows;   // 1 = black (MINISWHITE), most significant bit first
};

// `bits`: rows of the page, 16-bit padded, 1 = white, drawn at `yDpi`.
FaxPage ScaleToFaxRows(const uint8_t* bits, int width, int height, int stride, int yDpi);
// Appends `page` as directory `index` (0-based); false on a write error.
bool WriteFaxPage(TIFF* tiff, const FaxPage& page, int index);

}  // namespace tessaly
