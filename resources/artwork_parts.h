// The artwork registration routines, one per group of pictures, called by
// RegisterProgramArtwork.
#pragma once

namespace tessaly {

void RegisterCursorArtwork();      // cursors 1-3 and 10-15
void RegisterMenuArtwork();        // alignment and rotation pictures 125-130, 142-144
void RegisterPaneArtwork();        // toolbox buttons and the status bar magnifier
void RegisterKeypadArtwork();      // edit panel keys 160-178
void RegisterPictureArtwork();     // the icon, the About picture and the logo

}  // namespace tessaly
