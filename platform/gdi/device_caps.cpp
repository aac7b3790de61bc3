/*
 * Answers capability queries from a DeviceCaps record, fills such a record for the primary screen,
 * and keeps a table of device drivers by name. The device context code copies a record into each
 * context and later reads it back through DeviceCapsValue. Driver names are lowered on every path
 * into the table, so registering, removing and finding agree whatever the case.
 */
#include "platform/gdi/device_caps.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/base/state_reset.h"
#include "platform/gdi/gdi_constants.h"

namespace tessaly {

int DeviceCapsValue(const DeviceCaps& caps, int index) {
  // An inch is 25.4 mm, kept in integers by scaling both sides by ten: 1024 pixels at 96 dpi give
  // 260096 / 960 = 270. A zero or negative dpi gives 0 instead of a division by zero.
  auto millimetres = [](int res, int dpi) { return dpi > 0 ? res * 254 / (dpi * 10) : 0; };
  switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return caps.technology;
    case HORZSIZE: return millimetres(caps.horzRes, caps.logPixelsX);
    case VERTSIZE: return millimetres(caps.vertRes, caps.logPixelsY);
    case HORZRES: return caps.horzRes;
    case VERTRES: return caps.vertRes;
    case BITSPIXEL: return caps.bitsPixel;
    case PLANES: return caps.planes;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return caps.numColors;
    case TEXTCAPS: return 0;
    case CLIPCAPS: return 1;
    case RASTERCAPS: return caps.rasterCaps;
    case ASPECTX: return caps.aspectX;
    case ASPECTY: return caps.aspectY;
    case ASPECTXY: return caps.aspectXY;
    case LOGPIXELSX: return caps.logPixelsX;
    case LOGPIXELSY: return caps.logPixelsY;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    default: return 0;
  }
}

DeviceCaps DisplayDeviceCaps() {
  DeviceCaps caps;
  // Without a running application or a screen, the defaults of DeviceCaps stand.
  if (qGuiApp) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect g = screen->geometry();
      if (g.width() > 0 && g.height() > 0) {
        caps.horzRes = g.width();
        caps.vertRes = g.height();
      }
      int dpi = static_cast<int>(screen->logicalDotsPerInchX() + 0.5);
      // A resolution outside this range is ignored and the default kept; both axes take the
      // horizontal value.
      if (dpi >= 48 && dpi <= 480) caps.logPixelsX = caps.logPixelsY = dpi;
    }
  }
  return caps;
}

namespace {

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::map<std::string, DeviceDriver>& Drivers() {
  // Built on first use, so registering from another file's static initialiser works.
  static std::map<std::string, DeviceDriver> drivers;
  return drivers;
}

}  // namespace

void RegisterDeviceDriver(const std::string& driver, DeviceDriver handler) {
  // Registering a name again replaces its handler.
  Drivers()[Lower(driver)] = std::move(handler);
}

void UnregisterDeviceDriver(const std::string& driver) { Drivers().erase(Lower(driver)); }

void ResetDeviceDrivers() { Drivers().clear(); }

// The pointer leads into the table. It survives the adding of other drivers but not the removal of
// this one or a reset.
const DeviceDriver* FindDeviceDriver(const std::string& driver) {
  auto it = Drivers().find(Lower(driver));
  return it == Drivers().end() ? nullptr : &it->second;
}

namespace {

const StateReset kReset{"device drivers", ResetStage::Gdi, ResetDeviceDrivers};

}  // namespace

}  // namespace tessaly
