// Numbers and names of the program's resources other than strings and
// commands (resources/command_ids.h): dialogs, bitmaps, cursors, the icon and
// the RCDATA blocks.
#pragma once

#include <cstdint>

namespace tessaly {

// Menus and the accelerator table.
inline constexpr const char* kMainMenuName = "IMACTUAL";
inline constexpr const char* kAcceleratorName = "IMACTUAL";
inline constexpr const char* kZoomMenuName = "VIEWMENU";
inline constexpr const char* kRulerUnitMenuName = "UNIT";

// Icon and RCDATA.
inline constexpr const char* kMainIconName = "IMICON";
inline constexpr const char* kUiFontName = "SHOWFONT";  // a 50-byte LOGFONT
inline constexpr const char* kFlipTableName = "FLIPDATA";  // 256-byte bit reversal + 256 zero bytes

// Dialogs.
constexpr uint16_t IDD_SPACING = 500;  // character or line spacing
constexpr uint16_t IDD_NEW_FORM = 505;
constexpr uint16_t IDD_ABOUT = 519;
constexpr uint16_t IDD_PREFERENCE = 520;
constexpr uint16_t IDD_LOGO = 521;
constexpr uint16_t IDD_PRINTING = 510;   // modeless, while a job runs
constexpr uint16_t IDD_PRINT = 511;
constexpr uint16_t IDD_FAX_SETUP = 523;
constexpr uint16_t IDD_GALLEY = 522;      // the pieces of a pasted text

// Controls of the spacing dialog.
constexpr uint16_t IDC_SPACING_VALUE = 401;
constexpr uint16_t IDC_SPACING_LABEL = 403;

// Controls of the printing dialogs.
constexpr uint16_t IDC_PRINT_PERCENT = 401;     // 510: the percentage done
constexpr uint16_t IDC_LEFT_MARGIN = 658;       // 511
constexpr uint16_t IDC_TOP_MARGIN = 659;
constexpr uint16_t IDC_LEFT_MARGIN_UNIT = 401;
constexpr uint16_t IDC_TOP_MARGIN_UNIT = 403;
constexpr uint16_t IDC_FAX_SETUP = 300;         // 523: "&Setup..."
constexpr uint16_t IDC_FAX_MORE = 301;
constexpr uint16_t IDC_FAX_DEFAULT = 302;       // the default fax's text
constexpr uint16_t IDC_FAX_LIST = 303;          // fax devices
constexpr uint16_t IDC_FAX_SET_DEFAULT = 304;
constexpr uint16_t IDC_FAX_OTHERS = 305;        // every other device
constexpr uint16_t IDC_FAX_LABEL = 306;         // the group box and list titles
constexpr uint16_t IDC_GALLEY_LIST = 407;       // 522: the pieces

// Cursors.
constexpr uint16_t IDC_INPUT_DATA_TOOL = 1;
constexpr uint16_t IDC_SELECT_FIELD_TOOL = 2;
constexpr uint16_t IDC_SELECT_IMAGE_TOOL = 3;
constexpr uint16_t IDC_DRAG = 10;              // moving fields or an image selection
constexpr uint16_t IDC_VERTICAL_GUIDE = 11;    // dragging a vertical guide sideways
constexpr uint16_t IDC_HORIZONTAL_GUIDE = 12;  // dragging a horizontal guide up or down
constexpr uint16_t IDC_GALLEY_DROP = 13;       // form view, a piece chosen: click drops it
constexpr uint16_t IDC_GALLEY_NO_PIECE = 14;   // form view, no piece chosen
constexpr uint16_t IDC_GALLEY_OVERVIEW = 15;   // page overview: click centres the view

// Bitmaps.
constexpr uint16_t IDB_ABOUT_PICTURE = 100;   // 97 x 82, 24 bits
constexpr uint16_t IDB_LOGO = 101;            // 320 x 240, 16 colours
constexpr uint16_t IDB_DROP_BUTTON = 120;
constexpr uint16_t IDB_BOLD = 122;
constexpr uint16_t IDB_ITALIC = 123;
constexpr uint16_t IDB_UNDERLINE = 124;
constexpr uint16_t IDB_ALIGN_FIRST = 125;     // 125-130: left, centre, right, top, middle, bottom
constexpr uint16_t IDB_CHAR_SPACING = 137;
constexpr uint16_t IDB_SPIN = 138;            // up/down button
constexpr uint16_t IDB_LINE_SPACING = 141;
constexpr uint16_t IDB_ROTATE_FIRST = 142;    // 142-144: 90, 180, 270 degrees
constexpr uint16_t IDB_MAGNIFIER = 151;
constexpr uint16_t IDB_KEYPAD_FIRST = 160;    // 160-178: the edit panel keys by index
constexpr int kKeypadKeyCount = 19;
constexpr uint16_t IDB_TOOL_FIRST = 180;      // 180-182: tool buttons, not active
constexpr uint16_t IDB_TOOL_ACTIVE_FIRST = 190;  // 190-192: tool buttons, active

}  // namespace tessaly
