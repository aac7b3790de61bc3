/*
 * Returns the window layer to its starting state and saves pictures of windows. The reset destroys
 * windows while their records and classes still exist, then clears tables, queues and counters.
 * Deferred widget deletions run last, and outside Qt handlers only.
 */
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include "platform/window/window_state.h"
#include "platform/base/state_reset.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

void FlushDeletedWidgets() {
  if (QCoreApplication::instance() != nullptr && Win().qtHandlerDepth == 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void ResetWindowSystem() {
  WindowSystem& w = Win();
  // Top-level windows first; each takes its children and owned windows along.
  for (;;) {
    // The scan starts over after each DestroyWindow, because window procedures run meanwhile and
    // creationOrder may change under an iterator. A child whose parent has no record counts as a
    // top.
    HWND top{};
    for (HWND h : w.creationOrder) {
      WindowRecord* rec = Rec(h);
      if (rec != nullptr && (!rec->isChild() || Rec(rec->parent) == nullptr)) {
        top = h;
        break;
      }
    }
    if (IsNull(top)) break;
    DestroyWindow(top);
  }
  w.windows.clear();
  w.creationOrder.clear();
  w.nextHandle = 1;
  ForgetOrdinaryClasses();
  ResetQueue();
  ResetTimers();
  ResetInputState();
  ResetCursors();
  w.delivering = nullptr;
  w.modalDepth = 0;
  // Must be zero before FlushDeletedWidgets below, which otherwise does nothing.
  w.qtHandlerDepth = 0;
  w.cascadeStep = 0;
  w.menuHook = nullptr;
  w.closeQuery = nullptr;
  FlushDeletedWidgets();
}

bool SaveWindowImage(HWND hwnd, const std::string& pngPath) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) return false;
  QImage image = widget->grab().toImage();
  return !image.isNull() && image.save(QString::fromStdString(pngPath), "PNG");
}

namespace {

const StateReset kReset{"window system", ResetStage::Windows, ResetWindowSystem};

}  // namespace

}  // namespace tessaly
