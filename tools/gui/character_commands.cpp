/*
 * Turns Character menu commands, toolbox actions and list choices into new current attributes. The
 * usual path writes CurrentAttrs(), repaints the toolbox parts concerned and then hands the kind
 * of change to ApplyAttribute or ApplyAttributeOrTemplate, which read the values back from there.
 * The size is kept twice, as points and as a height in reference pixels, so a path that settles
 * one has to settle the other as well. While an arrow key is down a list choice is only a preview,
 * and nothing reaches the fields.
 */
#include "tools/gui/character_commands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "app/app_globals.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "platform/base/string_resources.h"
#include "platform/base/virtual_keys.h"
#include "platform/commdlg/font_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/menu/menu.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tools/font_list.h"
#include "tools/font_units.h"
#include "tools/gui/attribute_changes.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/toolbox_repaint.h"
#include "tools/spacing_value.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kCharSpaceLabel = 57;    // "Char Space:"
constexpr uint16_t kLineSpaceLabel = 58;    // "Line Space:"
constexpr uint16_t kCharSpaceCaption = 59;  // "Set character space"
constexpr uint16_t kLineSpaceCaption = 60;  // "Set line space"
constexpr COLORREF kFontDialogColour = RGB(0, 0, 255);

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes it
// negative.
bool KeyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

bool ArrowKeyHeld() { return KeyHeld(VK_UP) || KeyHeld(VK_DOWN) || KeyHeld(VK_LEFT) || KeyHeld(VK_RIGHT); }

bool InputToolWithoutField() {
  return Painting().activeTool == kToolInputData && !HasCurrentField(Editing());
}

void CheckItem(uint16_t item, bool checked) {
  CheckMenuItem(GetMenu(App().mainWindow), item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// ---- Styles -------------------------------------------------------------------

struct StyleControls {
  uint16_t menuItem;
  ToolboxPart button;
};

StyleControls ControlsOf(AttributeKind kind) {
  switch (kind) {
    case AttributeKind::Italic: return {IDM_ITALIC, ToolboxPart::Italic};
    case AttributeKind::Underline: return {IDM_UNDERLINE, ToolboxPart::Underline};
    default: return {IDM_BOLD, ToolboxPart::Bold};
  }
}

// Flips the style of `kind` in the current font; whether it is on afterwards.
bool FlipStyle(AttributeKind kind) {
  LOGFONT& font = CurrentAttrs().currentFont;
  switch (kind) {
    case AttributeKind::Italic:
      font.lfItalic = font.lfItalic ? 0 : 1;
      return font.lfItalic != 0;
    case AttributeKind::Underline:
      font.lfUnderline = font.lfUnderline ? 0 : 1;
      return font.lfUnderline != 0;
    default:
      font.lfWeight = ToggledWeight(font.lfWeight);
      return font.lfWeight == kBoldWeight;
  }
}

void ToggleStyle(AttributeKind kind) {
  const bool on = FlipStyle(kind);
  const StyleControls controls = ControlsOf(kind);
  CheckItem(controls.menuItem, on);
  RepaintToolbox(controls.button);
}

void MakeRegular() {
  LOGFONT& font = CurrentAttrs().currentFont;
  font.lfWeight = kRegularWeight;
  font.lfItalic = 0;
  font.lfUnderline = 0;
  for (AttributeKind kind : {AttributeKind::Weight, AttributeKind::Italic, AttributeKind::Underline}) {
    const StyleControls controls = ControlsOf(kind);
    RepaintToolbox(controls.button);
    CheckItem(controls.menuItem, false);
  }
  // Three attributes change but the change is applied once, with the Style kind, so the whole
  // command is a single undo step.
  ApplyAttribute(AttributeKind::Style);
}

// ---- Font dialog ------------------------------------------------------------

int ScreenDpiY() {
  const HWND main = App().mainWindow;
  HDC dc = GetDC(main);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(main, dc);
  return dpi;
}

void FontSpecs() {
  CurrentAttributes& attrs = CurrentAttrs();
  const int32_t resolution = FontResolution();
  const int32_t screenDpi = ScreenDpiY();
  LOGFONT font = attrs.currentFont;
  // The dialog edits a copy, so Cancel leaves the current font as it was. The copy's height goes
  // from reference to screen pixels by way of points: 50 pixels at 300 dpi are 12 points, which
  // ScreenHeightForPoints turns into a height for the screen.
  font.lfHeight = ScreenHeightForPoints(PointsFromHeight(font.lfHeight, resolution), screenDpi);
  CHOOSEFONT choice;
  choice.hwndOwner = App().mainWindow;
  choice.hDC = EditWindows().referenceDevice;
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  choice.rgbColors = kFontDialogColour;
  choice.nFontType = SCREEN_FONTTYPE;
  if (!ChooseFont(&choice)) return;
  const int16_t points = PointsFromScreenHeight(font.lfHeight, screenDpi);
  attrs.currentFont = font;
  attrs.currentPointSize = points;
  // The font just copied still carries the dialog's screen height, so this must come after the
  // copy to put a reference height in its place: 12 points at 300 dpi give 50.
  attrs.currentFont.lfHeight = int16_t(HeightFromPoints(points, resolution));
  RepaintToolboxAttributes();
  if (InputToolWithoutField())
    WriteAttribute(Editing().workRecord, AttributeKind::WholeFont, attrs);
  else
    ApplyAttribute(AttributeKind::WholeFont);
}

// ---- Reduce and Enlarge -----------------------------------------------------

void StepSize(bool enlarge) {
  CurrentAttributes& attrs = CurrentAttrs();
  switch (Painting().activeTool) {
    case kToolInputData: {
      const int16_t asked = enlarge ? EnlargedPoints(attrs.currentPointSize) : ReducedPoints(attrs.currentPointSize);
      // Height and points are both taken from this result, so the two stay a matching pair even if
      // the step lands on another size than the one asked for.
      const SteppedSize size = StepToSize(asked);
      attrs.currentFont.lfHeight = size.height;
      attrs.currentPointSize = size.points;
      RepaintToolbox(ToolboxPart::SizeBox);
      if (HasCurrentField(Editing()))
        ApplyAttribute(AttributeKind::Height);
      else
        FitTemplateToHeight(size.height);
      break;
    }
    case kToolSelectField:
      ApplyAttribute(enlarge ? AttributeKind::Larger : AttributeKind::Smaller);
      break;
    default:
      break;
  }
}

// ---- Spacing dialog -----------------------------------------------------------

struct SpacingDialogText {
  uint16_t caption;
  uint16_t label;
};

// Returning a reference lets the dialog read its starting value and store the accepted one through
// the same choice of member.
int16_t& SpacingOf(bool line) {
  CurrentAttributes& attrs = CurrentAttrs();
  return line ? attrs.currentLineSpacing : attrs.currentCharSpacing;
}

void SetText(HWND dialog, int id, uint16_t string) {
  const char* text = StringText(string);
  SetDlgItemText(dialog, id, text ? text : "");
}

int SpacingDialogProc(HWND dialog, UINT message, WPARAM wParam, bool line) {
  switch (message) {
    case WM_INITDIALOG: {
      const char* caption = StringText(line ? kLineSpaceCaption : kCharSpaceCaption);
      SetWindowText(dialog, caption ? caption : "");
      SetText(dialog, IDC_SPACING_LABEL, line ? kLineSpaceLabel : kCharSpaceLabel);
      SetDlgItemText(dialog, IDC_SPACING_VALUE, SpacingText(SpacingOf(line)).c_str());
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char entry[kSpacingEntryChars + 1] = {};
        GetDlgItemText(dialog, IDC_SPACING_VALUE, entry, sizeof entry);
        const std::optional<int16_t> value = ParseSpacingEntry(entry);
        if (!value) {
          // A refused entry keeps the dialog open with the spacing unchanged, so the user can
          // correct it.
          MessageBeep(0);
          return 1;
        }
        SpacingOf(line) = *value;
        EndDialog(dialog, 1);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

void SpacingCommand(bool line) {
  const HWND owner = App().mainWindow;
  DLGPROC proc = MakeProcInstance(line ? &LESPPROC : &CHSPPROC, GetWindowWord(owner, GWW_HINSTANCE));
  // The dialog is modal, so the procedure instance is needed until this returns and can be freed
  // right after.
  const int result = DialogBox(GetWindowWord(owner, GWW_HINSTANCE), IDD_SPACING, owner, proc);
  FreeProcInstance(proc);
  // OK ends the dialog with 1 after the dialog procedure has stored the value; Cancel's 0 and a
  // dialog that could not be opened stop here, so no undo snapshot is taken.
  if (result != 1) return;
  RepaintToolbox(line ? ToolboxPart::LineSpacingBox : ToolboxPart::CharSpacingBox);
  ApplyAttribute(line ? AttributeKind::LineSpacing : AttributeKind::CharSpacing);
}

bool SameFaceName(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The entry is the current face only when the current font carries its
// name too: a font whose face the list lacks (the default "Arial" where no
// such face is installed) opens the list at its first entry, and choosing
// that entry must still give the font its face; a face previewed with the
// arrows and then left for the entry it started at is put back.
bool FaceAlreadyCurrent(int16_t entry, const FontEntry& chosen) {
  return entry == CurrentAttrs().currentFaceIndex && SameFaceName(EntryFaceName(chosen), FaceName(CurrentAttrs().currentFont));
}

std::optional<int16_t> ListedPoints(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range is checked before narrowing, as 40000 would not fit in int16_t. Text after the
  // leading digits is ignored.
  if (error != std::errc{} || value <= 0 || value > INT16_MAX) return std::nullopt;
  return int16_t(value);
}

}  // namespace

void CharacterCommand(uint16_t command) {
  if (KeyHeld(VK_TAB)) return;
  switch (command) {
    case IDM_FONT_SPECS: FontSpecs(); break;
    case IDM_REGULAR: MakeRegular(); break;
    case IDM_BOLD:
      ToggleStyle(AttributeKind::Weight);
      ApplyAttribute(AttributeKind::Weight);
      break;
    case IDM_ITALIC:
      ToggleStyle(AttributeKind::Italic);
      ApplyAttribute(AttributeKind::Italic);
      break;
    case IDM_UNDERLINE:
      ToggleStyle(AttributeKind::Underline);
      ApplyAttribute(AttributeKind::Underline);
      break;
    case IDM_CHAR_SPACING: SpacingCommand(false); break;
    case IDM_REDUCE_FONT: StepSize(false); break;
    case IDM_ENLARGE_FONT: StepSize(true); break;
    case IDM_LINE_SPACING: SpacingCommand(true); break;
    default: break;
  }
}

void ToggleStyleFromToolbox(AttributeKind kind) {
  ToggleStyle(kind);
  ApplyAttributeOrTemplate(kind);
}

void TakeSpacingFromToolbox(AttributeKind kind) { ApplyAttributeOrTemplate(kind); }

ListOutcome ChooseFace(int16_t entry) {
  CurrentAttributes& attrs = CurrentAttrs();
  const std::optional<FontEntry> chosen = FontListEntry(entry);
  if (ArrowKeyHeld()) {
    // Only the name changes in a preview; currentFaceIndex, pitch, character set and height wait
    // until the choice is taken.
    if (chosen) SetFaceName(attrs.currentFont, EntryFaceName(*chosen));
    RepaintToolbox(ToolboxPart::FaceBox);
    return ListOutcome::KeepOpen;
  }
  if (!chosen) return ListOutcome::Close;
  // With two or more fields selected the choice goes on even for the current face, because those
  // fields may have other faces.
  if (FaceAlreadyCurrent(entry, *chosen) && SelectedFieldCount() <= 1) return ListOutcome::Close;

  // Must be set before SnapHeight, which looks up the heights of the face at this index.
  attrs.currentFaceIndex = entry;
  const int32_t resolution = FontResolution();
  // Say 12 points at 300 dpi: 50 pixels are asked for, and a face offering 42 and 60 gives 42, the
  // nearer one. That is 10 points, so the size changes along with the face.
  const int32_t height = SnapHeight(HeightFromPoints(attrs.currentPointSize, resolution));
  const int16_t points = int16_t(PointsFromHeight(height, resolution));
  if (points != attrs.currentPointSize) {
    attrs.currentPointSize = points;
    attrs.currentFont.lfHeight = int16_t(height);
    RepaintToolbox(ToolboxPart::SizeBox);
    ApplyAttributeOrTemplate(AttributeKind::Height);
    // Comes after the size change, whose snapshot the face change below is to share.
    GroupNextChange();
  }
  SetFaceName(attrs.currentFont, EntryFaceName(*chosen));
  attrs.currentFont.lfPitchAndFamily = chosen->pitchAndFamily;
  attrs.currentFont.lfCharSet = chosen->charSet;
  // When the points did not change, lfHeight still dates from the former face and may not be a
  // height this one offers.
  attrs.currentFont.lfHeight = int16_t(SnapHeight(attrs.currentFont.lfHeight));
  RepaintToolbox(ToolboxPart::FaceBox);
  ApplyAttributeOrTemplate(AttributeKind::Face);
  // If no field was in hand, no snapshot used up the grouping; clearing it keeps a later,
  // unrelated change from losing its own undo step.
  ResetAttributeChanges();
  return ListOutcome::Close;
}

ListOutcome ChooseSize(int16_t entry, std::string_view text) {
  CurrentAttributes& attrs = CurrentAttrs();
  const std::optional<int16_t> points = entry >= 0 ? ListedPoints(text) : std::nullopt;
  if (ArrowKeyHeld()) {
    // The preview moves the point size only; lfHeight follows once the choice is taken.
    if (points) attrs.currentPointSize = *points;
    RepaintToolbox(ToolboxPart::SizeBox);
    return ListOutcome::KeepOpen;
  }
  if (!points) return ListOutcome::Close;
  attrs.currentPointSize = *points;
  // Listed points are rounded, so the way back may miss the face's height: 51 pixels at 300 dpi
  // are listed as 12 points, which convert to 50, and snapping returns to 51 when that is the
  // nearest height.
  attrs.currentFont.lfHeight = int16_t(SnapHeight(HeightFromPoints(*points, FontResolution())));
  RepaintToolbox(ToolboxPart::SizeBox);
  ApplyAttributeOrTemplate(AttributeKind::Height);
  return ListOutcome::Close;
}

// A dialog procedure has no parameter for which spacing is meant, so this one and LESPPROC each
// pass it on as a constant.
int CHSPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return SpacingDialogProc(dialog, message, wParam, false);
}

int LESPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return SpacingDialogProc(dialog, message, wParam, true);
}

}  // namespace tessaly
