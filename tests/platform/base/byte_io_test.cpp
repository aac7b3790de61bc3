/*
 * Checks the little-endian reader and writer over byte buffers, above all at the end of the data.
 * Both keep a failure flag, so a caller can run a series of calls and test ok() once afterwards.
 */
#include "platform/base/byte_io.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaly {
namespace {

TEST(ByteReader, ReadsLittleEndianSignedAndUnsigned) {
  const std::vector<uint8_t> bytes = {0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};
  ByteReader in(bytes);
  EXPECT_EQ(in.u16(), 0x1234);
  EXPECT_EQ(in.i16(), -2);
  EXPECT_EQ(in.u32(), 0x12345678u);
  EXPECT_EQ(in.i32(), -1);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteReader, OverrunYieldsZerosAndStaysFailed) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  ByteReader in(bytes);
  EXPECT_EQ(in.u16(), 0x0201);
  EXPECT_EQ(in.u16(), 0) << "a value straddling the end is not read in part";
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.u8(), 0) << "once failed, even a byte that was there is not read";
  // Filled with nines so that the zeros found afterwards prove that a failed read clears the
  // caller's buffer.
  uint8_t out[4] = {9, 9, 9, 9};
  in.bytes(out, 4);
  EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);
}

TEST(ByteReader, SeekPastEndFails) {
  const std::vector<uint8_t> bytes(10);
  ByteReader in(bytes);
  // A position equal to the size is the valid end; one further fails.
  in.seek(10);
  EXPECT_TRUE(in.ok());
  in.seek(11);
  EXPECT_FALSE(in.ok());
}

// The two values take 2 + 4 of the 7 bytes. The next needs two and finds one, so it writes nothing
// and the last 0xAA stays.
TEST(ByteWriter, WritesLittleEndianAndNeverPastTheEnd) {
  std::vector<uint8_t> bytes(7, 0xAA);
  ByteWriter out(bytes);
  out.i16(-2);
  out.u32(0x01020304);
  EXPECT_TRUE(out.ok());
  out.u16(0xBEEF);
  EXPECT_FALSE(out.ok());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xAA}));
}

}  // namespace
}  // namespace tessaly
