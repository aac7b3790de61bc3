// The device-mode record of the print drivers, exact and little-endian, read
// and written through the byte reader/writer.
//
// The record is the 68-byte Windows 3.1 DEVMODE followed by 8 bytes of ours:
//   0  dmDeviceName[32]  device name, NUL-terminated
//  32  dmSpecVersion     0x030A
//  34  dmDriverVersion   kDeviceModeVersion
//  36  dmSize            68
//  38  dmDriverExtra     8
//  40  dmFields          DM_* field bits present (32-bit)
//  44  dmOrientation     DMORIENT_PORTRAIT 1, DMORIENT_LANDSCAPE 2
//  46  dmPaperSize       DMPAPER_LETTER 1, DMPAPER_LEGAL 5, DMPAPER_A4 9
//  48  dmPaperLength     tenths of a millimetre (informative)
//  50  dmPaperWidth      tenths of a millimetre (informative)
//  52  dmScale           100
//  54  dmCopies          copies, 1..999
//  56  dmDefaultSource   0
//  58  dmPrintQuality    horizontal resolution, dots per inch
//  60  dmColor           DMCOLOR_MONOCHROME 1
//  62  dmDuplex          DMDUP_SIMPLEX 1 (duplex is always off)
//  64  dmYResolution     vertical resolution, dots per inch
//  66  dmTTOption        0
//  68  band height       raster device: rows (or columns) per band, 0 = no banding
//  70  output format     raster device: kRasterPng 1, kRasterPbm 2
//  72  reserved          0 (4 bytes)
// Other drivers' records (another version or size) are not read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaly {

constexpr int kDeviceModeSize = 76;
constexpr int kDeviceNameBytes = 32;
constexpr uint16_t kDeviceModeLayoutVersion = 0x030A;
constexpr uint16_t kDeviceModeVersion = 0x0100;

constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMPAPER_LETTER = 1;
constexpr int16_t DMPAPER_LEGAL = 5;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMCOLOR_MONOCHROME = 1;
constexpr int16_t DMDUP_SIMPLEX = 1;

constexpr uint32_t DM_ORIENTATION = 0x00000001;
constexpr uint32_t DM_PAPERSIZE = 0x00000002;
constexpr uint32_t DM_PAPERLENGTH = 0x00000004;
constexpr uint32_t DM_PAPERWIDTH = 0x00000008;
constexpr uint32_t DM_COPIES = 0x00000100;
constexpr uint32_t DM_PRINTQUALITY = 0x00000400;
constexpr uint32_t DM_COLOR = 0x00000800;
constexpr uint32_t DM_DUPLEX = 0x00001000;
constexpr uint32_t DM_YRESOLUTION = 0x00002000;

// Legal paper at this resolution still fits the 16-bit device coordinates.
constexpr int16_t kMaxResolution = 1200;

constexpr int16_t kRasterPng = 1;
constexpr int16_t kRasterPbm = 2;

// The fields of the record as values.
struct DeviceMode {
  std::string deviceName;          // at most 31 bytes are stored
  int16_t orientation = DMORIENT_PORTRAIT;
  int16_t paperSize = DMPAPER_LETTER;
  int16_t copies = 1;
  int16_t xResolution = 300;
  int16_t yResolution = 300;
  int16_t bandHeight = 0;
  int16_t rasterFormat = kRasterPng;
  friend bool operator==(const DeviceMode&, const DeviceMode&) = default;
};

// Writes the whole record; false when `out` is shorter than kDeviceModeSize.
bool WriteDeviceMode(const DeviceMode& mode, std::span<uint8_t> out);
// Reads a record of this layout (layout version, driver version, size and
// extra as written); false for another layout or a short buffer (`mode` is then unchanged).
// Values out of range are brought into range (copies 1..999, resolutions
// 72..kMaxResolution, band height 0..4096, known orientation, paper and
// format).
bool ReadDeviceMode(std::span<const uint8_t> in, DeviceMode& mode);

// Paper size in tenths of a millimetre (width, length) in portrait.
struct PaperExtent {
  int widthTenthMm = 2159;
  int lengthTenthMm = 2794;
};
PaperExtent PaperExtentOf(int16_t paperSize);

}  // namespace tessaly
