// The one reset of every process-wide state.
//
// Each state object registers its reset where it is defined, with a
// namespace-scope StateReset in its own .cpp, so every state a program links
// is reset and nothing needs a list kept by hand. ResetRegisteredStates runs
// them stage by stage: windows first (destroying a window may still use
// everything below it), then what windows used, then the clipboard (it holds
// GDI bitmaps and memory blocks), GDI, the services, the settings the
// subsystems' resets read (the reference resolution), the subsystems, and the
// memory blocks last (every reset above may free blocks); test drivers put
// their hooks back at the end. Within a stage the order is not fixed, so no
// reset depends on another of its stage. A reset frees what its state holds
// and allocates no memory block (the memory stage would free it under it):
// the form document is left without its field table, as in a fresh process,
// until start-up's ResetDocument.
//
// For tests and benchmarks that run the program more than once in one
// process; the program itself never resets. After the reset the control
// classes are registered again by start-up (RegisterControlClasses), as a
// fresh process does.
#pragma once

#include <string>
#include <vector>

namespace tessaly {

enum class ResetStage {
  Windows,      // the window system: windows, queue, timers, input, cursors, classes
  WindowParts,  // menus, dialogs, message boxes, common dialogs, help, icons, panes
  Clipboard,    // before GDI and memory: its bitmaps and blocks are freed here
  Gdi,          // GDI objects and contexts, device drivers
  Services,     // resources, sinks, pointer tokens, WIN.INI, test seams
  Settings,     // process metrics and settings, read by the next stage's resets
  Subsystems,   // the document, editing, fonts, view, tools
  Memory,       // the movable memory blocks
  Drivers,      // test drivers reinstall the hooks the product resets dropped
};

using ResetFunction = void (*)();

// Registers `reset` under `name` (for listings and failure messages) when
// constructed; `name` must outlive the registration (a string literal).
struct StateReset {
  StateReset(const char* name, ResetStage stage, ResetFunction reset);
};

void ResetRegisteredStates();

// The names of the registered resets in the order they run.
std::vector<std::string> RegisteredStateResets();

}  // namespace tessaly
