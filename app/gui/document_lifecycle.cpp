/*
 * Carries the shell from one document to the next. CloseDocument empties the document and the
 * view, the caller then installs a page, and FinishLoading fits, titles, places and paints it;
 * LeaveNoDocument is the other ending, when no page arrived. FinishLoading reads the page size
 * from the document, so the page must be installed first.
 */
#include "app/gui/document_lifecycle.h"

#include "app/app_globals.h"
#include "app/gui/main_window.h"
#include "app/gui/shell_commands.h"
#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "panes/gui/rulers.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/text.h"
#include "platform/menu/menu.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/current_font.h"
#include "document/editing_state.h"
#include "view/guide_lines.h"
#include "view/gui/page_overview_window.h"
#include "view/view_scale.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

DeviceFontMetrics FormViewFontMetrics() {
  DeviceFontMetrics metrics;
  const HWND view = Shell().formView;
  const HDC dc = GetDC(view);
  // Without a device context the metrics keep their defaults, and there is nothing to release.
  if (dc == HDC{}) return metrics;
  TEXTMETRIC tm;
  if (GetTextMetrics(dc, &tm)) {
    metrics.weight = tm.tmWeight;
    metrics.italic = tm.tmItalic;
    metrics.underline = tm.tmUnderlined;
    metrics.strikeOut = tm.tmStruckOut;
    metrics.charSet = tm.tmCharSet;
    metrics.pitchAndFamily = tm.tmPitchAndFamily;
  }
  ReleaseDC(view, dc);
  return metrics;
}

void ResetFontKeepingWeight() {
  // Read before ResetCurrentFont runs, because the reset works on the same currentFont.
  const int16_t weight = CurrentAttrs().currentFont.lfWeight;
  ResetCurrentFont(FormViewFontMetrics());
  CurrentAttrs().currentFont.lfWeight = weight;
}

void Repaint(HWND pane) { InvalidateRect(pane, nullptr, true); }

}  // namespace

void CloseDocument() {
  DeactivateTool();
  FormDocument& doc = Doc();
  ReleaseFields();
  ResetDocument();
  RemoveAllGuides();
  // GlobalFree returns a null handle on success, so the assignment also makes PageLoaded() report
  // no page.
  if (doc.pageImage) doc.pageImage = GlobalFree(doc.pageImage);
  View().scrollX = 0;
  View().scrollY = 0;
  Repaint(Shell().formView);
}

void FinishLoading(const std::string& titlePath) {
  ShellState& shell = Shell();
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // The old zoom item is found from zoomIndex, so its check mark must go before the index changes
  // to kZoomFitWidth below.
  CheckMenuItem(shell.menu, kCmdFullPage + View().zoomIndex, MF_BYCOMMAND | MF_UNCHECKED);
  CheckMenuItem(shell.menu, kCmdFitWidth, MF_BYCOMMAND | MF_CHECKED);
  View().zoomIndex = kZoomFitWidth;
  View() = FitWindowWidth(View(), PageSize(), client, ShownPanes());
  NotifyScaleChanged();
  SetMainTitle(titlePath);
  ActivateTool();
  if (!Doc().documentOpen) {
    EnableDocumentPopups(true);
    Doc().documentOpen = true;
  }
  PlaceFormView();
  // Paints the view at once instead of waiting for the message queue, before the overview is
  // remade.
  UpdateWindow(shell.formView);
  RemakeOverview();
  ResetFontKeepingWeight();
  InitNewFieldTemplate(Editing().workRecord);
  RepaintRulers(kRepaintAllRulers);
}

void LeaveNoDocument() {
  EnableDocumentPopups(false);
  Doc().documentOpen = false;
  // Nothing is left to save, so closing must not ask.
  Doc().modified = false;
  Doc().imageChanged = false;
  PlaceFormView();
  DeleteOverview();
}

}  // namespace tessaly
