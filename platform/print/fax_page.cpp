/*
 * Turns a drawn page into fax rows and writes them as one TIFF directory. Scaling changes only the
 * vertical direction: the width stays, while the rows are merged and inverted from 1 = white to 1
 * = black. Each page is a single strip, so its rows must all be in memory before it is written.
 * The caller owns the TIFF and passes pages in order.
 */
#include "platform/print/fax_page.h"

#include <algorithm>

#include "platform/base/mono_rows.h"

namespace tessaly {

FaxPage ScaleToFaxRows(const uint8_t* bits, int width, int height, int stride, int yDpi) {
  FaxPage fax;
  fax.width = width;
  fax.stride = (width + 7) / 8;
  // The product is taken in 64 bits before dividing. At 204 dpi, 2200 page rows become 2200 * 196
  // / 204 = 2113 fax rows.
  fax.height = static_cast<int>(static_cast<int64_t>(height) * kFaxYDpi / yDpi);
  fax.rows.assign(static_cast<size_t>(fax.stride) * fax.height, 0);
  std::vector<uint8_t> row(static_cast<size_t>(stride));
  for (int y = 0; y < fax.height; ++y) {
    const int first = static_cast<int>(static_cast<int64_t>(y) * yDpi / kFaxYDpi);
    // Fax row y stands for page rows first up to, but not including, last. At 204 dpi, row 0 takes
    // page row 0 alone, while row 24 takes rows 24 and 25. The max keeps at least one row when the
    // page is coarser than the fax.
    const int last = std::max(first + 1, static_cast<int>(static_cast<int64_t>(y + 1) * yDpi / kFaxYDpi));
    std::copy_n(bits + static_cast<size_t>(first) * stride, stride, row.begin());
    // With 1 = white, AND leaves a pixel white only if it is white in every merged row, so thin
    // lines survive.
    for (int r = first + 1; r < std::min(last, height); ++r) AndRowInto(row.data(), bits + static_cast<size_t>(r) * stride, stride);
    uint8_t* out = fax.rows.data() + static_cast<size_t>(y) * fax.stride;
    for (int i = 0; i < fax.stride; ++i) out[i] = static_cast<uint8_t>(~row[i]);
    // Clears the padding bits, which the inversion may have turned black. For width % 8 == 3 the
    // mask is 0xE0, keeping the top three bits.
    if (width % 8) out[fax.stride - 1] &= static_cast<uint8_t>(0xFF00 >> (width % 8));
  }
  return fax;
}

bool WriteFaxPage(TIFF* tiff, const FaxPage& page, int index) {
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // As many rows per strip as the page has makes strip 0 the whole page, as the single write below
  // expects.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.height);
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(kFaxXDpi));
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(kFaxYDpi));
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  // A page total of 0 means the total is not known, as is the case while pages are still being
  // added.
  TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(index), static_cast<uint16_t>(0));
  TIFFSetField(tiff, TIFFTAG_GROUP4OPTIONS, 0);
  if (page.height == 0) return false;
  const tmsize_t size = static_cast<tmsize_t>(page.rows.size());
  if (TIFFWriteEncodedStrip(tiff, 0, const_cast<uint8_t*>(page.rows.data()), size) < 0) return false;
  return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace tessaly
