// libFuzzer target: box detection on an arbitrary small page at an arbitrary
// point. Bytes 0-1 width, 2-3 height (each taken modulo a small size), 4-5
// and 6-7 the point (any 16-bit values), 8 a heightLimit offset from the
// image height - 1; the rest are the page bits, repeated to fill the page.
// The page lives in a block of exactly stride x height bytes, so any read
// outside it is caught by the sanitizer.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/box_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tessaly;
  if (size < 9) return 0;
  auto word = [&](size_t at) { return uint16_t(data[at] | (data[at + 1] << 8)); };
  const int32_t width = 1 + word(0) % 700;
  const int32_t height = 1 + word(2) % 300;
  const POINT point{int16_t(word(4)), int16_t(word(6))};
  const auto heightLimit = int16_t(height - 1 + int8_t(data[8]));
  const int32_t stride = MonochromeStride(width);
  std::vector<uint8_t> bits(size_t(stride) * size_t(height), 0xFF);
  if (size > 9)
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = data[9 + i % (size - 9)];
  RECT rect;
  const BoxKind kind = DetectFieldBox(PageView{bits.data(), stride, width, height}, heightLimit, point, rect);
  if (kind != kNoBox && kind != kUnderlineField && kind != kClosedBox) std::abort();
  return 0;
}
