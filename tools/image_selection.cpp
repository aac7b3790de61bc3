/*
 * Holds the selection in one static instance, built on first use; a reset overwrites the handles
 * without deleting the bitmaps.
 */
#include "tools/image_selection.h"

#include "platform/base/state_reset.h"

namespace tessaly {

ImageSelection& ImageSel() {
  static ImageSelection instance;
  return instance;
}

void ResetImageSelection() { ImageSel() = ImageSelection{}; }

namespace {

const StateReset kReset{"image selection", ResetStage::Subsystems, ResetImageSelection};

}  // namespace

}  // namespace tessaly
