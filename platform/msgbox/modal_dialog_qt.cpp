#include "platform/msgbox/modal_dialog_qt.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window_qt.h"

namespace tessaly {
namespace {

// The owner's widget may be disabled by the modal loop, which would disable a
// Qt child with it; so the dialog stays parentless and is only tied to the
// owner's window for the desktop (stacking, placement).
void PlaceOver(QWidget* ownerWindow, QDialog* dialog) {
  dialog->adjustSize();
  QRect area = ownerWindow ? ownerWindow->frameGeometry()
                           : QGuiApplication::primaryScreen()->availableGeometry();
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(area.center());
  dialog->move(frame.topLeft());
  if (!ownerWindow) return;
  dialog->winId();  // makes the QWindow so it can be tied to the owner's
  if (dialog->windowHandle() && ownerWindow->windowHandle())
    dialog->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

}  // namespace

int RunModalQtDialog(HWND owner, QDialog* dialog) {
  QWidget* ownerWidget = WidgetOf(owner);
  PlaceOver(ownerWidget ? ownerWidget->window() : nullptr, dialog);
  bool finished = false;
  QMetaObject::Connection connection = QObject::connect(dialog, &QDialog::finished, [&finished] {
    finished = true;
    // The dialog ends inside Qt event processing; a thread message wakes the
    // loop so it sees that at once.
    PostMessage(HWND{}, WM_NULL, 0, 0);
  });
  dialog->setWindowModality(Qt::NonModal);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  int loop = RunModalLoop(owner, [&finished] { return finished; });
  QObject::disconnect(connection);
  if (loop != 0 && !finished) {
    dialog->reject();
    return QDialog::Rejected;
  }
  if (ownerWidget) ownerWidget->window()->activateWindow();
  return dialog->result();
}

}  // namespace tessaly
