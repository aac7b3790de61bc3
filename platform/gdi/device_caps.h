// Device capabilities (GetDeviceCaps) and the hook by which printer drivers
// (platform/print) make information and device contexts for CreateIC/CreateDC.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/handles.h"

namespace tessaly {

struct DeviceCaps {
  int technology = 1;      // DT_RASDISPLAY
  int horzRes = 1024;      // pixels
  int vertRes = 768;
  int logPixelsX = 96;     // dots per inch
  int logPixelsY = 96;
  int bitsPixel = 32;
  int planes = 1;
  int numColors = -1;      // more than 256 colours
  int rasterCaps = 0x0001 | 0x0004 | 0x0008 | 0x0080 | 0x0200 | 0x0400 | 0x0800;
  int aspectX = 36;        // relative pixel width, height and diagonal
  int aspectY = 36;
  int aspectXY = 51;
};

// GetDeviceCaps values derived from the record: HORZSIZE/VERTSIZE are
// millimetres (res * 254 / (dpi * 10)), unknown indices 0.
int DeviceCapsValue(const DeviceCaps& caps, int index);

// The display's capabilities: the primary screen's size, 96 dots per inch
// unless the screen reports another logical resolution, 32 bits per pixel.
DeviceCaps DisplayDeviceCaps();

// A driver answers CreateIC (info == true: fill `caps`, return true) and
// CreateDC (info == false: return a context made with CreateSurfaceDC and
// SetSurfaceDeviceCaps, or 0) for a device and port. Registered by name
// (matched ignoring case); "DISPLAY" is built in.
struct DeviceDriver {
  std::function<bool(const std::string& device, const std::string& port, const void* devMode,
                     DeviceCaps& caps)> queryCaps;
  std::function<HDC(const std::string& device, const std::string& port, const void* devMode)> createDC;
};
void RegisterDeviceDriver(const std::string& driver, DeviceDriver handler);
void UnregisterDeviceDriver(const std::string& driver);
// Forgets every registered driver ("DISPLAY" stays built in).
void ResetDeviceDrivers();

}  // namespace tessaly
