/*
 * Keeps the procedure instance alive for exactly as long as DialogBox runs, since the dialog calls
 * through it until it ends.
 */
#include "app/gui/modal_dialog.h"

namespace tessaly {

int RunModalDialog(HWND owner, HINSTANCE instance, const ResourceKey& templ, DLGPROC procedure) {
  const DLGPROC instanceProc = MakeProcInstance(procedure, instance);
  const int result = DialogBox(instance, templ, owner, instanceProc);
  FreeProcInstance(instanceProc);
  return result;
}

}  // namespace tessaly
