// The program's settings: keys of WIN.INI section "Tessaly"
// (platform/base/profile.h), with the value taken when a key is absent, who
// reads it and who writes it.
//
//   key        kind                 absent          read by                     written by
//   ShowLogo   integer              1               start-up                    nobody
//   ToolBox    integer              1               start-up, Preference        Preference ("1"/"0")
//   Ruler      integer              1 (start-up),   start-up, Preference        Preference, View Ruler (F7)
//                                   0 (Preference)
//   Layout     integer              0               start-up, Preference        Preference ("1" right-to-left,
//                                                                               "0" top-down)
//   Unit       integer              0               start-up, Preference        Preference ("1" Cm, "0" Inch)
//   DefFont    text, <= 31 bytes    string 62       the current font's reset,   Preference
//                                   "Arial"         Preference
//   DefSize    integer (points)     12              the current font's reset,   Preference (decimal)
//                                                   Preference
//   CheckChar  text, <= 31 bytes    ""              start-up, Preference        Preference
//   WorkPath   text, <= 127 bytes   ""              the Open and Save As        nobody
//                                                   dialogs (its folder)
// The fax device's keys "FaxDriver" and "Port" belong to the fax set-up.
//
// Integer keys are read with GetProfileInt: any value that is not 0 counts as
// set. The settings are read when they are needed, never cached, so an edit of
// the file is seen at the next reading.
#pragma once

#include <cstdint>

namespace tessaly {

inline constexpr const char* kSettingsSection = "Tessaly";

inline constexpr const char* kShowLogoKey = "ShowLogo";
inline constexpr const char* kToolBoxKey = "ToolBox";
inline constexpr const char* kRulerKey = "Ruler";
inline constexpr const char* kLayoutKey = "Layout";
inline constexpr const char* kUnitKey = "Unit";
inline constexpr const char* kDefFontKey = "DefFont";
inline constexpr const char* kDefSizeKey = "DefSize";
inline constexpr const char* kCheckCharKey = "CheckChar";
inline constexpr const char* kWorkPathKey = "WorkPath";

constexpr int kShowLogoAbsent = 1;
constexpr int kToolBoxAbsent = 1;
// Start-up and the Preference dialog read an absent key alike, so that OK in
// the dialog never hides the rulers that start-up showed.
constexpr int kRulerAbsent = 1;
constexpr int kLayoutAbsent = 0;       // 0 top-down, else right-to-left
constexpr int kUnitAbsent = 0;         // 0 Inch, else Cm
constexpr uint16_t kDefaultFaceString = 62;  // "Arial"
constexpr int kDefaultPointSize = 12;
constexpr int kSettingTextBytes = 32;  // DefFont and CheckChar: 31 bytes and a NUL
constexpr int kWorkPathBytes = 128;

}  // namespace tessaly
