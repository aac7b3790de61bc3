// The settings the Preference dialog edits, as it reads them from WIN.INI
// section "Tessaly" when it opens and writes them on OK
// (resources/settings_keys.h lists the keys and their defaults).
#pragma once

#include <cstdint>
#include <string>

namespace tessaly {

struct PreferenceSettings {
  bool toolbox = true;           // "ToolBox" not 0 (absent: 1)
  bool rulers = true;            // "Ruler" not 0 (absent: 1, as at start-up)
  bool unitCm = false;           // "Unit" not 0 (absent: 0, inches)
  bool sortRightToLeft = false;  // "Layout" not 0 (absent: 0, top-down)
  std::string face;              // "DefFont" (absent: string 62 "Arial"), <= 31 bytes
  uint32_t pointSize = 12;       // "DefSize" (absent: 12), as the number it begins with
  std::string checkChars;        // "CheckChar" (absent: empty), <= 31 bytes
  friend bool operator==(const PreferenceSettings&, const PreferenceSettings&) = default;
};

PreferenceSettings ReadPreferenceSettings();

// Writes every key: "ToolBox", "Ruler", "Layout" and "Unit" as "1" or "0",
// "DefFont" when `settings.face` is not empty (no face chosen leaves the key
// alone) and "CheckChar", both cut by SettingText and quoted when they begin
// or end with a blank or are enclosed in quotes (so that they read back as
// they were), "DefSize" as the decimal text of the size corrected by
// CorrectedPointSize. False when a write failed (the others are still tried).
bool WritePreferenceSettings(const PreferenceSettings& settings);

// The font size the dialog accepts: `typed` when 6 <= typed < 100, else 12.
uint16_t CorrectedPointSize(uint32_t typed);

// Text cut to the 31 bytes a setting holds, never in the middle of a
// double-byte character of the code page.
std::string SettingText(const std::string& text);

}  // namespace tessaly
