// Where things are on the toolbox: its hot rectangles (toolbox client
// pixels, right and bottom exclusive), the four value boxes, the drop lists'
// places, the spinners' halves and the help line for each. Headless.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr int16_t kToolboxHeight = 28;

// The hot rectangles by index, left to right.
enum ToolboxHot : int16_t {
  kHotInputDataTool = 0,
  kHotSelectFieldTool = 1,
  kHotSelectImageTool = 2,
  kHotFaceDrop = 3,
  kHotSizeDrop = 4,
  kHotBold = 5,
  kHotItalic = 6,
  kHotUnderline = 7,
  kHotCharSpacingIcon = 8,
  kHotCharSpacingSpin = 9,
  kHotLineSpacingIcon = 10,
  kHotLineSpacingSpin = 11,
  kToolboxHotCount = 12,
};

RECT ToolboxHotRect(int16_t hot);
// The first hot rectangle holding `point`, none elsewhere (bold and italic,
// italic and underline share a column of pixels: the left one has it).
std::optional<int16_t> ToolboxHotAt(POINT point);

constexpr uint16_t kToolboxHelpFirst = 1050;  // + hot index
constexpr uint16_t kToolboxHelpElsewhere = 1000;
// The help line for a point of the toolbox: 1050 + the hot index, 1000 elsewhere.
uint16_t ToolboxHelpAt(POINT point);

// The value boxes: children of the toolbox at (x, 3), width x 20 (border
// included), with their control ids and help lines.
struct ValueBoxPlace {
  int16_t x;
  int16_t width;
  uint16_t id;
  uint16_t help;
};
constexpr int16_t kValueBoxTop = 3;
constexpr int16_t kValueBoxHeight = 20;
constexpr ValueBoxPlace kFaceBox{78, 116, 906, 1053};
constexpr ValueBoxPlace kSizeBox{217, 34, 907, 1054};
constexpr ValueBoxPlace kCharSpacingBox{366, 34, 909, 1058};
constexpr ValueBoxPlace kLineSpacingBox{446, 34, 910, 1060};
constexpr ValueBoxPlace kValueBoxes[4] = {kFaceBox, kSizeBox, kCharSpacingBox, kLineSpacingBox};

// The drop lists, children of the main window while open (its client
// pixels): the face list 134 x 120 at (face drop button left - 118, its
// bottom + 2), the size list 52 x 120 at (size drop button left - 34, its
// bottom + 2). Their ids are the ids of their value boxes.
struct DropListPlace {
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  uint16_t id;
};
DropListPlace FaceListPlace();
DropListPlace SizeListPlace();

// A spinner press: above y 12 raises, below y 14 lowers (toolbox client y);
// rows 12 to 14 do nothing.
enum class SpinHalf { Up, Down, Neither };
SpinHalf SpinHalfAt(int16_t y);

// The spin states, which are also the spin timer's ids.
constexpr uint16_t kSpinNone = 0;
constexpr uint16_t kSpinCharUp = 20;
constexpr uint16_t kSpinCharDown = 21;
constexpr uint16_t kSpinLineUp = 23;
constexpr uint16_t kSpinLineDown = 24;
constexpr uint32_t kSpinInterval = 250;  // ms between steps while held

}  // namespace tessaly
