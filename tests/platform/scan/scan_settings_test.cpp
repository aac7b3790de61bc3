// The settings a blank form needs, found among the options of SANE's test
// device: its line art is grey at one bit, areas in millimetres.
#include <gtest/gtest.h>

#include "platform/scan/sane_device.h"
#include "platform/scan/sane_session.h"
#include "platform/scan/scan_settings.h"
#include "tests/support/sane_test_config.h"

namespace tessaly::test {
namespace {

// Each test gets its own freshly opened test:0, so options set by one test don't carry over
// through the handle.
class ScanSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseSaneTestBackend();
    ASSERT_TRUE(StartSane());
    SANE_Status status = SANE_STATUS_GOOD;
    // Opening comes after StartSane because SANE hands out devices only once it is initialised. On
    // failure the pointer is empty and the status tells why.
    device_ = SaneDevice::Open("test:0", &status);
    ASSERT_TRUE(device_) << SaneStatusText(status);
  }
  void TearDown() override {
    // The handle has to be closed while SANE is still running. Left to the fixture's destructor,
    // it would outlive StopSane.
    device_.reset();
    StopSane();
  }
  std::unique_ptr<SaneDevice> device_;
};

TEST_F(ScanSettingsTest, EveryModeIsThereAndGivesItsFrames) {
  const ModeSupport support = SupportedModes(*device_);
  EXPECT_TRUE(support.lineArt);
  EXPECT_TRUE(support.grey);
  EXPECT_TRUE(support.colour);
  struct Expected {
    ScanMode mode;
    SANE_Frame format;
    int depth;
  };
  // The order makes each step change something: grey to RGB and 1 to 8 bits, then RGB back to
  // grey. Parameters left over from the previous mode would therefore fail.
  for (const Expected& expected : {Expected{ScanMode::kLineArt, SANE_FRAME_GRAY, 1},
                                   Expected{ScanMode::kColour, SANE_FRAME_RGB, 8},
                                   Expected{ScanMode::kGrey, SANE_FRAME_GRAY, 8}}) {
    ASSERT_EQ(SelectMode(*device_, expected.mode).status, OptionStatus::kOk);
    EXPECT_EQ(CurrentMode(*device_), expected.mode);
    const auto parameters = device_->Parameters();
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->format, expected.format);
    EXPECT_EQ(parameters->depth, expected.depth);
  }
}

TEST_F(ScanSettingsTest, AreaAndResolutionGiveTheFrameSize) {
  const AreaLimits limits = ScanAreaLimits(*device_);
  ASSERT_TRUE(limits.present);
  EXPECT_TRUE(limits.millimetres);
  EXPECT_DOUBLE_EQ(limits.maxWidth, 300.0);
  ASSERT_EQ(SelectMode(*device_, ScanMode::kLineArt).status, OptionStatus::kOk);
  ASSERT_EQ(SetResolution(*device_, 300).status, OptionStatus::kOk);
  // The size lies slightly above a whole number of pixels: 215.95 / 25.4 * 300 is about 2550.6 and
  // 279.45 / 25.4 * 300 about 3300.6. Cut down, these give the 2550 and 3300 expected below.
  ASSERT_EQ(SetArea(*device_, ScanArea{10, 20, 215.95, 279.45}).status, OptionStatus::kOk);
  const auto area = CurrentArea(*device_);
  ASSERT_TRUE(area);
  // SANE's fixed-point numbers step by 1/65536, so a length may not come back exactly as it was
  // set.
  EXPECT_NEAR(area->left, 10, 0.01);
  EXPECT_NEAR(area->top, 20, 0.01);
  EXPECT_NEAR(area->width, 215.95, 0.01);
  EXPECT_NEAR(area->height, 279.45, 0.01);
  EXPECT_EQ(HorizontalResolution(*device_), 300);
  const auto parameters = device_->Parameters();
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->pixels_per_line, 2550);
  EXPECT_EQ(parameters->lines, 3300);
  // At one bit per pixel, 2550 / 8 is 318.75, and a line takes whole bytes: 319.
  EXPECT_EQ(parameters->bytes_per_line, 319);
  // A width of 400 is over the limit of 300 and is refused, not cut to fit.
  EXPECT_EQ(SetArea(*device_, ScanArea{0, 0, 400, 100}).status, OptionStatus::kOutOfRange);
}

TEST_F(ScanSettingsTest, PaperSourcesIncludeTheFeeder) {
  const std::vector<std::string> sources = PaperSources(*device_);
  ASSERT_EQ(sources.size(), 2u);
  // Having a feeder among the sources is not enough; FeedsPages answers for the source selected
  // now.
  EXPECT_FALSE(FeedsPages(*device_));
  ASSERT_EQ(SetPaperSource(*device_, "Automatic Document Feeder").status, OptionStatus::kOk);
  EXPECT_TRUE(FeedsPages(*device_));
}

TEST_F(ScanSettingsTest, NoThresholdWhereTheDeviceHasNone) {
  // A missing option reads as no value and fails to set with its own status, distinct from
  // kOutOfRange.
  EXPECT_FALSE(Threshold(*device_).has_value());
  EXPECT_EQ(SetThreshold(*device_, 50).status, OptionStatus::kNoSuchOption);
}

}  // namespace
}  // namespace tessaly::test
