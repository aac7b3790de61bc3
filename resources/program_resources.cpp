#include "resources/program_resources.h"

#include "resources/artwork_parts.h"

namespace tessaly {

void RegisterProgramArtwork() {
  RegisterCursorArtwork();
  RegisterMenuArtwork();
  RegisterPaneArtwork();
  RegisterKeypadArtwork();
  RegisterPictureArtwork();
}

void RegisterProgramResources() {
  RegisterProgramMenus();
  RegisterProgramAccelerators();
  RegisterProgramDialogs();
  RegisterProgramArtwork();
  RegisterProgramRcData();
}

}  // namespace tessaly
