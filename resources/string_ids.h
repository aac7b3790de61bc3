// The numbers of the string-table entries the program shows as messages
// (resources/string_table.cpp holds the texts).
#pragma once

#include <cstdint>

namespace tessaly {

constexpr uint16_t kStringNotEnoughMemory = 2;   // "Not enough memory!"
constexpr uint16_t kStringCannotOpenFile = 6;    // "Can not open $ File!"
constexpr uint16_t kStringReadDataError = 10;    // "Read data error!"
constexpr uint16_t kStringFileNotFound = 13;     // "File $ not found!"
constexpr uint16_t kStringInvalidFormat = 14;    // "Invalid file format!"
constexpr uint16_t kStringDiskError = 15;        // "Not enough disk space or disk error!"
constexpr uint16_t kStringNotLineArt = 41;       // "Scan lineart image only, ..."
constexpr uint16_t kStringOpenFormProgress = 50; // "Open form..."
constexpr uint16_t kStringSaveFormProgress = 51; // "Save form..."
constexpr uint16_t kStringFileIncomplete = 90;   // "File $ is incomplete; ..."

}  // namespace tessaly
