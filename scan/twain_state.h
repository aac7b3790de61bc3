// The program's side of scanning: its TWAIN identity, the chosen source,
// the source manager's entry and the states the program drives it through.
// Process-global, user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"
#include "platform/base/twain.h"

namespace tessaly {

struct TwainState {
  TW_IDENTITY appIdentity{};     // given to every call as origin
  TW_IDENTITY sourceIdentity{};  // the source: from Select Source and MSG_OPENDS
  HWND twainParent{};            // the main window
  bool dsmLoaded = false;        // the manager module is loaded and MSG_OPENDSM succeeded
  bool sourceOpen = false;       // MSG_OPENDS succeeded, MSG_CLOSEDS not yet
  HINSTANCE dsmModule = 0;
  DSMENTRYPROC dsmEntry = nullptr;
  // The geometry of the image being transferred (stride = (width + 15) / 16 x 2).
  int16_t width = 0;
  int16_t height = 0;
  int16_t stride = 0;
  // The TWMessage of the last MSG_PROCESSEVENT (MSG_NULL when none came).
  TW_UINT16 lastSourceMessage = MSG_NULL;
};

TwainState& Twain();

// What the scanning code needs from the layers above it; each hook may be
// empty (then nothing happens for it).
struct ScanHooks {
  // false greys, true enables the menu items an enabled source blocks.
  std::function<void(bool enabled)> enableBlockedItems;
  // The owner of a message about a transfer; none gives twainParent.
  std::function<HWND()> activeWindow;
  // A document was opened while the scanner's dialog was up and a page has
  // arrived: asks about its changes and closes it; false keeps it.
  std::function<bool()> releaseOpenDocument;
  // Makes the scanned page (stride x height bytes, now the document's) the
  // document; without a hook the block is freed.
  std::function<void(HGLOBAL page, int16_t width, int16_t height, int16_t stride)> installPage;
};

ScanHooks& ScanShell();

// Back to the state before start-up: no identity, no source, no hooks. Does
// not call the source manager (reset it first).
void ResetTwainState();

}  // namespace tessaly
