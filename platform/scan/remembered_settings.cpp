/*
 * Copies scan settings between an open scanner and its WIN.INI section, as text. Saving and
 * restoring share ScanSettingsSection for the section name and kModeNames for the mode words, so a
 * change to either makes settings already stored unreadable.
 */
#include "platform/scan/remembered_settings.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/base/profile.h"
#include "platform/scan/scan_settings.h"

namespace tessaly {
namespace {

struct ModeName {
  ScanMode mode;
  const char* name;
};
constexpr ModeName kModeNames[] = {
    {ScanMode::kLineArt, "LineArt"}, {ScanMode::kGrey, "Grey"}, {ScanMode::kColour, "Colour"}};

std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A missing key reads as empty text, which the callers take as nothing remembered. Values are
// limited to 255 characters.
std::string Read(const std::string& section, const char* key) {
  char value[256] = {};
  GetProfileString(section.c_str(), key, "", value, sizeof value);
  return value;
}

void Write(const std::string& section, const char* key, const std::string& value) {
  WriteProfileString(section.c_str(), key, value.c_str());
}

// All four numbers must be present. A shorter text returns false but may already have changed part
// of `area`, so use it only on true.
bool ParseArea(const std::string& text, ScanArea* area) {
  return std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf", &area->left, &area->top, &area->width, &area->height) == 4;
}

}  // namespace

// Brackets, '=', ';' and line ends have a meaning in the file's syntax: "a[1]" gives "Scanner
// a_1_".
std::string ScanSettingsSection(const std::string& deviceName) {
  std::string section = "Scanner " + deviceName;
  for (char& c : section)
    if (c == '[' || c == ']' || c == '=' || c == ';' || c == '\n' || c == '\r') c = '_';
  return section;
}

void RememberScanSettings(const SaneDevice& device) {
  const std::string section = ScanSettingsSection(device.name());
  // A setting the device doesn't report is not written, so its earlier value stays in the file.
  if (const auto mode = CurrentMode(device))
    for (const ModeName& entry : kModeNames)
      if (entry.mode == *mode) Write(section, "Mode", entry.name);
  if (const auto dpi = HorizontalResolution(device)) Write(section, "Resolution", Number(*dpi));
  if (const auto area = CurrentArea(device))
    Write(section, "Area",
          Number(area->left) + "," + Number(area->top) + "," + Number(area->width) + "," + Number(area->height));
  if (const auto threshold = Threshold(device)) Write(section, "Threshold", Number(*threshold));
  if (!PaperSources(device).empty())
    if (const auto source = CurrentPaperSource(device)) Write(section, "Source", *source);
}

void RestoreScanSettings(SaneDevice& device) {
  const std::string section = ScanSettingsSection(device.name());
  // The mode first: it decides which of the others apply.
  const std::string mode = Read(section, "Mode");
  // Stays false when the mode is missing, unknown or refused by the device; each of these leads to
  // the line-art fallback below.
  bool modeSet = false;
  for (const ModeName& entry : kModeNames)
    if (mode == entry.name) modeSet = SelectMode(device, entry.mode).status == OptionStatus::kOk;
  if (!modeSet && SupportedModes(device).lineArt) SelectMode(device, ScanMode::kLineArt);
  // The outcomes from here on are ignored, so one refused value doesn't keep the others from being
  // applied.
  if (const std::string source = Read(section, "Source"); !source.empty()) SetPaperSource(device, source);
  if (const std::string dpi = Read(section, "Resolution"); !dpi.empty()) SetResolution(device, std::atof(dpi.c_str()));
  ScanArea area;
  if (ParseArea(Read(section, "Area"), &area)) SetArea(device, area);
  if (const std::string threshold = Read(section, "Threshold"); !threshold.empty())
    SetThreshold(device, std::atof(threshold.c_str()));
}

}  // namespace tessaly
