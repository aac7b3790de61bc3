// The menu resources: the main menu bar "IMACTUAL", the zoom popup
// "VIEWMENU" of the status bar and the ruler unit popup "UNIT".
#include "platform/base/resource_registry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

MenuItemTemplate FileMenu() {
  return MenuPopup("&File", {
      MenuCommand("&New...\tCtrl+N", IDM_NEW),
      MenuCommand("&Open...\tCtrl+O", IDM_OPEN),
      MenuCommand("&Save\tF3", IDM_SAVE),
      MenuCommand("Save &As...\tF2", IDM_SAVE_AS),
      MenuSeparator(),
      MenuCommand("Ac&quire...", IDM_ACQUIRE),
      MenuCommand("Se&lect Source...", IDM_SELECT_SOURCE),
      MenuSeparator(),
      MenuCommand("Printer S&etup...\tF4", IDM_PRINTER_SETUP),
      MenuCommand("&Print...\tF5", IDM_PRINT),
      MenuSeparator(),
      MenuCommand("Fax Setup...", IDM_FAX_SETUP),
      MenuCommand("Fax", IDM_FAX),
      MenuSeparator(),
      MenuCommand("Pre&ference...", IDM_PREFERENCE),
      MenuSeparator(),
      MenuCommand("E&xit\tAlt+F4", IDM_EXIT),
  });
}

// The alignment and rotation items start checked: their pictures are set as
// the checked-state images, so a checked item always shows its picture.
MenuItemTemplate AlignmentMenu() {
  return MenuPopup("A&lignment", {
      MenuCommand("&Left\tCtrl+Alt+Left", IDM_ALIGN_LEFT, MF_CHECKED),
      MenuCommand("Ce&nter\tCtrl+Alt+(-)", IDM_ALIGN_CENTER, MF_CHECKED),
      MenuCommand("&Right\tCtrl+Alt+Right", IDM_ALIGN_RIGHT, MF_CHECKED),
      MenuCommand("&Top\tCtrl+Alt+Up", IDM_ALIGN_TOP, MF_CHECKED),
      MenuCommand("&Middle\tCtrl+Alt+(+)", IDM_ALIGN_MIDDLE, MF_CHECKED),
      MenuCommand("&Bottom\tCtrl+Alt+Down", IDM_ALIGN_BOTTOM, MF_CHECKED),
  });
}

MenuItemTemplate RotateMenu() {
  return MenuPopup("R&otate", {
      MenuCommand("&90 degrees", IDM_ROTATE_90, MF_CHECKED),
      MenuCommand("&180 degrees", IDM_ROTATE_180, MF_CHECKED),
      MenuCommand("9&0 degrees", IDM_ROTATE_270, MF_CHECKED),
  });
}

// The main window greys and enables the Alignment popup by its position (7)
// and the separator after it (8).
MenuItemTemplate EditMenu() {
  return MenuPopup("&Edit", {
      MenuCommand("&Undo/Redo\tCtrl+Z", IDM_UNDO),
      MenuSeparator(),
      MenuCommand("Cu&t\tCtrl+X", IDM_CUT),
      MenuCommand("&Copy\tCtrl+C", IDM_COPY),
      MenuCommand("&Paste\tCtrl+V", IDM_PASTE),
      MenuCommand("Clea&r\tCtrl+D", IDM_CLEAR),
      MenuSeparator(),
      AlignmentMenu(),
      MenuSeparator(),
      MenuCommand("Select &All\tCtrl+A", IDM_SELECT_ALL),
      MenuSeparator(),
      RotateMenu(),
  });
}

// Every run starts at fit window width.
MenuItemTemplate ViewMenu() {
  return MenuPopup("&View", {
      MenuCommand("Full &Page Size", IDM_FULL_PAGE),
      MenuCommand("&Fit Window width \tCtrl+Home", IDM_FIT_WIDTH, MF_CHECKED),
      MenuCommand("&25% Scale", IDM_SCALE_25),
      MenuCommand("&33% Scale", IDM_SCALE_33),
      MenuCommand("&50% Scale", IDM_SCALE_50),
      MenuCommand("&66% Scale", IDM_SCALE_66),
      MenuCommand("&75% Scale", IDM_SCALE_75),
      MenuCommand("&Actual Size", IDM_ACTUAL_SIZE),
      MenuSeparator(),
      MenuCommand("Zoom &In\tCtrl+(+)", IDM_ZOOM_IN),
      MenuCommand("Zoom &Out\tCtrl+(-)", IDM_ZOOM_OUT),
      MenuSeparator(),
      MenuCommand("&Toolbar\tF6", IDM_TOOLBAR),
      MenuCommand("&Ruler\tF7", IDM_RULER),
  });
}

// The input data tool is active at start-up.
MenuItemTemplate ToolsMenu() {
  return MenuPopup("&Tools", {
      MenuCommand("Input &Data Tool", IDM_TOOL_INPUT_DATA, MF_CHECKED),
      MenuCommand("Select &Field Tool", IDM_TOOL_SELECT_FIELD),
      MenuCommand("Select &Image Tool", IDM_TOOL_SELECT_IMAGE),
  });
}

MenuItemTemplate CharacterMenu() {
  return MenuPopup("&Character", {
      MenuCommand("&Font Specs...\tCtrl+F", IDM_FONT_SPECS),
      MenuSeparator(),
      MenuCommand("Re&gular\tCtrl+G", IDM_REGULAR),
      MenuCommand("&Bold\tCtrl+B", IDM_BOLD),
      MenuCommand("&Italic\tCtrl+I", IDM_ITALIC),
      MenuCommand("&Underline\tCtrl+U", IDM_UNDERLINE),
      MenuSeparator(),
      MenuCommand("&Character Spacing...", IDM_CHAR_SPACING),
      MenuCommand("&Reduce font\tCtrl+R", IDM_REDUCE_FONT),
      MenuCommand("&Enlarge font\tCtrl+E", IDM_ENLARGE_FONT),
      MenuCommand("&Line Spacing...", IDM_LINE_SPACING),
  });
}

// The sort mode items are checked at start-up from the settings.
MenuItemTemplate FieldMenu() {
  return MenuPopup("F&ield", {
      MenuCommand("&First Field\tCtrl+S", IDM_FIRST_FIELD),
      MenuCommand("&Next Field\tTab", IDM_NEXT_FIELD),
      MenuCommand("&Prev Field\tShift+Tab", IDM_PREV_FIELD),
      MenuCommand("&Last Field", IDM_LAST_FIELD),
      MenuSeparator(),
      MenuCommand("S&elect Field\tF8", IDM_SELECT_FIELD),
      MenuSeparator(),
      MenuCommand("Field Sorting(&Top-down)\tF9", IDM_SORT_TOP_DOWN),
      MenuCommand("Field Sorting(&Right-to-left)\tCtrl+F9", IDM_SORT_RIGHT_TO_LEFT),
  });
}

MenuItemTemplate HelpMenu() {
  return MenuPopup("&Help", {
      MenuCommand("&Contents\tF1", IDM_HELP_CONTENTS),
      MenuCommand("&How to Use Help", IDM_HELP_HOW_TO),
      MenuSeparator(),
      MenuCommand("&About Tessaly...", IDM_ABOUT),
  });
}

// The bar positions 0 to 6 are fixed: the main window greys popups 1 to 5 by
// position and maps positions to the help strings 1010 to 1016.
MenuTemplate MainMenu() {
  return MenuTemplate{{FileMenu(), EditMenu(), ViewMenu(), ToolsMenu(), CharacterMenu(),
                       FieldMenu(), HelpMenu()}};
}

// The status bar's zoom popup, in the order the zoom box offers them.
MenuTemplate ZoomMenu() {
  return MenuTemplate{{MenuPopup("Zoom", {
      MenuCommand("&Fit Window width", IDM_FIT_WIDTH),
      MenuCommand("25%  View", IDM_SCALE_25),
      MenuCommand("33%  View", IDM_SCALE_33),
      MenuCommand("50%  View", IDM_SCALE_50),
      MenuCommand("66%  View", IDM_SCALE_66),
      MenuCommand("75%  View", IDM_SCALE_75),
      MenuCommand("&Actual Size", IDM_ACTUAL_SIZE),
      MenuCommand("&Full page Size", IDM_FULL_PAGE),
  })}};
}

MenuTemplate RulerUnitMenu() {
  return MenuTemplate{{MenuPopup("Unit", {
      MenuCommand("Cm", IDM_UNIT_CM),
      MenuCommand("Inch", IDM_UNIT_INCH),
      MenuCommand("Hide", IDM_UNIT_HIDE),
  })}};
}

}  // namespace

void RegisterProgramMenus() {
  RegisterMenuResource(kMainMenuName, MainMenu());
  RegisterMenuResource(kZoomMenuName, ZoomMenu());
  RegisterMenuResource(kRulerUnitMenuName, RulerUnitMenu());
}

}  // namespace tessaly
