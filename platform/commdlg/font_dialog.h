// ChooseFont: the desktop's font dialog (Qt's own) with the platform's record.
//
// Contract:
// - lpLogFont (owned by the caller, required) is read when Flags has
//   CF_INITTOLOGFONTSTRUCT (the dialog opens at that face, size, weight,
//   italic, underline and strike-out; otherwise at the desktop's default
//   font) and receives the chosen font on OK; on Cancel it is unchanged.
// - Heights in lpLogFont are logical units of the screen (CF_SCREENFONTS,
//   CF_BOTH): LOGPIXELSY of hwndOwner's display context (of the display when
//   there is no owner). With CF_PRINTERFONTS alone they are units of hDC
//   (LOGPIXELSY of hDC). The chosen font gets lfHeight = -(points x dpi / 72)
//   rounded, lfWidth 0; the other members follow font_choice.h.
// - iPointSize receives the chosen size in tenths of a point; nFontType
//   SCREEN_FONTTYPE (PRINTER_FONTTYPE with CF_PRINTERFONTS alone) with
//   BOLD_FONTTYPE or REGULAR_FONTTYPE and ITALIC_FONTTYPE as chosen.
// - CF_EFFECTS offers underline and strike-out; without it they are not
//   offered and stay as they were. rgbColors is left unchanged (the dialog
//   has no colour choice). nSizeMin, nSizeMax and other flags are ignored.
// - The dialog is modal over hwndOwner through RunModalLoop.
// Returns true on OK, false on Cancel (CommDlgExtendedError 0) or when
// lpLogFont is missing (CDERR_INITIALIZATION).
// A hook installed (by a test driver) sees every call, described, and a
// function that runs the dialog; what it returns is the user's choice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/base/win_types.h"
#include "platform/commdlg/font_choice.h"

namespace tessaly {

constexpr uint32_t CF_SCREENFONTS = 0x00000001;
constexpr uint32_t CF_PRINTERFONTS = 0x00000002;
constexpr uint32_t CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr uint32_t CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr uint32_t CF_EFFECTS = 0x00000100;

constexpr UINT BOLD_FONTTYPE = 0x0100;
constexpr UINT ITALIC_FONTTYPE = 0x0200;
constexpr UINT REGULAR_FONTTYPE = 0x0400;
constexpr UINT SCREEN_FONTTYPE = 0x2000;
constexpr UINT PRINTER_FONTTYPE = 0x4000;

struct CHOOSEFONT {
  HWND hwndOwner{};
  HDC hDC{};                  // the printer context for CF_PRINTERFONTS
  LOGFONT* lpLogFont = nullptr;
  int16_t iPointSize = 0;     // out: tenths of a point
  uint32_t Flags = 0;
  COLORREF rgbColors = 0;
  UINT nFontType = 0;         // out
  int16_t nSizeMin = 0;
  int16_t nSizeMax = 0;
};

bool ChooseFont(CHOOSEFONT* cf);

// A call as the dialog reads it.
struct FontDialogCall {
  HWND owner{};
  uint32_t flags = 0;
  LOGFONT font;                      // the LOGFONT given (meaningful with CF_INITTOLOGFONTSTRUCT)
  FontChoice shown;                  // what the dialog opens with
  int dpi = 0;                       // the resolution heights are read with
};
using FontDialogShow = std::function<std::optional<FontChoice>()>;  // nullopt = Cancel
using FontDialogHook = std::function<std::optional<FontChoice>(const FontDialogCall& call, const FontDialogShow& show)>;
// An empty function removes the hook; the reset removes it.
void SetFontDialogHook(FontDialogHook hook);

}  // namespace tessaly
