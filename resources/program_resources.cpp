/*
 * Start-up entry point that runs the registration routines of the other parts in turn, splitting
 * artwork by picture group.
 */
#include "resources/program_resources.h"

#include "resources/artwork_parts.h"
#include "resources/string_table.h"

namespace tessaly {

void RegisterProgramArtwork() {
  RegisterCursorArtwork();
  RegisterMenuArtwork();
  RegisterPaneArtwork();
  RegisterKeypadArtwork();
  RegisterPictureArtwork();
}

void RegisterProgramResources() {
  RegisterProgramStrings();
  RegisterProgramMenus();
  RegisterProgramAccelerators();
  // Also registers the output, character and edit dialogs, so they need no calls here.
  RegisterProgramDialogs();
  RegisterProgramArtwork();
  RegisterProgramRcData();
}

}  // namespace tessaly
