/*
 * Converts between DeviceMode values and the fixed 76-byte record. Both directions walk the fields
 * strictly in record order, so a field added or moved in the writer needs the same change in the
 * reader. The writer stores values as they are; range rules are applied on reading, which lets
 * callers clean up a mode by writing it and reading it back. The reader checks the header first
 * and hands over its result only at the end.
 */
#include "platform/print/device_mode.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace tessaly {
namespace {

constexpr uint16_t kBaseSize = 68;
constexpr uint16_t kExtraSize = kDeviceModeSize - kBaseSize;
constexpr uint32_t kFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                             DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION;

// Gives v back when it is in the list, otherwise the fallback, so an unknown code never reaches
// the mode.
int16_t Known(int16_t v, std::initializer_list<int16_t> known, int16_t fallback) {
  return std::find(known.begin(), known.end(), v) != known.end() ? v : fallback;
}

}  // namespace

PaperExtent PaperExtentOf(int16_t paperSize) {
  switch (paperSize) {
    case DMPAPER_LEGAL: return {2159, 3556};
    case DMPAPER_A4: return {2100, 2970};
    // Any other code counts as Letter, matching the fallback ReadDeviceMode uses.
    default: return {2159, 2794};
  }
}

bool WriteDeviceMode(const DeviceMode& mode, std::span<uint8_t> out) {
  if (out.size() < static_cast<size_t>(kDeviceModeSize)) return false;
  std::fill(out.begin(), out.begin() + kDeviceModeSize, uint8_t{0});
  ByteWriter w(out);
  char name[kDeviceNameBytes] = {};
  // At most 31 bytes are copied into the zeroed buffer, so the last byte stays NUL even for a
  // longer name.
  std::memcpy(name, mode.deviceName.data(), std::min<size_t>(mode.deviceName.size(), kDeviceNameBytes - 1));
  w.bytes(name, kDeviceNameBytes);
  const PaperExtent paper = PaperExtentOf(mode.paperSize);
  w.u16(kDeviceModeLayoutVersion);
  w.u16(kDeviceModeVersion);
  w.u16(kBaseSize);
  w.u16(kExtraSize);
  w.u32(kFields);
  w.i16(mode.orientation);
  w.i16(mode.paperSize);
  w.i16(static_cast<int16_t>(paper.lengthTenthMm));
  w.i16(static_cast<int16_t>(paper.widthTenthMm));
  w.i16(100);  // scale
  w.i16(mode.copies);
  w.i16(0);    // default source
  w.i16(mode.xResolution);
  w.i16(DMCOLOR_MONOCHROME);
  w.i16(DMDUP_SIMPLEX);
  w.i16(mode.yResolution);
  w.i16(0);    // TrueType option
  w.i16(mode.bandHeight);
  w.i16(mode.rasterFormat);
  w.u32(0);
  return w.ok();
}

bool ReadDeviceMode(std::span<const uint8_t> in, DeviceMode& mode) {
  ByteReader r(in);
  char name[kDeviceNameBytes];
  r.bytes(name, kDeviceNameBytes);
  // Declarators in one declaration are evaluated left to right, so these four reads follow the
  // record's order.
  const uint16_t layoutVersion = r.u16(), version = r.u16(), size = r.u16(), extra = r.u16();
  r.u32();  // fields
  if (!r.ok() || layoutVersion != kDeviceModeLayoutVersion || version != kDeviceModeVersion || size != kBaseSize ||
      extra != kExtraSize || in.size() < static_cast<size_t>(kDeviceModeSize)) {
    return false;
  }
  DeviceMode m;
  // strnlen stops at 32 bytes, so a name field without a NUL is still read within its bounds.
  m.deviceName.assign(name, strnlen(name, kDeviceNameBytes));
  m.orientation = Known(r.i16(), {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}, DMORIENT_PORTRAIT);
  m.paperSize = Known(r.i16(), {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A4}, DMPAPER_LETTER);
  // Length and width are not taken from the record: PaperExtentOf derives them from the paper
  // size.
  r.skip(6);  // length, width, scale
  m.copies = std::clamp<int16_t>(r.i16(), 1, 999);
  r.skip(2);  // source
  m.xResolution = std::clamp<int16_t>(r.i16(), 72, kMaxResolution);
  r.skip(4);  // colour, duplex
  m.yResolution = std::clamp<int16_t>(r.i16(), 72, kMaxResolution);
  r.skip(2);
  m.bandHeight = std::clamp<int16_t>(r.i16(), 0, 4096);
  m.rasterFormat = Known(r.i16(), {kRasterPng, kRasterPbm}, kRasterPng);
  if (!r.ok()) return false;
  // Assigned only after the last read succeeded, which keeps the caller's mode untouched on
  // failure.
  mode = m;
  return true;
}

}  // namespace tessaly
