// The command numbers of the program: the ids of the menu items of
// "IMACTUAL", "VIEWMENU" and "UNIT", which accelerators, toolbox buttons and
// the keypad send as WM_COMMAND too. The main window routes them by range.
#pragma once

#include <cstdint>

namespace tessaly {

// Ruler unit popup ("UNIT").
constexpr uint16_t IDM_UNIT_CM = 42;
constexpr uint16_t IDM_UNIT_INCH = 43;
constexpr uint16_t IDM_UNIT_HIDE = 44;

// File.
constexpr uint16_t IDM_NEW = 100;
constexpr uint16_t IDM_OPEN = 101;
constexpr uint16_t IDM_SAVE = 102;
constexpr uint16_t IDM_SAVE_AS = 103;
constexpr uint16_t IDM_PRINTER_SETUP = 105;
constexpr uint16_t IDM_PRINT = 106;
constexpr uint16_t IDM_EXIT = 107;
constexpr uint16_t IDM_ACQUIRE = 108;
constexpr uint16_t IDM_SELECT_SOURCE = 109;
constexpr uint16_t IDM_CALIBRATE = 110;  // no menu item; a help text only
constexpr uint16_t IDM_PREFERENCE = 111;
constexpr uint16_t IDM_FAX = 112;
constexpr uint16_t IDM_FAX_SETUP = 113;

// Edit.
constexpr uint16_t IDM_UNDO = 120;
constexpr uint16_t IDM_CUT = 121;
constexpr uint16_t IDM_COPY = 122;
constexpr uint16_t IDM_PASTE = 123;
constexpr uint16_t IDM_CLEAR = 124;
constexpr uint16_t IDM_ALIGN_LEFT = 125;
constexpr uint16_t IDM_ALIGN_CENTER = 126;
constexpr uint16_t IDM_ALIGN_RIGHT = 127;
constexpr uint16_t IDM_ALIGN_TOP = 128;
constexpr uint16_t IDM_ALIGN_MIDDLE = 129;
constexpr uint16_t IDM_ALIGN_BOTTOM = 130;
constexpr uint16_t IDM_SELECT_ALL = 131;
constexpr uint16_t IDM_ROTATE_90 = 132;   // a quarter turn counter-clockwise
constexpr uint16_t IDM_ROTATE_180 = 133;
constexpr uint16_t IDM_ROTATE_270 = 134;  // a quarter turn clockwise

// Tools.
constexpr uint16_t IDM_TOOL_INPUT_DATA = 140;
constexpr uint16_t IDM_TOOL_SELECT_FIELD = 141;
constexpr uint16_t IDM_TOOL_SELECT_IMAGE = 142;

// Character.
constexpr uint16_t IDM_FONT_SPECS = 160;
constexpr uint16_t IDM_REGULAR = 162;
constexpr uint16_t IDM_BOLD = 163;
constexpr uint16_t IDM_ITALIC = 164;
constexpr uint16_t IDM_UNDERLINE = 165;
constexpr uint16_t IDM_CHAR_SPACING = 166;
constexpr uint16_t IDM_REDUCE_FONT = 167;
constexpr uint16_t IDM_ENLARGE_FONT = 168;
constexpr uint16_t IDM_LINE_SPACING = 169;

// Field.
constexpr uint16_t IDM_FIRST_FIELD = 180;
constexpr uint16_t IDM_NEXT_FIELD = 181;
constexpr uint16_t IDM_PREV_FIELD = 182;
constexpr uint16_t IDM_LAST_FIELD = 183;
constexpr uint16_t IDM_SELECT_FIELD = 184;
constexpr uint16_t IDM_SORT_TOP_DOWN = 185;
constexpr uint16_t IDM_SORT_RIGHT_TO_LEFT = 186;

// View: the scale choices in zoom order, then the panes and zoom steps.
constexpr uint16_t IDM_FULL_PAGE = 190;
constexpr uint16_t IDM_FIT_WIDTH = 191;
constexpr uint16_t IDM_SCALE_25 = 192;
constexpr uint16_t IDM_SCALE_33 = 193;
constexpr uint16_t IDM_SCALE_50 = 194;
constexpr uint16_t IDM_SCALE_66 = 195;
constexpr uint16_t IDM_SCALE_75 = 196;
constexpr uint16_t IDM_ACTUAL_SIZE = 197;
constexpr uint16_t IDM_TOOLBAR = 198;
constexpr uint16_t IDM_RULER = 199;
constexpr uint16_t IDM_ZOOM_IN = 200;
constexpr uint16_t IDM_ZOOM_OUT = 201;

// Help.
constexpr uint16_t IDM_HELP_CONTENTS = 300;
constexpr uint16_t IDM_HELP_HOW_TO = 301;
constexpr uint16_t IDM_ABOUT = 302;

}  // namespace tessaly
