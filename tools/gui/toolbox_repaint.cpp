/*
 * Passes repaint requests to a single installed function pointer, and turns tool numbers into
 * button parts through a table. A reset clears the pointer, after which requests are dropped until
 * a painter is set again.
 */
#include "tools/gui/toolbox_repaint.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

ToolboxPainter& Painter() {
  static ToolboxPainter painter = nullptr;
  return painter;
}

void ForgetPainter() { Painter() = nullptr; }

const StateReset kReset{"toolbox painter", ResetStage::WindowParts, ForgetPainter};

constexpr ToolboxPart kToolButtons[3] = {ToolboxPart::InputDataTool, ToolboxPart::SelectFieldTool,
                                          ToolboxPart::SelectImageTool};

}  // namespace

void SetToolboxPainter(ToolboxPainter painter) { Painter() = painter; }

void RepaintToolbox(ToolboxPart part) {
  if (Painter()) Painter()(part);
}

void RepaintToolboxAttributes() {
  for (ToolboxPart part : {ToolboxPart::FaceBox, ToolboxPart::SizeBox, ToolboxPart::Bold, ToolboxPart::Italic,
                           ToolboxPart::Underline, ToolboxPart::CharSpacingBox, ToolboxPart::LineSpacingBox})
    RepaintToolbox(part);
}

void RepaintToolButton(int16_t tool) {
  // Tool numbers index the table directly, so 1 repaints SelectFieldTool; anything outside 0 to 2
  // is ignored.
  if (tool >= 0 && tool < 3) RepaintToolbox(kToolButtons[tool]);
}

}  // namespace tessaly
