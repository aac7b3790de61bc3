/*
 * Keeps the process's one set of character attributes and rebuilds its defaults from the reference
 * resolution, as one of the subsystem resets.
 */
#include "document/current_attributes.h"

#include "document/process_globals.h"
#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

constexpr int16_t kDefaultPoints = 12;
constexpr int16_t kRegularWeight = 400;
constexpr uint8_t kProofQuality = 2;

}  // namespace

CurrentAttributes& CurrentAttrs() {
  static CurrentAttributes instance;
  return instance;
}

void ResetCurrentAttributes() {
  CurrentAttributes& attrs = CurrentAttrs();
  attrs = CurrentAttributes{};
  int32_t dpi = Process().referenceDpi > 0 ? Process().referenceDpi : 300;
  // At 300 dpi this is 12 * 300 / 72 = 50 pixels; other resolutions may truncate.
  attrs.defaultFontHeight = int16_t(kDefaultPoints * dpi / 72);
  attrs.currentFont.lfHeight = attrs.defaultFontHeight;
  attrs.currentFont.lfWeight = kRegularWeight;
  attrs.currentFont.lfQuality = kProofQuality;
  attrs.defaultFace = "Arial";
  SetFaceName(attrs.currentFont, attrs.defaultFace);
  // Adding half of dpi undoes that truncation: at 200 dpi the height is 33, and 2476 / 200 gives
  // 12 where 2376 / 200 would give 11.
  attrs.currentPointSize = int16_t((attrs.defaultFontHeight * 72 + dpi / 2) / dpi);
}

namespace {

const StateReset kReset{"current character attributes", ResetStage::Subsystems, ResetCurrentAttributes};

}  // namespace

}  // namespace tessaly
