// Joins the page turns of the Edit menu (tools/gui/page_turn_command.h) to
// the shell's tool switch, scale and layout. Start-up calls it once.
#pragma once

namespace tessaly {

void ConnectPageTurns();

}  // namespace tessaly
