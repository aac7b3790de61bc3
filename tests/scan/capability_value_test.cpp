// Reading a capability's value from a container block, bounded by the
// block: one values, enumerations at their current index, and containers
// that claim more than they hold.
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/base/twain.h"
#include "scan/capability_value.h"

namespace tessaly {
namespace {

// Asks for just as many bytes as given, so a container cut short in the test data is cut short in
// the block too. The caller frees the handle.
HGLOBAL Block(const std::vector<uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GHND, uint32_t(bytes.size()));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// ItemType, NumItems, CurrentIndex, DefaultIndex, then the items.
std::vector<uint8_t> Enumeration(uint16_t type, uint32_t count, uint32_t current, const std::vector<uint8_t>& items) {
  std::vector<uint8_t> bytes = {uint8_t(type), uint8_t(type >> 8)};
  // Each number is written low byte first, so 3 becomes 3, 0, 0, 0. With the two type bytes the
  // header takes 2 + 3 * 4 = 14 bytes.
  for (uint32_t v : {count, current, 0u})
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  bytes.insert(bytes.end(), items.begin(), items.end());
  return bytes;
}

struct ContainerCase {
  const char* name;
  uint16_t conType;
  std::vector<uint8_t> bytes;
  // Empty when the reader must refuse the container.
  std::optional<uint32_t> value;
  // Googletest finds this by name and prints the case name instead of the raw bytes.
  friend void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.name; }
};

class CapabilityValueTest : public ::testing::TestWithParam<ContainerCase> {
protected:
  void TearDown() override { ResetGlobalMemory(); }
};

TEST_P(CapabilityValueTest, ReadsWhatTheBlockHolds) {
  const HGLOBAL block = Block(GetParam().bytes);
  EXPECT_EQ(CapabilityValue(GetParam().conType, block), GetParam().value);
  GlobalFree(block);
}

// In "EnumerationShorterThanItClaims" index 5 lies within the claimed 9 items, but two-byte item 5
// would start at 14 + 5 * 2 = 24 in a block of 18 bytes. In "EnumerationIndexPastItems" index 2 is
// one past the two items. The 0xEE bytes are filler that must not reach the value.
INSTANTIATE_TEST_SUITE_P(
    Containers, CapabilityValueTest,
    ::testing::Values(
        ContainerCase{"OneValueUint16", TWON_ONEVALUE, {4, 0, 1, 0, 0xEE, 0xEE}, 1},
        ContainerCase{"OneValueUint8IgnoresTheRest", TWON_ONEVALUE, {3, 0, 1, 0xEE, 0xEE, 0xEE}, 1},
        ContainerCase{"OneValueUint32", TWON_ONEVALUE, {5, 0, 1, 2, 3, 4}, 0x04030201},
        ContainerCase{"OneValueTruncated", TWON_ONEVALUE, {5, 0, 1, 2}, std::nullopt},
        ContainerCase{"OneValueFix32NotAnItemWeRead", TWON_ONEVALUE, {7, 0, 1, 0, 0, 0}, std::nullopt},
        ContainerCase{"EnumerationUint8", TWON_ENUMERATION, Enumeration(3, 3, 2, {9, 8, 1}), 1},
        ContainerCase{"EnumerationBool", TWON_ENUMERATION, Enumeration(6, 2, 1, {0, 0, 1, 0}), 1},
        ContainerCase{"EnumerationInt32", TWON_ENUMERATION, Enumeration(2, 2, 0, {0, 0, 0, 0, 1, 0, 0, 0}), 0},
        ContainerCase{"EnumerationIndexPastItems", TWON_ENUMERATION, Enumeration(4, 2, 2, {0, 0, 1, 0}), std::nullopt},
        ContainerCase{"EnumerationShorterThanItClaims", TWON_ENUMERATION, Enumeration(4, 9, 5, {0, 0, 1, 0}),
                      std::nullopt},
        ContainerCase{"EnumerationHeaderCut", TWON_ENUMERATION, {4, 0, 2, 0}, std::nullopt},
        ContainerCase{"OtherContainer", 3, {4, 0, 1, 0, 0, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) { return info.param.name; });

// Handle 0 needs no memory, so the fixture is not used.
TEST(CapabilityValue, NoBlockIsNoValue) { EXPECT_EQ(CapabilityValue(TWON_ONEVALUE, 0), std::nullopt); }

}  // namespace
}  // namespace tessaly
