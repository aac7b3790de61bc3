// What the application shell keeps between messages: the handles start-up
// made, the panes of the main window, the menu-bar popups and the File
// commands' dialog path. One instance (user-interface thread only); tests
// start from ResetShellState after the window system's reset.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr int kMenuBarPopups = 7;  // File, Edit, View, Tools, Character, Field, Help

struct ShellState {
  HINSTANCE instance = 0;
  HDC referenceDevice{};         // information context of the default printer
  HMENU menu{};                  // "IMACTUAL", the main window's bar
  HACCEL accelerators{};
  HICON icon{};
  HCURSOR waitCursor{};
  HCURSOR arrowCursor{};
  HCURSOR toolCursors[3]{};      // the form view's cursor per tool
  HCURSOR dragCursors[3]{};      // cursors 10, 11, 12
  HBITMAP menuBitmaps[9]{};      // alignment 125-130, rotation 142-144
  HMENU menuPopups[kMenuBarPopups]{};
  int16_t captionHeight = 0;

  bool toolboxShown = false;
  bool rulersShown = false;
  HWND formView{};
  HWND editPanel{};
  HWND statusBar{};
  HWND pageOverview{};
  HWND toolbox{};                // the rulers' windows are Rulers() (panes/gui/rulers.h)

  std::string dialogPath;        // last path chosen in Open / Save As
  bool fromImageFile = false;    // the document came from a TIFF, PCX or BMP file
  std::string imageFolder;       // that image file's folder, where Save As starts
};

ShellState& Shell();
void ResetShellState();

}  // namespace tessaly
