// The File and Help commands and the ways a page becomes the document: New,
// Open, Save, Save As, the command-line (or second copy's) open and a
// scanned page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"

namespace tessaly {

// Commands 100..113 and 300..302; other numbers do nothing.
void FileCommand(uint16_t command);

// Before New and Open: with an open, changed document asks "Save changed data
// ?" (Yes saves first). False when the user cancels, or when the save he
// asked for did not happen (Save As cancelled, or the write failed), so
// nothing is lost; otherwise both change flags are cleared and true returned.
bool ConfirmDiscard();

// Before the window goes (WM_CLOSE, WM_ENDSESSION): the same question for a
// changed document, open or not. False when the window must stay.
bool ConfirmClose();

void NewFormCommand();
void OpenForm();
void SaveForm();
void SaveFormAs();

// Opens `path` without asking about the old document; a file that is not a
// page image or form is ignored silently.
void OpenCommandLine(const std::string& path);

// Makes a freshly scanned page (a block of stride x height bytes, which the
// document takes over) the document. xDpi / yDpi are already set.
void InstallScannedPage(HGLOBAL page, int16_t width, int16_t height, int16_t stride);

}  // namespace tessaly
