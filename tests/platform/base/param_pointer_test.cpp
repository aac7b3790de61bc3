/*
 * Checks the tokens that carry a pointer, and optionally a buffer size, through an LPARAM.
 * PointerParam registers a pointer in state shared by the whole process, and ParamPointer and
 * ParamBufferSize look the token up again. Slots are reused after 4,096 registrations, so a token
 * is good for a limited time and must then read as null, not as the slot's new pointer.
 */
#include "platform/base/param_pointer.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

class ParamPointerTest : public ::testing::Test {
protected:
  // Registrations outlast a test, so each one starts from a reset table.
  void SetUp() override { ResetParamPointers(); }
};

TEST_F(ParamPointerTest, RoundTripsAndNullIsZero) {
  int a = 1, b = 2;
  LPARAM ta = PointerParam(&a), tb = PointerParam(&b);
  EXPECT_GT(ta, 0);
  EXPECT_NE(ta, tb);
  EXPECT_EQ(ParamPointer<int>(ta), &a);
  EXPECT_EQ(ParamPointer<int>(tb), &b);
  EXPECT_EQ(PointerParam(nullptr), 0);
  EXPECT_EQ(ParamPointer<int>(0), nullptr);
  EXPECT_EQ(ParamPointer<int>(-5), nullptr);
}

TEST_F(ParamPointerTest, StaleTokensNeverYieldAnotherPointer) {
  int first = 0, other = 0;
  LPARAM token = PointerParam(&first);
  // These 4,095 registrations use up the other slots; one more comes round to the first.
  for (int i = 0; i < 4095; ++i) PointerParam(&other);
  EXPECT_EQ(ParamPointer<int>(token), &first) << "valid for the next 4,095 registrations";
  PointerParam(&other);  // reuses the slot
  EXPECT_EQ(ParamPointer<int>(token), nullptr);
}

TEST_F(ParamPointerTest, TokensStayPositiveThroughManyPasses) {
  int x = 0;
  // 200 passes of 4,096 make 819,200 registrations, enough to show a token drifting to zero or
  // below, where lookups give null.
  for (int pass = 0; pass < 200; ++pass) {
    for (int i = 0; i < 4096; ++i) {
      LPARAM token = PointerParam(&x);
      ASSERT_GT(token, 0);
    }
  }
}

TEST_F(ParamPointerTest, SizedTokensCarryTheBufferSize) {
  char buffer[8] = {};
  LPARAM sized = PointerParam(buffer, sizeof buffer);
  // A size of 0 is a known size and must stay distinct from a pointer registered without one.
  LPARAM empty = PointerParam(buffer, 0);
  LPARAM unsized = PointerParam(buffer);
  EXPECT_EQ(ParamPointer<char>(sized), buffer);
  EXPECT_EQ(ParamBufferSize(sized), sizeof buffer);
  EXPECT_EQ(ParamBufferSize(empty), 0u);
  EXPECT_EQ(ParamBufferSize(unsized), kUnknownParamSize);
  EXPECT_EQ(ParamBufferSize(0), kUnknownParamSize);
  EXPECT_EQ(PointerParam(nullptr, 8), 0);
}

TEST_F(ParamPointerTest, AReusedSlotForgetsTheOldSize) {
  char big[64] = {};
  char small[4] = {};
  LPARAM token = PointerParam(big, sizeof big);
  for (int i = 0; i < 4095; ++i) PointerParam(small);
  EXPECT_EQ(ParamBufferSize(token), sizeof big);
  LPARAM reuse = PointerParam(small, sizeof small);  // takes the old slot
  EXPECT_EQ(ParamBufferSize(token), kUnknownParamSize);
  EXPECT_EQ(ParamPointer<char>(token), nullptr);
  EXPECT_EQ(ParamBufferSize(reuse), sizeof small);
}

}  // namespace
}  // namespace tessaly
