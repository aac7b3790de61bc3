// The first image file directory (IFD) of an Intel-order TIFF file, as the
// header parser and the TIFF reader walk it.
//
// A file is taken as TIFF when it starts "II" and the version word 42. The
// directory is the 16-bit entry count at the offset in bytes 4..7 followed by
// 12-byte entries (tag, type, count, 4-byte value field). Only the entries
// lying within the 512 bytes read at that offset are kept, at most 42; later
// directories are never used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/file_io.h"

namespace tessaly {

constexpr size_t kTiffDirectoryBytes = 512;
constexpr size_t kTiffMaxEntries = 42;

enum TiffTag : uint16_t {
  kTagImageWidth = 256,
  kTagImageLength = 257,
  kTagBitsPerSample = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagStripOffsets = 273,
  kTagRowsPerStrip = 278,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagPlanarConfiguration = 284,
  kTagResolutionUnit = 296,
};

enum TiffType : uint16_t {
  kTiffShort = 3,
  kTiffLong = 4,
};

struct TiffEntry {
  uint16_t tag = 0;
  uint16_t type = 0;
  uint32_t count = 0;
  uint32_t value = 0;  // the value field read as a little-endian 32-bit word

  // A single SHORT or LONG value: LONG whole, anything else its low 16 bits
  // (where a SHORT sits in an Intel-order value field).
  uint32_t scalar() const { return type == kTiffLong ? value : value & 0xFFFF; }
};

struct TiffDirectory {
  std::array<TiffEntry, kTiffMaxEntries> entries{};
  size_t count = 0;

  // The last entry with `tag`, or nullptr.
  const TiffEntry* find(uint16_t tag) const;
};

// Reads the file header and the first directory; false when the file is not
// an Intel-order TIFF or the directory offset lies past the end of the file.
bool ReadTiffDirectory(File& file, TiffDirectory& directory);

// Reads the 8-byte RATIONAL at `offset`; false when it is not all in the file.
bool ReadTiffRational(File& file, uint32_t offset, uint32_t& numerator, uint32_t& denominator);

}  // namespace tessaly
