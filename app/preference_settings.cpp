#include "app/preference_settings.h"

#include <string>

#include "platform/base/code_page.h"
#include "platform/base/profile.h"
#include "platform/base/string_resources.h"
#include "resources/settings_keys.h"

namespace tessaly {
namespace {

constexpr uint32_t kSmallestPointSize = 6;
constexpr uint32_t kPointSizeLimit = 100;  // this size and larger are refused

bool Flag(const char* key, int absent) { return GetProfileInt(kSettingsSection, key, absent) != 0; }

std::string Text(const char* key, const char* absent) {
  char text[kSettingTextBytes] = {};
  GetProfileString(kSettingsSection, key, absent, text, sizeof text);
  return text;
}

bool WriteFlag(const char* key, bool set) { return WriteProfileString(kSettingsSection, key, set ? "1" : "0"); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The profile drops blanks round a value and one pair of enclosing quotes;
// such a text is stored quoted so that it reads back as it was.
std::string StoredText(const std::string& text) {
  if (text.empty()) return text;
  const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
  if (IsBlank(text.front()) || IsBlank(text.back()) || quoted) return '"' + text + '"';
  return text;
}

bool WriteText(const char* key, const std::string& text) {
  return WriteProfileString(kSettingsSection, key, StoredText(SettingText(text)).c_str());
}

}  // namespace

uint16_t CorrectedPointSize(uint32_t typed) {
  if (typed < kSmallestPointSize || typed >= kPointSizeLimit) return kDefaultPointSize;
  return static_cast<uint16_t>(typed);
}

std::string SettingText(const std::string& text) {
  const size_t limit = kSettingTextBytes - 1;
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = IsDBCSLeadByte(static_cast<uint8_t>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return text.substr(0, end);
}

PreferenceSettings ReadPreferenceSettings() {
  PreferenceSettings s;
  s.toolbox = Flag(kToolBoxKey, kToolBoxAbsent);
  s.rulers = Flag(kRulerKey, kRulerAbsent);
  s.unitCm = Flag(kUnitKey, kUnitAbsent);
  s.sortRightToLeft = Flag(kLayoutKey, kLayoutAbsent);
  const char* arial = StringText(kDefaultFaceString);
  s.face = Text(kDefFontKey, arial ? arial : "Arial");
  // GetProfileInt holds the value within int; a negative one reads as the
  // large unsigned number it is as a DWORD, which the dialog refuses.
  s.pointSize = static_cast<uint32_t>(GetProfileInt(kSettingsSection, kDefSizeKey, kDefaultPointSize));
  s.checkChars = Text(kCheckCharKey, "");
  return s;
}

bool WritePreferenceSettings(const PreferenceSettings& s) {
  bool written = WriteFlag(kToolBoxKey, s.toolbox);
  written &= WriteFlag(kRulerKey, s.rulers);
  written &= WriteFlag(kLayoutKey, s.sortRightToLeft);
  written &= WriteFlag(kUnitKey, s.unitCm);
  if (!s.face.empty()) written &= WriteText(kDefFontKey, s.face);
  written &= WriteText(kCheckCharKey, s.checkChars);
  const std::string size = std::to_string(CorrectedPointSize(s.pointSize));
  written &= WriteProfileString(kSettingsSection, kDefSizeKey, size.c_str());
  return written;
}

}  // namespace tessaly
