/*
 * Fills shared hook tables with plain functions and captureless lambdas, so running it again just
 * writes the same values. The edit panel treats an unset selection hook as nothing selected.
 */
#include "tools/gui/edit_hooks.h"

#include "tools/field_selection.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/selection_frames.h"
#include "tools/image_selection.h"
#include "view/gui/view_painting.h"

namespace tessaly {

void InstallEditHooks() {
  EditingHooks& hooks = EditHooks();
  // The hook passes an int16_t, narrowed here to uint8_t, so a kind must lie within 0 to 255.
  hooks.takeFieldSnapshot = [](int16_t kind) { TakeSnapshot(uint8_t(kind)); };
  hooks.discardFieldSnapshot = DiscardFieldSnapshot;
  hooks.clearFieldSelection = DeselectAll;
  hooks.fieldSelectionHoldsSomething = [] { return SelectionCount() > 0; };
  hooks.imageSelectionHoldsSomething = [] { return ImageSelectionHoldsSomething(); };
  PaintHooks().drawSelectedFieldFrames = DrawSelectionFrames;
}

}  // namespace tessaly
