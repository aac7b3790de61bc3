/*
 * Runs the print dialog with a preview of the paper, on which the image box is dragged, placed by
 * a position option or moved by typed margins. InitDialog reads the printer's metrics and computes
 * the geometry that painting and mouse handling use until the dialog closes. The offsets in the
 * current print settings link the parts: each way of moving the box updates them and brings box
 * and margin texts into line. The box is drawn in an exclusive-or mix, so run.imageBox and
 * run.dragging must describe exactly what is on the screen before it is drawn again.
 */
#include "output/gui/print_dialog.h"

#include <cstdlib>
#include <string>

#include "app/app_globals.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "output/gui/printer_setup.h"
#include "output/print_dialog_geometry.h"
#include "output/print_scaling.h"
#include "output/print_settings.h"
#include "platform/base/control_messages.h"
#include "platform/base/message_box_codes.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/print/print_escapes.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

constexpr int kMarginTextLimit = 9;
constexpr COLORREF kFrameColour = 0x000000FF;  // red
constexpr COLORREF kImageColour = 0x00FF0000;  // blue
constexpr int kRulerFontHeight = 8;
constexpr int kRulerLabelRise = 12;
constexpr uint16_t kInchString = 43;
constexpr uint16_t kCmString = 42;
constexpr uint16_t kPixelString = 45;

// Dialog-unit rectangles of the preview (left of x = 114 there are no controls).
constexpr RECT kPaperBoxUnits{12, 12, 108, 148};
constexpr RECT kTopRulerUnits{12, 0, 108, 12};
constexpr RECT kLeftRulerUnits{0, 12, 12, 148};

// What the dialog keeps while it is open.
struct PrintDialogRun {
  PrinterMetrics metrics;
  PreviewGeometry geometry;
  RECT imageBox{};      // where the image box is drawn now
  bool dragging = false;
  POINT dragPoint{};
  bool showingMargins = false;  // the program itself is writing the boxes
};
// Kept at file level because the dialog procedure is called with nothing but the window and the
// message; it serves one open dialog at a time.
PrintDialogRun run;

PrinterMetrics ReadPrinterMetrics() {
  PrinterMetrics m;
  const HDC dc = CreatePrinterDC();
  // Without a printer the metrics keep their defaults; valid is set only once a context exists.
  if (IsNull(dc)) return m;
  m.valid = true;
  m.horzRes = GetDeviceCaps(dc, HORZRES);
  m.vertRes = GetDeviceCaps(dc, VERTRES);
  m.logPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  m.logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  POINT offset{};
  // A result of zero or less means the driver gave no offset, and the default offsets stay.
  if (Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset) > 0) {
    m.printingOffsetX = offset.x;
    m.printingOffsetY = offset.y;
  }
  DeleteDC(dc);
  return m;
}

// MapDialogRect turns dialog units into pixels by the dialog's font. It writes into its argument,
// so the constant rectangles are passed by value.
RECT Mapped(HWND dialog, RECT units) {
  MapDialogRect(dialog, &units);
  return units;
}

uint16_t UnitString(uint16_t unit) {
  // A unit that is neither centimetre nor pixel is shown as inch.
  return unit == kUnitCm ? kCmString : unit == kUnitPixel ? kPixelString : kInchString;
}

void ShowMargins(HWND dialog) {
  const PrintSettings& s = CurrentPrintSettings();
  // SetDlgItemText makes the edit box send EN_CHANGE before it returns. The flag makes MarginTyped
  // ignore that, so formatted text is not read back into the offsets.
  run.showingMargins = true;
  SetDlgItemText(dialog, IDC_LEFT_MARGIN, FormatMargin(s.printOffsetX, s.unit, Process().referenceDpi).c_str());
  SetDlgItemText(dialog, IDC_TOP_MARGIN, FormatMargin(s.printOffsetY, s.unit, Process().referenceDpi).c_str());
  const char* unitName = StringText(UnitString(s.unit));
  SetDlgItemText(dialog, IDC_LEFT_MARGIN_UNIT, unitName);
  SetDlgItemText(dialog, IDC_TOP_MARGIN_UNIT, unitName);
  run.showingMargins = false;
}

int16_t ReadMarginBox(HWND dialog, int id) {
  // Holds nine characters and the NUL; GetDlgItemText cuts longer input to fit.
  char text[kMarginTextLimit + 1] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return ReadMargin(text, CurrentPrintSettings().unit, Process().referenceDpi);
}

// The image box in the exclusive-or mix, kept inside the paper box: filled
// or as an outline. Drawn twice at the same place it is gone.
void DrawImageBox(HDC dc, const RECT& box, bool filled) {
  const RECT& paper = run.geometry.paperBox;
  const int saved = SaveDC(dc);
  // A clip region leaves out its right and bottom edge, so the added pixel lets the box reach the
  // paper's border lines.
  IntersectClipRect(dc, paper.left, paper.top, paper.right + 1, paper.bottom + 1);
  // This mix undoes itself when repeated, and on white it shows the pen's own colour.
  SetROP2(dc, R2_NOTXORPEN);
  const HPEN pen = CreatePen(PS_SOLID, 1, kImageColour);
  const HBRUSH brush = filled ? CreateSolidBrush(kImageColour) : HBRUSH{};
  SelectObject(dc, pen);
  SelectObject(dc, filled ? brush : FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  // Takes the pen and brush out of the context, which must happen before they are deleted. The
  // stock brush of the outline case is not deleted.
  RestoreDC(dc, saved);
  DeleteObject(pen);
  if (filled) DeleteObject(brush);
}

void DrawPrintableFrame(HDC dc) {
  const int saved = SaveDC(dc);
  SetROP2(dc, R2_NOTXORPEN);
  // Keeps the gaps between the dots from being filled with the background colour.
  SetBkMode(dc, TRANSPARENT);
  const HPEN pen = CreatePen(PS_DOT, 1, kFrameColour);
  SelectObject(dc, pen);
  SelectObject(dc, FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
  const RECT& f = run.geometry.printableFrame;
  Rectangle(dc, f.left, f.top, f.right, f.bottom);
  RestoreDC(dc, saved);
  DeleteObject(pen);
}

// Redraws the image box where the offsets put it now.
void MoveImageBox(HWND dialog) {
  const HDC dc = GetDC(dialog);
  // Removes the old box, so it has to come before run.imageBox changes. Both draws are filled, the
  // look of a box that is not being dragged.
  DrawImageBox(dc, run.imageBox, true);
  const PrintSettings& s = CurrentPrintSettings();
  run.imageBox = PreviewImageBox(run.geometry, s.printOffsetX, s.printOffsetY);
  DrawImageBox(dc, run.imageBox, true);
  ReleaseDC(dialog, dc);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
}

void DrawLabel(HDC dc, int x, int y, int value) {
  const std::string text = std::to_string(value);
  TextOut(dc, x, y, text.c_str(), int(text.size()));
}

// Half-inch marks: short ticks at the odd ones, long ticks and the inch
// number at the even ones.
void DrawRulers(HDC dc) {
  const PreviewGeometry& g = run.geometry;
  // In landscape the two paper lengths change places.
  const int across = g.landscape ? kPaperHalfInchesDown : kPaperHalfInchesAcross;
  const int down = g.landscape ? kPaperHalfInchesAcross : kPaperHalfInchesDown;
  const HFONT font = CreateFont(kRulerFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                "MS Sans Serif");
  const HFONT oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);

  RECT corner{0, 0, g.topRuler.left, g.leftRuler.top};
  const char* inch = StringText(kInchString);
  DrawText(dc, inch, -1, &corner, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

  const RECT& left = g.leftRuler;
  const int leftWidth = left.right - left.left;
  const auto downTicks = RulerTickPositions(left.top, left.bottom - left.top, down);
  for (int i = 1; i <= down; ++i) {
    const int y = downTicks[size_t(i - 1)];
    // Position i - 1 belongs to i half inches. In a ruler 16 pixels wide, i = 3 starts its tick at
    // 12, while i = 4 gets the label 2 and starts at 8.
    int from = left.left + leftWidth * 3 / 4;
    if (i % 2 == 0) {
      DrawLabel(dc, left.left + 2, y - kRulerLabelRise, i / 2);
      from = left.left + leftWidth / 2;
    }
    // The mark at the ruler's end can have a number but gets no line.
    if (i != down) Line(dc, from, y, left.right, y);
  }
  const RECT& top = g.topRuler;
  const int topHeight = top.bottom - top.top;
  const auto acrossTicks = RulerTickPositions(top.left, top.right - top.left, across);
  // Stops before the end, so the last mark has neither tick nor number here.
  for (int i = 1; i < across; ++i) {
    const int x = acrossTicks[size_t(i - 1)];
    int from = top.top + topHeight * 3 / 4;
    if (i % 2 == 0) {
      DrawLabel(dc, x, top.top + 2, i / 2);
      from = top.top + topHeight / 2;
    }
    Line(dc, x, from, x, top.bottom);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// The order matters: the grey and white areas wipe what was there, and the frame and the image box
// are then mixed into that fresh background.
void Paint(HWND dialog) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(dialog, &ps);
  const PreviewGeometry& g = run.geometry;
  RECT client;
  GetClientRect(dialog, &client);
  const HBRUSH grey = FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  const RECT corner{0, 0, g.topRuler.left, g.leftRuler.top};
  FillRect(dc, &corner, grey);
  FillRect(dc, &g.topRuler, grey);
  FillRect(dc, &g.leftRuler, grey);
  // The paper box leaves room beneath it in landscape, which is filled down to the dialog's edge.
  if (g.landscape) {
    const RECT below{0, g.paperBox.bottom, g.paperBox.right, client.bottom};
    FillRect(dc, &below, grey);
  }
  FillRect(dc, &g.paperBox, FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, FromGdiObject<HPEN>(GetStockObject(BLACK_PEN)));
  Line(dc, 0, g.paperBox.top, g.paperBox.right, g.paperBox.top);
  Line(dc, g.paperBox.left, 0, g.paperBox.left, g.paperBox.bottom);
  Line(dc, g.paperBox.right, 0, g.paperBox.right, g.paperBox.bottom);
  if (g.landscape) Line(dc, 0, g.paperBox.bottom, g.paperBox.right, g.paperBox.bottom);
  DrawRulers(dc);
  DrawPrintableFrame(dc);
  // Drawn as an outline during a drag, since MouseMoved will remove it as an outline. BeginPaint
  // limits drawing to the region just refilled, so the part of the box still on screen is not
  // mixed a second time.
  DrawImageBox(dc, run.imageBox, !run.dragging);
  EndPaint(dialog, &ps);
}

void InitDialog(HWND dialog) {
  // Clears everything left from an earlier opening, including a drag.
  run = PrintDialogRun{};
  run.metrics = ReadPrinterMetrics();
  PreviewInput input;
  input.metrics = run.metrics;
  input.paperBox = Mapped(dialog, kPaperBoxUnits);
  input.topRuler = Mapped(dialog, kTopRulerUnits);
  input.leftRuler = Mapped(dialog, kLeftRulerUnits);
  RECT client;
  GetClientRect(dialog, &client);
  input.clientBottom = client.bottom;
  input.imageWidth = Doc().imageInfo.width;
  input.imageHeight = Doc().imageInfo.height;
  input.imgRes = ImageResolution(Doc().xDpi, Doc().yDpi);
  input.fallbackDpi = Process().referenceDpi;
  run.geometry = ComputePreview(input);

  const PrintSettings& s = CurrentPrintSettings();
  // Set before the first WM_PAINT, which draws the box from here.
  run.imageBox = PreviewImageBox(run.geometry, s.printOffsetX, s.printOffsetY);
  // The settings hold the button ids themselves, so they can be passed straight to the radio
  // groups.
  CheckRadioButton(dialog, kModeFormAndText, kModeTextOnly, s.mode);
  CheckRadioButton(dialog, kOptionPaperMargin, kOptionVertCenter, s.option);
  CheckRadioButton(dialog, kUnitInch, kUnitPixel, s.unit);
  ShowMargins(dialog);
}

// The two margin options set both offsets, the centring options one each, so choosing both
// centrings in turn centres the picture both ways. An unknown option returns before anything
// changes.
void ChoosePosition(HWND dialog, uint16_t option) {
  PrintSettings& s = CurrentPrintSettings();
  switch (option) {
    case kOptionPaperMargin:
      s.printOffsetX = PaperMarginOffsetX(run.metrics);
      s.printOffsetY = PaperMarginOffsetY(run.metrics);
      break;
    case kOptionPrintMargin:
      s.printOffsetX = 0;
      s.printOffsetY = 0;
      break;
    case kOptionHorzCenter:
      s.printOffsetX = HorzCenterOffset(run.metrics, Doc().imageInfo.width, Doc().xDpi);
      break;
    case kOptionVertCenter:
      s.printOffsetY = VertCenterOffset(run.metrics, Doc().imageInfo.height, Doc().yDpi);
      break;
    default:
      return;
  }
  ShowMargins(dialog);
  s.option = option;
  CheckRadioButton(dialog, kOptionPaperMargin, kOptionVertCenter, option);
  MoveImageBox(dialog);
}

// Typing in a margin box moves the picture; the program's own writes do not.
void MarginTyped(HWND dialog, int id) {
  // Only a change in the box that has the focus counts as typing.
  if (run.showingMargins || GetFocus() != GetDlgItem(dialog, id)) return;
  PrintSettings& s = CurrentPrintSettings();
  (id == IDC_LEFT_MARGIN ? s.printOffsetX : s.printOffsetY) = ReadMarginBox(dialog, id);
  // ShowMargins is not called here, as it would replace the text under the user's cursor.
  MoveImageBox(dialog);
}

void Accept(HWND dialog) {
  PrintSettings& s = CurrentPrintSettings();
  // Read from the boxes again and rounded only on accepting, so the preview follows the unrounded
  // values until then.
  s.printOffsetX = RoundOffsetToEight(ReadMarginBox(dialog, IDC_LEFT_MARGIN));
  s.printOffsetY = RoundOffsetToEight(ReadMarginBox(dialog, IDC_TOP_MARGIN));
  EndDialog(dialog, 1);
}

void Command(HWND dialog, int id, uint16_t code) {
  PrintSettings& s = CurrentPrintSettings();
  switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case kUnitInch:
    case kUnitCm:
    case kUnitPixel:
      s.unit = uint16_t(id);
      CheckRadioButton(dialog, kUnitInch, kUnitPixel, id);
      // The stored offsets stay the same; only their text and the unit names change.
      ShowMargins(dialog);
      break;
    case kOptionPaperMargin:
    case kOptionPrintMargin:
    case kOptionHorzCenter:
    case kOptionVertCenter: ChoosePosition(dialog, uint16_t(id)); break;
    case IDC_LEFT_MARGIN:
    case IDC_TOP_MARGIN:
      if (code == EN_CHANGE) MarginTyped(dialog, id);
      break;
    case kModeFormAndText:
    case kModeFormOnly:
    case kModeTextOnly:
      s.mode = uint16_t(id);
      CheckRadioButton(dialog, kModeFormAndText, kModeTextOnly, id);
      // Pre-printed paper: the image's corner goes on the paper's corner.
      if (id == kModeTextOnly) ChoosePosition(dialog, kOptionPaperMargin);
      break;
    default: break;
  }
}

POINT PointOf(LPARAM lParam) {
  // The halves are signed: with the mouse captured, a point left of the dialog arrives as 0xFFFF
  // and must become -1, not 65535.
  return POINT{int16_t(LOWORD(uint32_t(lParam))), int16_t(HIWORD(uint32_t(lParam)))};
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void ButtonDown(HWND dialog, POINT point) {
  if (run.dragging || !Contains(run.imageBox, point)) return;
  run.dragging = true;
  run.dragPoint = point;
  // Keeps the moves and the release coming to the dialog when the pointer leaves it.
  SetCapture(dialog);
  const HDC dc = GetDC(dialog);
  // The filled draw removes the resting box, and the second draw puts the outline in its place.
  DrawImageBox(dc, run.imageBox, true);
  DrawImageBox(dc, run.imageBox, false);
  ReleaseDC(dialog, dc);
  // Takes the focus away from a margin box, whose text the drag is about to rewrite.
  SetFocus(GetDlgItem(dialog, IDOK));
}

void MouseMoved(HWND dialog, POINT point) {
  if (!run.dragging) return;
  // The clamped point is also kept as the next drag point, so distance outside the paper is not
  // added to the move.
  point = ClampToPaperBox(run.geometry, point);
  const HDC dc = GetDC(dialog);
  DrawImageBox(dc, run.imageBox, false);
  const int dx = point.x - run.dragPoint.x;
  const int dy = point.y - run.dragPoint.y;
  RECT& box = run.imageBox;
  // Shifted by the step since the last message: from (50, 60) to (55, 58) a left edge at 40 goes
  // to 45 and a top at 70 to 68.
  box = RECT{int16_t(box.left + dx), int16_t(box.top + dy), int16_t(box.right + dx), int16_t(box.bottom + dy)};
  run.dragPoint = point;
  DrawImageBox(dc, box, false);
  ReleaseDC(dialog, dc);
  PrintSettings& s = CurrentPrintSettings();
  // The offsets follow from the box, and the box is not computed back from them, so rounding
  // cannot build up during a drag.
  s.printOffsetX = OffsetXForBox(run.geometry, box.left);
  s.printOffsetY = OffsetYForBox(run.geometry, box.top);
  ShowMargins(dialog);
}

void ButtonUp(HWND dialog) {
  if (!run.dragging) return;
  ReleaseCapture();
  run.dragging = false;
  const HDC dc = GetDC(dialog);
  // Reverses ButtonDown: the outline is removed and the filled box comes back at its new place.
  DrawImageBox(dc, run.imageBox, false);
  DrawImageBox(dc, run.imageBox, true);
  ReleaseDC(dialog, dc);
}

}  // namespace

int PRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return 1;
    case WM_PAINT: Paint(dialog); return 1;
    case WM_COMMAND: Command(dialog, wParam, HIWORD(uint32_t(lParam))); return 1;
    case WM_LBUTTONDOWN: ButtonDown(dialog, PointOf(lParam)); return 1;
    case WM_MOUSEMOVE: MouseMoved(dialog, PointOf(lParam)); return 1;
    case WM_LBUTTONUP: ButtonUp(dialog); return 1;
    default: return 0;
  }
}

// Returns 1 after OK and 0 after Cancel, the values given to EndDialog.
int RunPrintDialog(HWND owner) {
  const HINSTANCE instance = owner != HWND{} ? GetWindowWord(owner, GWW_HINSTANCE) : 0;
  DLGPROC proc = MakeProcInstance(&PRINTDLGPROC, instance);
  const int result = DialogBox(instance, IDD_PRINT, owner, proc);
  FreeProcInstance(proc);
  // A dialog closed from the keyboard during a drag gets no button release, so the flag is cleared
  // here.
  run.dragging = false;
  return result;
}

}  // namespace tessaly
