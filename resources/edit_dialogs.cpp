// The dialog templates of the Edit commands: the Galley (522), a narrow,
// sizeable window holding the list of pasted pieces. Positions and sizes are
// dialog units; the Galley places and sizes itself over the form view.
#include "platform/base/dialog_builders.h"
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr uint32_t kGalleyStyle = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

DialogTemplate GalleyDialog() {
  DialogTemplate d;
  d.style = kGalleyStyle;
  d.x = 0;
  d.y = 0;
  d.cx = 60;
  d.cy = 160;
  d.caption = "Galley";
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  d.items = {DialogListBox(IDC_GALLEY_LIST, 1, 1, 58, 158, WS_VSCROLL | WS_TABSTOP)};
  return d;
}

}  // namespace

void RegisterEditDialogs() { RegisterDialogResource(IDD_GALLEY, GalleyDialog()); }

}  // namespace tessaly
