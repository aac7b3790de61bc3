// Registers the program's resources (menus, accelerators, dialogs, artwork and
// RCDATA) in the resource registry, so LoadMenu, LoadAccelerators, DialogBox,
// LoadBitmap, LoadCursor, LoadIcon and FindResource find them, and installs
// the string table (resources/string_table.h). Call once at start-up, before
// the first Load; calling again registers the same data anew.
#pragma once

namespace tessaly {

void RegisterProgramResources();

// The parts, one per kind of resource (each also called by the whole).
void RegisterProgramMenus();
void RegisterProgramAccelerators();
void RegisterProgramDialogs();
void RegisterOutputDialogs();  // part of RegisterProgramDialogs
void RegisterCharacterDialogs();  // part of RegisterProgramDialogs
void RegisterEditDialogs();       // part of RegisterProgramDialogs
void RegisterProgramArtwork();
void RegisterProgramRcData();

}  // namespace tessaly
