/*
 * Checks how a printer entry's text is split into device, driver and port, and how facts are drawn
 * from those names and from a raw DEVMODE record. The record is read as bytes, so its length
 * decides which fields exist.
 */
#include "output/printer_spec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tessaly {
namespace {

struct SpecCase {
  const char* value;
  const char* device;
  const char* driver;
  const char* port;
};

class ParsePrinterSpecTest : public testing::TestWithParam<SpecCase> {};

TEST_P(ParsePrinterSpecTest, SplitsDeviceDriverAndPort) {
  const SpecCase& c = GetParam();
  // The parser takes a writable char*, so the literal is copied with its terminating zero. The
  // buffer stays alive while the entry's parts are compared.
  std::vector<char> buffer(c.value, c.value + std::strlen(c.value) + 1);
  const PrinterSpec entry = ParsePrinterSpec(buffer.data());
  EXPECT_STREQ(entry.device, c.device);
  EXPECT_STREQ(entry.driver, c.driver);
  EXPECT_STREQ(entry.port, c.port);
}

// The device runs to the first comma and may hold blanks or tabs. The driver ends at a comma or a
// blank, and the port at a blank only, so it may hold commas. Missing parts are empty strings, not
// null.
INSTANTIATE_TEST_SUITE_P(
    Values, ParsePrinterSpecTest,
    testing::Values(SpecCase{"HP LaserJet III,HPPCL5A,LPT1:", "HP LaserJet III", "HPPCL5A", "LPT1:"},
                    SpecCase{"My Printer,  DRV ,  LPT2:", "My Printer", "DRV", "LPT2:"},
                    SpecCase{"Printer,DRV,LPT1:,LPT2:", "Printer", "DRV", "LPT1:,LPT2:"},
                    SpecCase{"Printer,DRV,,LPT3: trailing", "Printer", "DRV", "LPT3:"},
                    SpecCase{"Printer,DRV", "Printer", "DRV", ""},
                    SpecCase{"Printer only", "Printer only", "", ""},
                    SpecCase{"", "", "", ""},
                    SpecCase{"Tab\tName,\tDRV\tLPT1:", "Tab\tName", "DRV", "LPT1:"}));

TEST(PrinterSpec, DriverModuleIsTheNameWithDrvAppended) {
  EXPECT_EQ(DriverModuleName("HPPCL5A"), "HPPCL5A.DRV");
}

TEST(PrinterSpec, MergeCopyRuleComparesTheFirstSixteenCharactersIgnoringCase) {
  EXPECT_TRUE(IsMergeCopyPrinter("hp deskjet 1200c/PS"));
  EXPECT_TRUE(IsMergeCopyPrinter("HP DeskJet 1200C"));
  // One character short of the sixteen, so it does not match.
  EXPECT_FALSE(IsMergeCopyPrinter("HP DeskJet 1200"));
  EXPECT_FALSE(IsMergeCopyPrinter("HP DeskJet 1600C"));
  EXPECT_FALSE(IsMergeCopyPrinter(""));
}

TEST(PrinterSpec, DevModeFieldsAreReadFromTheirBytes) {
  std::vector<uint8_t> record(64, 0);
  std::memcpy(record.data(), "Laser 4", 7);
  // Low byte of the 16-bit orientation, which follows the 32-byte name and 12 bytes of other
  // fields.
  record[44] = 2;
  EXPECT_EQ(DevModeDeviceName(record), "Laser 4");
  EXPECT_EQ(DevModeOrientation(record), kOrientationLandscape);

  // A name filling all 32 bytes stops there; a short record reads as nothing.
  std::memset(record.data(), 'N', 40);
  EXPECT_EQ(DevModeDeviceName(record), std::string(32, 'N'));
  // Byte 44 still holds 2 here, but the field's second byte lies past the end, so nothing is read.
  EXPECT_EQ(DevModeOrientation(std::span<const uint8_t>(record.data(), 45)), 0);
  EXPECT_EQ(DevModeDeviceName({}), "");
}

}  // namespace
}  // namespace tessaly
