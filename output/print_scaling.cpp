/*
 * Rescales a field record in place by scale / imgRes, each value rounded by RoundDiv and then held
 * to 16 bits; a second call scales the already scaled values again.
 */
#include "output/print_scaling.h"

#include <algorithm>

namespace tessaly {
namespace {

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

int16_t ScaleSigned(int16_t v, int32_t scale, int32_t imgRes) { return Clamp16(RoundDiv(int32_t(v) * scale, imgRes)); }

// Reads the 16 bits as unsigned, though the result still stops at 32767.
int16_t ScaleUnsigned(int16_t v, int32_t scale, int32_t imgRes) {
  return Clamp16(RoundDiv(int32_t(uint16_t(v)) * scale, imgRes));
}

}  // namespace

int32_t RoundDiv(int32_t a, int32_t b) {
  const int32_t quotient = a / b;
  // A tie rounds down: 6 / 4 stays 1, while 7 / 4 gives 2.
  return a % b > b / 2 ? quotient + 1 : quotient;
}

void ScaleFieldRecord(FieldRecord& record, int32_t scale, int32_t imgRes) {
  if (imgRes <= 0) return;
  RECT& r = record.rect;
  r.left = ScaleSigned(r.left, scale, imgRes);
  r.top = ScaleSigned(r.top, scale, imgRes);
  r.right = ScaleSigned(r.right, scale, imgRes);
  r.bottom = ScaleSigned(r.bottom, scale, imgRes);
  record.lineSpacing = ScaleUnsigned(record.lineSpacing, scale, imgRes);
  record.charSpacing = ScaleUnsigned(record.charSpacing, scale, imgRes);
  record.font.lfHeight = ScaleSigned(record.font.lfHeight, scale, imgRes);
}

}  // namespace tessaly
