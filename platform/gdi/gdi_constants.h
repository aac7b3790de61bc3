// Numeric constants of the drawing interface, with the platform's own values
// (the program stores and compares some of them).
#pragma once

#include <cstdint>

namespace tessaly {

// Stock objects (GetStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;   // RGB(192, 192, 192)
constexpr int GRAY_BRUSH = 2;     // RGB(128, 128, 128)
constexpr int DKGRAY_BRUSH = 3;   // RGB(64, 64, 64)
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// A second name for the same stock object, so the two cannot be told apart by value.
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Stock indices are not contiguous: 9 and 15 have no name here, so a loop over the range has to
// allow for gaps.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

// Raster operations (ROP3) for BitBlt, StretchBlt and PatBlt.
constexpr uint32_t SRCCOPY = 0x00CC0020;
// The third byte from the right is the operation's truth table, with pattern 0xF0, source 0xCC and
// destination 0xAA. Here 0xCC | 0xAA = 0xEE, source or destination; SRCAND is 0xCC & 0xAA = 0x88.
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t SRCERASE = 0x00440328;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t NOTSRCERASE = 0x001100A6;
// Pattern and source: 0xF0 & 0xCC = 0xC0. Operations that use the pattern depend on the brush as
// well as the source.
constexpr uint32_t MERGECOPY = 0x00C000CA;
constexpr uint32_t MERGEPAINT = 0x00BB0226;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATPAINT = 0x00FB0A09;
constexpr uint32_t PATINVERT = 0x005A0049;
// 0x55 is the complement of 0xAA, so only the destination matters; BLACKNESS (0x00) and WHITENESS
// (0xFF) depend on no operand at all.
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Mix modes (SetROP2).
constexpr int R2_BLACK = 1;
// The value less one is a four-bit truth table with pen 1100 and destination 1010. R2_XORPEN is 7,
// and 7 - 1 = 6 = 0110, which is pen xor destination.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
// 11 - 1 = 10 = 1010, the destination itself, so drawing changes nothing.
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
// 13 - 1 = 12 = 1100, the pen itself, so the destination is simply overwritten.
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
// CreatePen accepts the range PS_SOLID to PS_NULL, so the styles must stay contiguous with these
// two at the ends.
constexpr int PS_NULL = 5;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stretch modes (SetStretchBltMode).
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
// These three are other names for the modes above, with equal values, so a switch cannot have a
// case for both names.
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// GetDeviceCaps indices.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;

// TECHNOLOGY values.
constexpr int DT_PLOTTER = 0;
// This and its neighbours are values returned for the TECHNOLOGY index. They share the DT_ prefix
// with the DrawText formats but have nothing to do with them.
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// RASTERCAPS bits.
constexpr int RC_BITBLT = 0x0001;
// Each capability is a separate bit, so test with & rather than with equality.
constexpr int RC_BANDING = 0x0002;
constexpr int RC_SCALING = 0x0004;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_GDI20_OUTPUT = 0x0010;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// DrawText formats.
constexpr uint16_t DT_TOP = 0x0000;
// Zero like DT_TOP: left and top are what remains when no other alignment bit is set, so neither
// can be tested with &.
constexpr uint16_t DT_LEFT = 0x0000;
constexpr uint16_t DT_CENTER = 0x0001;
constexpr uint16_t DT_RIGHT = 0x0002;
constexpr uint16_t DT_VCENTER = 0x0004;
constexpr uint16_t DT_BOTTOM = 0x0008;
constexpr uint16_t DT_WORDBREAK = 0x0010;
constexpr uint16_t DT_SINGLELINE = 0x0020;
constexpr uint16_t DT_EXPANDTABS = 0x0040;
constexpr uint16_t DT_NOCLIP = 0x0100;
constexpr uint16_t DT_EXTERNALLEADING = 0x0200;
constexpr uint16_t DT_CALCRECT = 0x0400;
constexpr uint16_t DT_NOPREFIX = 0x0800;

// ExtTextOut options.
constexpr uint16_t ETO_GRAYED = 0x0001;
// Options are bits and may be combined, for example 0x0002 | 0x0004 = 0x0006 for opaque and
// clipped.
constexpr uint16_t ETO_OPAQUE = 0x0002;
constexpr uint16_t ETO_CLIPPED = 0x0004;

// Font weights.
constexpr int FW_DONTCARE = 0;
// Weights grow with boldness. Realize hands them to Qt unchanged within 1 to 1000 and replaces
// only FW_DONTCARE, by FW_NORMAL.
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;

// Character sets.
constexpr uint8_t ANSI_CHARSET = 0;
// A request rather than a real set: MetricsOf reports ANSI_CHARSET for a font asked for with it.
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr uint8_t HANGEUL_CHARSET = 129;
constexpr uint8_t GB2312_CHARSET = 134;
constexpr uint8_t CHINESEBIG5_CHARSET = 136;
constexpr uint8_t OEM_CHARSET = 255;

// Pitch (low bits) and family (high nibble) of lfPitchAndFamily.
constexpr uint8_t DEFAULT_PITCH = 0;
// ResolveFace masks the pitch with 0x03 and compares it with this value, so it has to stay within
// the low two bits.
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_DONTCARE = 0x00;
// The families are numbers in the high nibble, not bits: FF_MODERN (0x30) equals FF_ROMAN |
// FF_SWISS. Mask with 0xF0 and compare for equality.
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;
constexpr uint8_t FF_SCRIPT = 0x40;
constexpr uint8_t FF_DECORATIVE = 0x50;

// tmPitchAndFamily bits. Note the platform's quirk: TMPF_FIXED_PITCH set
// means a VARIABLE-pitch font.
constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
// The TMPF_ bits stay in the low nibble so that they can be joined with an FF_ family in one byte.
constexpr uint8_t TMPF_VECTOR = 0x02;
constexpr uint8_t TMPF_TRUETYPE = 0x04;
constexpr uint8_t TMPF_DEVICE = 0x08;

// Font types passed to the EnumFonts callback.
constexpr int RASTER_FONTTYPE = 0x0001;
// These values differ from the TMPF_ bits: TRUETYPE_FONTTYPE matches TMPF_TRUETYPE, but raster is
// 0x0001 here and has no TMPF_ bit.
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

// Precision and quality (LOGFONT).
constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
constexpr uint8_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint8_t DEFAULT_QUALITY = 0;
constexpr uint8_t DRAFT_QUALITY = 1;
constexpr uint8_t PROOF_QUALITY = 2;

}  // namespace tessaly
