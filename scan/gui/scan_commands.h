// The scanning commands of the File menu: Select Source (109) and Acquire
// (108), and how they reach the shell above them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"

namespace tessaly {

// What the commands need from the shell (the file commands).
struct AcquireShellHooks {
  std::function<bool()> confirmDiscard;  // "Save changed data ?"; false: stop
  std::function<void()> closeDocument;   // releases fields and page, greys the form menus
  std::function<void(HGLOBAL page, int16_t width, int16_t height, int16_t stride)> installScannedPage;
  std::function<void()> repaintRulers;
};

// At start-up, with the main window made: the shell's hooks, and the
// scanning code's own (menu greying, the owner of its messages, a page
// arriving while a document is open).
void ConnectScanning(AcquireShellHooks hooks);

// Commands 108 and 109; 110 (calibrate) does nothing.
void ScanCommand(uint16_t command);

// Select Source: opens the source manager, fills a temporary identity with
// the default source (MSG_GETDEFAULT), runs the selection dialog
// (MSG_USERSELECT) and keeps the choice as sourceIdentity; closes the
// manager again.
void SelectSourceCommand();

// Acquire: asks about unsaved changes, closes the document, starts the
// scanner (StartAcquire) and repaints the rulers.
void AcquireCommand();

// Opens the manager and the default source, asks for memory transfers and
// enables the source with its dialog; "Error Enabling DS.  " (caption
// "TWAIN Error") and everything closed again when the source refuses.
void StartAcquire();

// At exit: a source still open is shut down.
void StopScanning();

}  // namespace tessaly
