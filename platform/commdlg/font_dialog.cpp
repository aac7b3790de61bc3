/*
 * Carries a font choice from the caller's record into Qt's font dialog and back. ChooseFont finds
 * the resolution that heights are read in, turns the LOGFONT or the application font into a
 * FontChoice, passes it to an installed hook or to AskUser, and writes the accepted choice back at
 * the same resolution. Face names change between ANSI bytes and QString at the Qt boundary. A
 * cancelled call returns before the record is written.
 */
#include "platform/commdlg/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <cmath>

#include "platform/base/code_page.h"
#include "platform/commdlg/commdlg_state.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/msgbox/modal_dialog_qt.h"
#include "platform/window/paint.h"

namespace tessaly {
namespace {

QString FromAnsi(std::string_view bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::string ToAnsi(const QString& text) {
  return EncodeAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// The mask keeps both bits, so the printer counts only when its bit stands alone; with both or
// neither set the units are the screen's.
bool PrinterUnits(const CHOOSEFONT& cf) { return (cf.Flags & CF_BOTH) == CF_PRINTERFONTS; }

// Pixels per logical inch of the units the record's heights are in.
int HeightResolution(const CHOOSEFONT& cf) {
  int dpi = 0;
  if (PrinterUnits(cf)) {
    dpi = GetDeviceCaps(cf.hDC, LOGPIXELSY);
  } else if (!IsNull(cf.hwndOwner)) {
    HDC dc = GetDC(cf.hwndOwner);
    dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(cf.hwndOwner, dc);
  }
  // Also serves the call without an owner, where dpi is still 0 here.
  return dpi > 0 ? dpi : DisplayDeviceCaps().logPixelsY;
}

// em height / cell height of a face, for LOGFONTs that give the cell height.
double EmPerCell(std::string_view face) {
  // Measured at 100 pixels to keep rounding small. A cell of 115 gives 100 / 115, about 0.87, so a
  // cell height of 23 stands for an em height of 20.
  QFont font(FromAnsi(face));
  font.setPixelSize(100);
  double cell = QFontMetricsF(font).height();
  return cell > 0 ? 100.0 / cell : 1.0;
}

FontChoice DefaultChoice() {
  QFont font = QApplication::font();
  FontChoice choice;
  choice.face = ToAnsi(font.family());
  // A font sized in pixels has a pointSizeF of -1; the choice then keeps its own default size. 9.5
  // points become 95.
  if (font.pointSizeF() > 0) choice.pointTenths = int(std::lround(font.pointSizeF() * 10));
  return choice;
}

QFont QtFontOf(const FontChoice& choice) {
  QFont font(FromAnsi(choice.face));
  font.setPointSizeF(choice.pointTenths / 10.0);
  font.setWeight(QFont::Weight(std::clamp<int>(choice.weight, 1, 1000)));
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strikeOut);
  return font;
}

FontChoice ChoiceOf(const QFont& font) {
  FontChoice choice;
  choice.face = ToAnsi(font.family());
  // At least one tenth, so a font sized in pixels gives 1 and not -10.
  choice.pointTenths = std::max(1, int(std::lround(font.pointSizeF() * 10)));
  choice.weight = int16_t(font.weight());
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strikeOut = font.strikeOut();
  choice.fixedPitch = QFontInfo(font).fixedPitch();
  return choice;
}

// Qt's dialog always has its effects group; without CF_EFFECTS it is hidden.
void HideEffects(QFontDialog& dialog) {
  // The effects group is recognised by the check boxes inside it.
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
    if (group->findChild<QCheckBox*>()) group->hide();
}

std::optional<FontChoice> AskUser(const CHOOSEFONT& cf, const FontChoice& shown) {
  QFontDialog dialog;
  // HideEffects works on the dialog's child widgets, which a native dialog would not offer.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle("Font");
  // A face the system stands in for (Arial by Liberation Sans) opens on the
  // family standing in, which the dialog lists; kept, it comes back under
  // its own name, so OK alone changes nothing.
  QFont initial = QtFontOf(shown);
  const QString standing = QFontInfo(initial).family();
  initial.setFamily(standing);
  dialog.setCurrentFont(initial);
  if (!(cf.Flags & CF_EFFECTS)) HideEffects(dialog);
  if (RunModalQtDialog(cf.hwndOwner, &dialog) != QDialog::Accepted) return std::nullopt;
  FontChoice chosen = ChoiceOf(dialog.selectedFont());
  // Compared with the family the dialog opened on, so a change of size or weight alone also keeps
  // the caller's face name.
  if (dialog.selectedFont().family() == standing) chosen.face = shown.face;
  return chosen;
}

}  // namespace

bool ChooseFont(CHOOSEFONT* cf) {
  commdlg::CommonDialogState& state = commdlg::State();
  // Cleared before any return, so that Cancel does not report the error of an earlier call.
  state.lastError = 0;
  if (!cf || !cf->lpLogFont) {
    state.lastError = CDERR_INITIALIZATION;
    return false;
  }
  int dpi = HeightResolution(*cf);
  const LOGFONT& given = *cf->lpLogFont;
  FontChoice shown = DefaultChoice();
  if (cf->Flags & CF_INITTOLOGFONTSTRUCT) {
    // A positive lfHeight is a cell height and needs the face's ratio; otherwise the factor is
    // 1.0.
    shown = ChoiceFromLogFont(given, dpi, given.lfHeight > 0 ? EmPerCell(FaceName(given)) : 1.0);
    if (shown.face.empty()) shown.face = DefaultChoice().face;
  }
  const FontDialogCall call{cf->hwndOwner, cf->Flags, given, shown, dpi};
  // Holds references to this call's locals, so a hook may run it only before it returns.
  const FontDialogShow show = [&] { return AskUser(*cf, shown); };
  const FontDialogHook hook = state.fontHook;  // a copy: the hook may install another
  const std::optional<FontChoice> chosen = hook ? hook(call, show) : show();
  if (!chosen) return false;

  // Without CF_INITTOLOGFONTSTRUCT the caller's members may never have been filled in, so none of
  // them are carried into the result.
  LOGFONT base = (cf->Flags & CF_INITTOLOGFONTSTRUCT) ? given : LOGFONT{};
  *cf->lpLogFont = LogFontFromChoice(*chosen, base, dpi, (cf->Flags & CF_EFFECTS) != 0);
  // The field has 16 bits: 40000 tenths are stored as 32767 and do not wrap to a negative size.
  cf->iPointSize = int16_t(std::clamp(chosen->pointTenths, 1, 32767));
  // Weights from 600 up report bold, so 600 gives BOLD_FONTTYPE and 500 gives REGULAR_FONTTYPE;
  // the two are never set together.
  cf->nFontType = (PrinterUnits(*cf) ? PRINTER_FONTTYPE : SCREEN_FONTTYPE) |
                  (chosen->weight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) | (chosen->italic ? ITALIC_FONTTYPE : 0);
  return true;
}

}  // namespace tessaly
