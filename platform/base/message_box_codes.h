// MessageBox styles and results, with the platform's own numeric values.
#pragma once

#include <cstdint>

namespace tessaly {

constexpr uint16_t MB_OK = 0x0000;
constexpr uint16_t MB_OKCANCEL = 0x0001;
constexpr uint16_t MB_YESNOCANCEL = 0x0003;
constexpr uint16_t MB_YESNO = 0x0004;
constexpr uint16_t MB_ICONHAND = 0x0010;  // the stop icon
constexpr uint16_t MB_ICONSTOP = MB_ICONHAND;
constexpr uint16_t MB_ICONQUESTION = 0x0020;
constexpr uint16_t MB_ICONEXCLAMATION = 0x0030;
constexpr uint16_t MB_ICONASTERISK = 0x0040;
constexpr uint16_t MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr uint16_t MB_TYPEMASK = 0x000F;
constexpr uint16_t MB_ICONMASK = 0x00F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

}  // namespace tessaly
