#include "platform/scan_dialogs/scanner_interface.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "platform/scan/source_ui.h"
#include "platform/scan_dialogs/scanner_dialog_qt.h"
#include "platform/scan_dialogs/select_source_dialog_qt.h"
#include "platform/window/message_queue.h"

namespace tessaly {

void InstallScannerInterface() {
  RegisterSourceManagerModule();
  SetSourceSelectionUi(RunSelectSourceDialog);
  SetScannerDialogFactory(MakeScannerDialog);
  // A reader thread's signal becomes a thread message on the user-interface
  // thread, which the message loop offers to the source.
  SetSourceEventWaker([] {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application, [] { PostMessage(HWND{}, kSourceEventMessage, 0, 0); }, Qt::QueuedConnection);
  });
}

}  // namespace tessaly
