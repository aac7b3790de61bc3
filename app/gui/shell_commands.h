// The commands the main window carries out, by number: the File and Help
// commands, the tool switch and the View commands. Commands of subsystems
// not built yet do nothing.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Routes WM_COMMAND `command` (lParam as received).
void RouteCommand(uint16_t command, LPARAM lParam);

// Tool switch (140..142) and the activation every tool change brackets.
void SwitchTool(int16_t tool);
void ActivateTool();
void DeactivateTool();

// View commands 190..201 and the ruler unit popup 42..44.
void ViewCommand(uint16_t command);
void RulerUnitCommand(uint16_t command);

// Sends the scale-changed notice (2001) to the status bar.
void NotifyScaleChanged();

}  // namespace tessaly
