// Joins the selection, the undo slots and the selection frames to the seams
// the field editing and the view's painting call through (EditHooks(),
// PaintHooks()). Start-up calls it once the windows exist.
#pragma once

namespace tessaly {

void InstallEditHooks();

}  // namespace tessaly
