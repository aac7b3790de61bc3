// Character formatting's arithmetic: which members of a field an attribute
// change writes, the Reduce and Enlarge steps, the weight toggle, the font
// dialog's point conversions and the restacking of fields on a line spacing.
// Heights are page (reference) pixels, sizes points; everything runs on the
// user-interface thread over CurrentAttrs() and the font list.
#pragma once

#include <cstdint>
#include <span>

#include "document/current_attributes.h"
#include "document/field_record.h"
#include "platform/base/win_types.h"

namespace tessaly {

// The attribute kinds a change is applied by (their numbers are the ones the
// field's undo snapshot and the toolbox speak of).
enum class AttributeKind : int16_t {
  Face = 3,          // face name, pitch and family, character set
  Height = 4,        // lfHeight
  Weight = 5,        // lfWeight
  Italic = 6,        // lfItalic
  Underline = 7,     // lfUnderline
  CharSpacing = 9,   // character spacing
  LineSpacing = 11,  // line spacing (a selection is restacked)
  Style = 20,        // weight, italic and underline together
  Smaller = 21,      // each selected field's own height less 8 (selections only)
  Larger = 22,       // each selected field's own height plus 8 (selections only)
  WholeFont = 23,    // the whole LOGFONT
};

constexpr int16_t kRegularWeight = 400;
constexpr int16_t kBoldWeight = 700;
constexpr int16_t kSmallestStepPoints = 6;   // Reduce goes no lower
constexpr int16_t kLargestStepPoints = 72;   // Enlarge goes no higher
constexpr int16_t kPointStep = 2;
constexpr int16_t kSelectionHeightStep = 8;  // kinds 21 and 22, page pixels

// Writes the members of `kind` from `attrs` into `record`. Kinds 21 and 22
// change the record's own height by 8 instead; the height stays within 1 to
// 32767 pixels, so Reduce never leaves a field with no height or a negative
// (character-height) one.
void WriteAttribute(FieldRecord& record, AttributeKind kind, const CurrentAttributes& attrs);

// Whether the field's rectangle is re-fitted to its text after the change
// (every kind but the line spacing of a single field).
bool RefitsField(AttributeKind kind);

// Bold's toggle: 700 becomes 400, anything else 700.
int16_t ToggledWeight(int16_t weight);

// The size Reduce and Enlarge ask for before snapping: 2 points less while
// above 6, 2 more while below 72, else unchanged.
int16_t ReducedPoints(int16_t points);
int16_t EnlargedPoints(int16_t points);

// A size stepped to what the face at currentFaceIndex offers: height =
// snap((points x R + 36) / 72), points recomputed from that height, R the
// open form's resolution. A raster face whose nearest height gives the same
// size keeps it.
struct SteppedSize {
  int16_t height = 0;
  int16_t points = 0;
};
SteppedSize StepToSize(int32_t points);

// The font dialog speaks screen heights (D = the screen's LOGPIXELSY):
// the LOGFONT it opens with has lfHeight -(D x points / 72); the size it
// gives back is (lfHeight x -72) / D, capped at 72 when above 71.
int16_t ScreenHeightForPoints(int32_t points, int32_t screenDpi);
int16_t PointsFromScreenHeight(int32_t lfHeight, int32_t screenDpi);

// Line spacing on a selection: the first rectangle stays; each following one
// keeps its left, right and height and moves so that its top is the previous
// one's bottom plus `spacing`. `rects` are in selection order, page pixels.
void RestackRects(std::span<RECT> rects, int16_t spacing);

}  // namespace tessaly
