// Repainting the toolbox's parts when the current attributes or the active
// tool change. The toolbox (panes/gui) installs the painter while it exists;
// without a toolbox a repaint does nothing. User-interface thread only.
#pragma once

#include <cstdint>

namespace tessaly {

enum class ToolboxPart : uint8_t {
  InputDataTool,     // the three tool buttons
  SelectFieldTool,
  SelectImageTool,
  FaceBox,           // the value boxes
  SizeBox,
  CharSpacingBox,
  LineSpacingBox,
  Bold,              // the style buttons
  Italic,
  Underline,
};

using ToolboxPainter = void (*)(ToolboxPart part);
// None removes the painter.
void SetToolboxPainter(ToolboxPainter painter);
void RepaintToolbox(ToolboxPart part);
// The face, size, style buttons and both spacing boxes: what a field's
// attributes made current change.
void RepaintToolboxAttributes();
// The button of tool `tool` (0 input data, 1 select field, 2 select image).
void RepaintToolButton(int16_t tool);

}  // namespace tessaly
