// TrackPopupMenu: a popup at a screen point, tracked in a nested modal loop.
#include <QMenu>
#include <QPoint>

#include "platform/menu/menu.h"
#include "platform/menu/menu_model.h"
#include "platform/menu/menu_view_qt.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window.h"

namespace tessaly {

namespace {

QPoint AlignedCorner(QMenu* widget, UINT flags, int x, int y) {
  int width = widget->sizeHint().width();
  if (flags & TPM_RIGHTALIGN) return QPoint(x - width, y);
  if (flags & TPM_CENTERALIGN) return QPoint(x - width / 2, y);
  return QPoint(x, y);
}

}  // namespace

bool TrackPopupMenu(HMENU popup, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (menu::MenuOf(popup) == nullptr || !IsWindow(owner) || menu::MenuSessionActive()) {
    return false;
  }
  QMenu* widget = menu::PopupWidget(popup);
  menu::BeginTrackedSession(owner, popup);
  widget->popup(AlignedCorner(widget, flags, x, y));
  if (!widget->isVisible()) {
    widget->hide();  // ends the session through the hide path
    return false;
  }
  // The owner stays enabled, as on Windows: the popup grabs the input itself.
  RunModalLoop(HWND{}, [] { return !menu::MenuSessionActive(); });
  return true;
}

}  // namespace tessaly
