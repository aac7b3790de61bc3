// A fixture for the form view's painting: every global the painting reads
// starts clean, and drawings go to a white colour canvas (a memory context
// with a 32-bit bitmap) whose pixels the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/field_record.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "resources/samples/document_page.h"
#include "resources/samples/mono_page.h"

namespace tessaly::test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGrey = 0x808080;

// A memory context drawing into a colour bitmap of its own.
struct Canvas {
  Canvas(int width, int height, uint32_t fill = kWhite);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Fill(uint32_t colour);
  std::vector<uint32_t> Pixels() const;  // 0xRRGGBB, rows top first
  uint32_t At(int x, int y) const { return Pixels()[size_t(y) * size_t(width) + size_t(x)]; }
  bool SavePng(const std::string& path) const;

  int width;
  int height;
  HDC dc{};
  HBITMAP bitmap{};
  HBITMAP previous{};
};

// Pixels of one colour in a snapshot.
int CountColour(const std::vector<uint32_t>& pixels, uint32_t colour);
// 1 where the two snapshots differ, else 0.
std::vector<uint32_t> Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
// Red-dominated pixels (the view's text, antialiased or not).
bool Reddish(uint32_t pixel);

// Bounding box (right and bottom exclusive) of the pixels for which
// `keep` holds; empty (all 0) when there are none.
template <typename Keep>
RECT BoxOf(const std::vector<uint32_t>& pixels, int width, Keep keep) {
  int l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (!keep(pixels[i])) continue;
    int x = int(i % size_t(width)), y = int(i / size_t(width));
    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
  }
  if (r < 0) return RECT{};
  return RECT{int16_t(l), int16_t(t), int16_t(r + 1), int16_t(b + 1)};
}

class PaintTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// A LOGFONT of `face` with cell height `height` (logical units), regular.
LOGFONT FieldFont(int height, std::string_view face = "Arial");
// A field template carrying `text` in a fresh 255-byte block at `rect`.
FieldRecord TextRecord(std::string_view text, RECT rect, const LOGFONT& font);
// Adds such a record; AddField's index.
int16_t AddText(std::string_view text, RECT rect, const LOGFONT& font);
// The folder for this binary's pictures, created, ending in '/'.
std::string PictureFolder();

}  // namespace tessaly::test
