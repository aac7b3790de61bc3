// The field record and the form header against their byte layouts.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "document/field_record.h"
#include "document/form_header.h"

namespace tessaly {
namespace {

template <size_t N>
std::array<uint8_t, N> RandomBytes(uint32_t seed) {
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::array<uint8_t, N> bytes;
  for (auto& b : bytes) b = uint8_t(random());
  return bytes;
}

TEST(FieldRecordCodec, EveryByteSurvivesARoundTrip) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    // Random bytes also fill the reserved parts and give members odd values, so a byte that the
    // codec drops or tidies up shows as a difference.
    auto bytes = RandomBytes<kFieldRecordSize>(seed);
    FieldRecord record;
    ASSERT_TRUE(DecodeFieldRecord(bytes, record));
    std::array<uint8_t, kFieldRecordSize> again{};
    ASSERT_TRUE(EncodeFieldRecord(record, again));
    EXPECT_EQ(bytes, again);
  }
}

TEST(FieldRecordCodec, MembersSitAtTheirOffsets) {
  // Words are stored low byte first. The bytes left at zero end the name and the face.
  std::array<uint8_t, kFieldRecordSize> bytes{};
  bytes[0] = 'A';
  bytes[1] = 1;
  // 0x05 and then 0x01 make 0x0105, which is 261.
  bytes[2] = 0x05, bytes[3] = 0x01;     // text length 261
  bytes[4] = 'F', bytes[5] = 'X';       // name
  bytes[17] = 0xFE, bytes[18] = 0xFF;   // line spacing -2
  bytes[19] = 7;                        // char spacing 7
  bytes[21] = 50;                       // lfHeight
  bytes[29] = 0xBC, bytes[30] = 0x02;   // lfWeight 700
  bytes[39] = 'T';                      // face
  bytes[71] = 1;                        // vertical
  bytes[72] = 9;                        // reserved
  bytes[73] = 10, bytes[75] = 20, bytes[77] = 0x2C, bytes[78] = 0x01, bytes[79] = 40;  // rect
  // The area has 162 bytes, 81 to 242. Its first and last are marked, so a shift at either end is
  // caught.
  bytes[81] = 0xAA, bytes[242] = 0xBB;  // reserved area
  bytes[243] = 0x34, bytes[244] = 0x12; // data handle
  FieldRecord r;
  ASSERT_TRUE(DecodeFieldRecord(bytes, r));
  EXPECT_EQ(r.kind, 'A');
  EXPECT_EQ(r.reserved1, 1);
  EXPECT_EQ(r.textLength, 261);
  EXPECT_EQ(FieldName(r), "FX");
  EXPECT_EQ(r.lineSpacing, -2);
  EXPECT_EQ(r.charSpacing, 7);
  EXPECT_EQ(r.font.lfHeight, 50);
  EXPECT_EQ(r.font.lfWeight, 700);
  EXPECT_EQ(FaceName(r.font), "T");
  EXPECT_EQ(r.vertical, 1);
  EXPECT_EQ(r.reserved72, 9);
  EXPECT_EQ(r.rect, (RECT{10, 20, 300, 40}));
  EXPECT_EQ(r.reserved81[0], 0xAA);
  EXPECT_EQ(r.reserved81[161], 0xBB);
  EXPECT_EQ(r.dataHandle, 0x1234);
}

TEST(FieldRecordCodec, ShortSpansAreRefused) {
  // One byte too few is enough to refuse, in both directions, so a partial record is neither read
  // nor written.
  std::array<uint8_t, kFieldRecordSize - 1> bytes{};
  FieldRecord record;
  EXPECT_FALSE(DecodeFieldRecord(bytes, record));
  EXPECT_FALSE(EncodeFieldRecord(record, bytes));
}

TEST(FormHeaderCodec, EveryByteSurvivesARoundTrip) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto bytes = RandomBytes<kFormHeaderSize>(seed);
    FormHeader header;
    ASSERT_TRUE(DecodeFormHeader(bytes, header));
    std::array<uint8_t, kFormHeaderSize> again{};
    ASSERT_TRUE(EncodeFormHeader(header, again));
    EXPECT_EQ(bytes, again);
  }
}

TEST(FormHeaderCodec, MembersSitAtTheirOffsets) {
  // The magic and the words at 4 and 171 are not set below, so the checks on them cover the
  // defaults of a new header.
  FormHeader h;
  h.version = 0x0102;
  h.pageRect[2] = 1700;
  h.pageRect[3] = 2200;
  h.reserved14[0] = 0x11;
  // The reserved area has 151 bytes, 14 to 164, which is why the save year starts at 165.
  h.reserved14[150] = 0x22;
  h.saveYear = 126;
  h.saveMonth = 11;
  h.saveDay = 22;
  h.imageNameOffset = 193;
  h.fieldCount = 2;
  h.fieldOffset = 321;
  // Four different bytes make the order visible: the low word 0x0304 lands at 185 and the high
  // word 0x0102 at 187.
  h.textOffset = 0x01020304;
  h.reserved189 = -1;
  h.reserved191 = 0x0506;
  std::array<uint8_t, kFormHeaderSize> b{};
  ASSERT_TRUE(EncodeFormHeader(h, b));
  // The shift binds tighter than the or, so this is the low byte plus 256 times the high one. The
  // result is not negative, so a stored -1 reads as 0xFFFF.
  auto word = [&](size_t at) { return int(b[at] | b[at + 1] << 8); };
  EXPECT_EQ(b[0], 'U');
  EXPECT_EQ(b[1], 'F');
  EXPECT_EQ(word(2), 0x0102);
  EXPECT_EQ(word(4), 1);
  EXPECT_EQ(word(10), 1700);
  EXPECT_EQ(word(12), 2200);
  EXPECT_EQ(b[14], 0x11);
  EXPECT_EQ(b[164], 0x22);
  EXPECT_EQ(word(165), 126);
  EXPECT_EQ(word(167), 11);
  EXPECT_EQ(word(169), 22);
  EXPECT_EQ(word(171), 1);
  EXPECT_EQ(word(173), 193);
  EXPECT_EQ(word(177), 2);
  EXPECT_EQ(word(179), 321);
  EXPECT_EQ(word(185), 0x0304);
  EXPECT_EQ(word(187), 0x0102);
  EXPECT_EQ(word(189), 0xFFFF);
  EXPECT_EQ(word(191), 0x0506);
}

}  // namespace
}  // namespace tessaly
