/*
 * Turns the first directory of a TIFF into the page's size, layout and resolution. One pass over
 * the entries gathers the values and a range check follows. `out` is written only after both have
 * passed, so a refused file leaves it untouched.
 */
#include "document/tiff_header.h"

#include "document/image_resolution.h"
#include "document/page_geometry.h"
#include "document/tiff_directory.h"

namespace tessaly {
namespace {

constexpr uint32_t kUnitCentimetre = 3;

int16_t StatedDpi(File& file, const TiffEntry* entry, bool centimetre) {
  uint32_t numerator = 0, denominator = 0;
  // A missing or unreadable fraction costs only the resolution; the page is still accepted.
  if (!entry || !ReadTiffRational(file, entry->value, numerator, denominator)) return kNoResolution;
  return TiffResolutionDpi(numerator, denominator, centimetre);
}

}  // namespace

int16_t ParseTiffHeader(File& file, ParsedHeader& out) {
  TiffDirectory dir;
  if (!ReadTiffDirectory(file, dir)) return kHeaderInvalid;
  uint32_t width = 0, height = 0, unit = 2;
  uint8_t planes = 1;
  for (size_t i = 0; i < dir.count; ++i) {
    const TiffEntry& e = dir.entries[i];
    switch (e.tag) {
      case kTagImageWidth: width = e.scalar(); break;
      case kTagImageLength: height = e.scalar(); break;
      case kTagBitsPerSample:
        // The whole field is compared, so two SHORTs of 1, read as 65537, are refused as well.
        if (e.value != 1) return RejectNotLineArt();
        break;
      case kTagPlanarConfiguration: planes = uint8_t(e.value); break;
      case kTagResolutionUnit: unit = e.scalar(); break;
      default: break;
    }
  }
  // Zero also stands for a missing tag. The upper bound keeps the int16_t casts below in range.
  if (width < 1 || width > uint32_t(kMaxPageSide) || height < 1 || height > uint32_t(kMaxPageSide) ||
      !dir.find(kTagStripOffsets))
    return kHeaderInvalid;

  out.info.kind = kImageTiff;
  out.info.width = int16_t(width);
  out.info.height = int16_t(height);
  out.info.stride = int16_t(MonochromeStride(int32_t(width)));
  out.info.planes = planes;
  out.info.bitsPerPixel = 1;
  bool centimetre = unit == kUnitCentimetre;
  out.xDpi = StatedDpi(file, dir.find(kTagXResolution), centimetre);
  out.yDpi = StatedDpi(file, dir.find(kTagYResolution), centimetre);
  return kHeaderAccepted;
}

}  // namespace tessaly
