#include "platform/ctl3d/ctl3d.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Start-up registers once, the scanner switches the look off and on around
// each acquisition, shutdown unregisters: each call succeeds whatever came
// before it.
TEST(Ctl3dTest, EveryCallSucceedsInAnyOrder) {
  EXPECT_TRUE(Ctl3dUnregister(1));
  EXPECT_TRUE(Ctl3dRegister(1));
  EXPECT_TRUE(Ctl3dAutoSubclass(1));
  EXPECT_TRUE(Ctl3dRegister(1));
  EXPECT_TRUE(Ctl3dUnregister(1));
  EXPECT_TRUE(Ctl3dUnregister(1));
}

}  // namespace
}  // namespace tessaly
