/*
 * Checks the bitwise raster operations that mix pen or pattern, source and destination. The
 * evaluators work on whole words, so operands whose bits run through the input combinations read
 * out a complete truth table in one call.
 */
#include "platform/base/raster_ops.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The truth-table operands: pen/pattern 0xF0 (ROP3) or 0xC (ROP2), source 0xCC, destination 0xAA / 0xA.
TEST(RasterOps, Rop3TruthTablesGiveTheirIndex) {
  // Bit 7 of the operands has all three inputs set and bit 0 has none, so the low result byte is
  // the operation's own index. For 0x00CC0020 the result is the source, 0xCC.
  const uint32_t codes[] = {0x00CC0020, 0x008800C6, 0x00660046, 0x00C000CA, 0x00F00021, 0x005A0049,
                            0x00550009, 0x00000042, 0x00FF0062, 0x00BB0226, 0x001100A6, 0x00440328};
  for (uint32_t code : codes) {
    uint8_t index = Rop3Index(code);
    EXPECT_EQ(EvalRop3(index, 0xF0, 0xCC, 0xAA) & 0xFF, index) << std::hex << code;
  }
  for (int index = 0; index < 256; ++index) {
    ASSERT_EQ(EvalRop3(static_cast<uint8_t>(index), 0xF0, 0xCC, 0xAA) & 0xFF, index);
  }
}

// With these operands the low four bits come to the code less one, such as 13 giving 0xC; the mask
// drops the higher bits that inversion sets.
TEST(RasterOps, Rop2Codes) {
  EXPECT_EQ(EvalRop2(13, 0xC, 0xA) & 0xF, 0xCu);  // R2_COPYPEN = pen
  EXPECT_EQ(EvalRop2(6, 0xC, 0xA) & 0xF, 0x5u);   // R2_NOT = not destination
  EXPECT_EQ(EvalRop2(7, 0xC, 0xA) & 0xF, 0x6u);   // R2_XORPEN
  EXPECT_EQ(EvalRop2(10, 0xC, 0xA) & 0xF, 0x9u);  // R2_NOTXORPEN
  EXPECT_EQ(EvalRop2(1, 0xC, 0xA) & 0xF, 0x0u);   // R2_BLACK
  EXPECT_EQ(EvalRop2(16, 0xC, 0xA) & 0xF, 0xFu);  // R2_WHITE
  EXPECT_EQ(EvalRop2(11, 0xC, 0xA) & 0xF, 0xAu);  // R2_NOP
}

TEST(RasterOps, ExclusiveOrModesUndoThemselves) {
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x123456, 0xC0C0C0};
  // Pen 0xFF0000 exclusive-ored onto 0x0000FF gives 0xFF00FF, and a second pass gives 0x0000FF
  // back.
  for (int rop2 : {6, 7, 10}) {
    for (uint32_t pen : colours) {
      for (uint32_t dst : colours) {
        EXPECT_EQ(EvalRop2(rop2, pen, EvalRop2(rop2, pen, dst)), dst) << rop2;
      }
    }
  }
}

TEST(RasterOps, SourceAndPatternUse) {
  EXPECT_TRUE(Rop3UsesSource(0xCC));
  EXPECT_FALSE(Rop3UsesSource(0xF0));
  EXPECT_FALSE(Rop3UsesSource(0x55));
  // 0xC0 is pattern and source, 0x88 is source and destination.
  EXPECT_TRUE(Rop3UsesPattern(0xC0));
  EXPECT_FALSE(Rop3UsesPattern(0x88));
  EXPECT_FALSE(Rop3UsesDest(0xCC));
  EXPECT_TRUE(Rop3UsesDest(0x88));
}

}  // namespace
}  // namespace tessaly
