/*
 * Holds the program's messages in a constant array and finds them by number. StringText does a
 * binary search over the array, which works only while the ids stay ascending, so a new entry must
 * go in at its sorted place. LoadString builds on that lookup and copies the text into a caller's
 * buffer, cutting it to fit. Nothing is changed at run time, and the pointers handed out refer to
 * static data that callers must not free.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>
#include <cstring>

namespace tessaly {
namespace {

// Ascending by id; the texts are the program's own words and must not change.
constexpr StringEntry kStrings[] = {
    {1, "Tessaly"},
    {2, "Not enough memory!"},
    {5, "Field index error!"},
    {6, "Can not open $ File!"},
    {10, "Read data error!"},
    {13, "File $ not found!"},
    {14, "Invalid file format!"},
    {15, "Not enough disk space or disk error!"},
    {16, "Create IC error! Check window resource!"},
    {17, "Untitled"},
    {19, "Can not create printer DC!"},
    {21, "Printer driver not installed!"},
    {24, "Create window fail!"},
    {25, "Save changed data ?"},
    {32, "Image too large, cannot paste it!"},
    {33, "Image too large, cannot paste it!"},
    {40, "Only support Lineart image! Open Fail!"},
    {41, "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"},
    {42, "Cm"},
    {43, "Inch"},
    {45, "Pixel"},
    {50, "Open form..."},
    {51, "Save form..."},
    {52, "Printing..."},
    {54, "Form (*.TSM)|*.TSM|"},
    {55, "Form file|*.TSM|TIFF file Format|*.TIF|PC Paintbrush PCX|*.PCX|MS Windows bitmap|*.BMP|"},
    {56, "Rotating..."},
    {57, "Char Space:"},
    {58, "Line Space:"},
    {59, "Set character space"},
    {60, "Set line space"},
    {62, "Arial"},
    {63, "Invalid paper size!"},
    {70, "No Default Fax"},
    {71, " on "},
    {100, "Create a new form"},
    {110, "Calibrate scanner and printer"},
    {141, "Set tool as select field tool"},
    {700, "Error Closing DSM.  "},
    {701, "Error Closing DS.  "},
    {702, "Error Accessing DS.  "},
    {703, "Error Setting up memory transfer.  "},
    {704, "Error Disabling DS.  "},
    {705, "Error Enabling DS.  "},
    {706, "Error Getting first Data Source.  "},
    {707, "Error Getting Next Data Source.  "},
    {708, "Error Getting Cap Pixel Type.  "},
    {709, "Error Setting Cap Pixel Type.  "},
    {1000, "Tessaly"},
    {1001, "Move, resize, minimize, maximize or close window"},
    {1010, "File Menu"},
    {1011, "Edit Menu"},
    {1012, "View  Menu"},
    {1013, "Tool Menu"},
    {1014, "Font Menu"},
    {1015, "Field Menu"},
    {1016, "Help Menu"},
    {1050, "Input Data Tool"},
    {1051, "Select Field Tool"},
    {1052, "Select Image Tool"},
    {1053, "Select font face name"},
    {1054, "Select font size"},
    {1055, "Apply bold style"},
    {1056, "Apply italic style"},
    {1057, "Apply underline style"},
    {1058, "Set character space"},
    {1059, "Set character space"},
    {1060, "Set line space"},
    {1061, "Set line space"},
    {1064, "Click at a desired position to create a new field"},
    {1065, "Click and drag to select field(s) for editing"},
    {1066, "Click and drag to enclose a portion of the image for editing"},
    {1067, "Click and drag rectangle to view hidden areas of image"},
    {1068, "On line help"},
    {1069, "Press and hold this key to select new image display size option"},
    {1100, "Press the shift key and an arrow key to move a field/cursor quickly"},
    {1101, "Press the Ctrl key and an arrow key to move a field"},
    {1102, "Move a field or the cursor to the left"},
    {1103, "Move a field or the cursor up"},
    {1104, "Move a field or the cursor down"},
    {1105, "Move a field or the cursor to the right"},
    {1106, "Press the enter key to create the next field"},
    {1107, "Scroll page up"},
    {1108, "Scroll page down"},
    {1109, "Select an existing field at the current cursor position"},
    {1110, "Undo/redo the last operation"},
    {1111, "Permanently delete selected field(s) or image"},
    {1112, "Select the first field in the document"},
    {1113, "Select the previous field"},
    {1114, "Select the next field"},
    {1115, "Select the last field in the document"},
    {1116, "Cut selected field(s) or image to the clipboard"},
    {1117, "Copy selected field(s) or image to the clipboard"},
    {1118, "Paste clipboard  contents into a document"},
    {61440, "Resize the Window with Keyboard commands"},
};

}  // namespace

// The begin and end pair forms a half-open range over the same array that StringText searches, so
// a listing and a lookup cannot disagree.
const StringEntry* StringTableBegin() { return kStrings; }
// Points one past the last entry and must not be dereferenced. The size comes from the array
// itself, so adding an entry needs no change here.
const StringEntry* StringTableEnd() { return kStrings + std::size(kStrings); }

// Returns the stored text as it is, with any $ still in it, or nullptr for an id that has no
// entry.
const char* StringText(uint16_t id) {
  const StringEntry* end = StringTableEnd();
  // Finds the first entry whose id is not below the wanted one. For id 3 that is entry 5, as the
  // table goes from 2 to 5.
  const StringEntry* it = std::lower_bound(StringTableBegin(), end, id,
                                           [](const StringEntry& e, uint16_t key) { return e.id < key; });
  // The end test must come first: an id above 61440 leaves the search at the end, where there is
  // no entry to compare. The id test then turns down a near miss such as 5 for 3.
  return it != end && it->id == id ? it->text : nullptr;
}

// Returns the number of bytes copied, without the NUL. A result of 0 can mean an unknown id or a
// buffer too small to hold any text.
int LoadString(uint16_t id, char* buffer, size_t size) {
  const char* text = StringText(id);
  if (!text || size == 0) {
    // An unknown id still leaves an empty string, so the caller can use the buffer without
    // checking the result. With size 0 the buffer is not touched at all.
    if (size) buffer[0] = '\0';
    return 0;
  }
  // One byte is kept for the NUL. Size 0 has returned above, so size - 1 cannot wrap round. "Cm"
  // into 2 bytes gives n = 1: "C" and the NUL.
  size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace tessaly
