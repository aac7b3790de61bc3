// The settings start-up reads from WIN.INI section "Tessaly".
#pragma once

#include "document/process_globals.h"

#include <cstdint>

namespace tessaly {

struct StartupSettings {
  bool toolbox = true;   // "ToolBox" not 0 (default 1)
  bool rulers = true;    // "Ruler" not 0 (default 1)
  bool showLogo = true;  // "ShowLogo" not 0 (default 1)
};

// Reads the settings and stores the process-wide ones in Process()
// and App():
// fieldSortMode 1 (right-to-left) when "Layout" (default 0) is not 0, else 2;
// rulerUnit 42 (Cm) when "Unit" (default 0) is not 0, else 43 (Inch);
// checkChars from "CheckChar" (default empty, at most 31 bytes).
StartupSettings ReadStartupSettings();

}  // namespace tessaly
