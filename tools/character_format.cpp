/*
 * Computes the values behind character formatting: attribute writes into a field record, size
 * steps, point and height conversions, and the stacking of rectangles. The functions here keep no
 * state between calls; callers pass in the record, attributes or rectangles to work on. Results
 * narrowed to 16 bits are mostly clamped first, so large inputs saturate.
 */
#include "tools/character_format.h"

#include <algorithm>

#include "tools/font_list.h"
#include "tools/font_units.h"

namespace tessaly {
namespace {

constexpr int32_t kPointsPerInch = 72;
constexpr int16_t kLargestDialogPoints = 72;
constexpr int16_t kSmallestHeight = 1;

// Saturates where a plain cast would wrap: 40000 becomes 32767, not -25536.
int16_t ToInt16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

int16_t HeightWithin(int32_t height) { return static_cast<int16_t>(std::clamp<int32_t>(height, kSmallestHeight, INT16_MAX)); }

void CopyFace(LOGFONT& to, const LOGFONT& from) {
  to.lfFaceName = from.lfFaceName;
  to.lfPitchAndFamily = from.lfPitchAndFamily;
  to.lfCharSet = from.lfCharSet;
}

void CopyStyle(LOGFONT& to, const LOGFONT& from) {
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
}

}  // namespace

void WriteAttribute(FieldRecord& record, AttributeKind kind, const CurrentAttributes& attrs) {
  LOGFONT& font = record.font;
  const LOGFONT& current = attrs.currentFont;
  switch (kind) {
    case AttributeKind::Face: CopyFace(font, current); break;
    case AttributeKind::Height: font.lfHeight = current.lfHeight; break;
    case AttributeKind::Weight: font.lfWeight = current.lfWeight; break;
    case AttributeKind::Italic: font.lfItalic = current.lfItalic; break;
    case AttributeKind::Underline: font.lfUnderline = current.lfUnderline; break;
    case AttributeKind::CharSpacing: record.charSpacing = attrs.currentCharSpacing; break;
    case AttributeKind::LineSpacing: record.lineSpacing = attrs.currentLineSpacing; break;
    case AttributeKind::Style: CopyStyle(font, current); break;
    // Steps from the record's own height and ignores attrs, so fields of different sizes keep
    // their differences until the clamp: 20 becomes 12, while 5 becomes 1 rather than -3.
    case AttributeKind::Smaller: font.lfHeight = HeightWithin(font.lfHeight - kSelectionHeightStep); break;
    case AttributeKind::Larger: font.lfHeight = HeightWithin(font.lfHeight + kSelectionHeightStep); break;
    case AttributeKind::WholeFont: font = current; break;
  }
}

bool RefitsField(AttributeKind kind) { return kind != AttributeKind::LineSpacing; }

int16_t ToggledWeight(int16_t weight) { return weight == kBoldWeight ? kRegularWeight : kBoldWeight; }

int16_t ReducedPoints(int16_t points) {
  return points > kSmallestStepPoints ? static_cast<int16_t>(points - kPointStep) : points;
}

int16_t EnlargedPoints(int16_t points) {
  return points < kLargestStepPoints ? static_cast<int16_t>(points + kPointStep) : points;
}

SteppedSize StepToSize(int32_t points) {
  const int32_t resolution = FontResolution();
  // Snapping comes before the points are recomputed, so the returned size describes the height the
  // face really offers, not the one asked for.
  const int32_t height = SnapHeight(HeightFromPoints(points, resolution));
  return SteppedSize{ToInt16(height), ToInt16(PointsFromHeight(height, resolution))};
}

int16_t ScreenHeightForPoints(int32_t points, int32_t screenDpi) {
  // The minus sign marks a character height in a LOGFONT. At 96 dpi, 12 points give -16.
  return ToInt16(-(screenDpi * points / kPointsPerInch));
}

// A size below one point (a height of a pixel or two on the screen) would
// give the fields no height at all; it is taken as one point.
int16_t PointsFromScreenHeight(int32_t lfHeight, int32_t screenDpi) {
  if (screenDpi <= 0) return 1;
  // The negative factor turns character heights positive: -16 at 96 dpi gives 1152 / 96 = 12. A
  // positive lfHeight comes out negative and ends as 1 below.
  const int32_t points = lfHeight * -kPointsPerInch / screenDpi;
  if (points > kLargestDialogPoints - 1) return kLargestDialogPoints;
  return static_cast<int16_t>(std::max<int32_t>(points, 1));
}

void RestackRects(std::span<RECT> rects, int16_t spacing) {
  for (size_t i = 1; i < rects.size(); ++i) {
    RECT& rect = rects[i];
    const int32_t height = rect.bottom - rect.top;
    // Uses the previous bottom after its own move, so shifts add up and the order matters. With
    // spacing 5, a first bottom of 30 puts a 20-pixel rectangle at 35 to 55 and the next top at
    // 60.
    const int32_t top = rects[i - 1].bottom + spacing;
    rect.top = ToInt16(top);
    rect.bottom = ToInt16(top + height);
  }
}

}  // namespace tessaly
