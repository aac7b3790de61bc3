/*
 * Writes a small win.ini, builds the device list from its [devices] section, and checks the
 * entries, their fax flags and the index of the default fax. The list and the environment variable
 * naming the file are shared by the whole process, so the fixture resets them before and after
 * each test. A test writes its file first, then calls BuildDeviceList, then looks at Devices().
 */
#include "output/device_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "platform/base/profile.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

class DeviceListTest : public ::testing::Test {
protected:
  void SetUp() override {
    iniPath_ = testing::ScratchFolder() + "win.ini";
    setenv("TESSALY_WIN_INI", iniPath_.c_str(), 1);
    ResetProfile();
    FreeDeviceList();
  }
  void TearDown() override {
    FreeDeviceList();
    unsetenv("TESSALY_WIN_INI");
    ResetProfile();
  }
  // The temporary stream replaces the old content and closes at the end of the statement, so the
  // text is in the file before the list is built.
  void Write(const std::string& text) { std::ofstream(iniPath_) << text; }

  // Keeps the order of the list but filters it, so a position here is not an index into
  // Devices().entries.
  std::vector<std::string> Texts(bool fax) const {
    std::vector<std::string> texts;
    for (const DeviceEntry& e : Devices().entries)
      if (e.fax == fax) texts.push_back(DeviceDisplayText(e));
    return texts;
  }
  std::string iniPath_;
};

TEST_F(DeviceListTest, ADeviceWithTwoPortsGivesTwoPrinterEntries) {
  Write("[devices]\nHP LaserJet 4=HPPCL5E,LPT1:,FILE:\n");
  ASSERT_TRUE(BuildDeviceList());
  EXPECT_EQ(Texts(false), (std::vector<std::string>{"HP LaserJet 4 on LPT1:", "HP LaserJet 4 on FILE:"}));
  EXPECT_TRUE(Texts(true).empty());
  EXPECT_EQ(Devices().entries[1].driver, "HPPCL5E");
  EXPECT_EQ(Devices().defaultFax, -1);
}

TEST_F(DeviceListTest, FaxInTheNameDriverOrPortInAnyCaseMakesAFaxDevice) {
  // Office FAX matches by its name, Modem by its port FaxLine and Sender by its driver EFAXDRV;
  // Laser matches nowhere.
  Write("[devices]\nOffice FAX=WINFAX,COM1:\nModem=MDM,FaxLine\nLaser=LJ,LPT1:\nSender=EFAXDRV,COM2:\n");
  ASSERT_TRUE(BuildDeviceList());
  EXPECT_EQ(Texts(true), (std::vector<std::string>{"Office FAX on COM1:", "Modem on FaxLine", "Sender on COM2:"}));
  EXPECT_EQ(Texts(false), (std::vector<std::string>{"Laser on LPT1:"}));
}

TEST_F(DeviceListTest, TheStoredDefaultFaxIsAFaxDeviceEvenWithoutFaxInItsName) {
  Write("[devices]\nLaser=LJ,LPT1:,LPT2:\n[Tessaly]\nFaxDriver=Laser\nPort=LPT2:\n");
  ASSERT_TRUE(BuildDeviceList());
  // Laser on LPT1: is entry 0 and on LPT2: entry 1. The stored driver and port must both match, so
  // only the second becomes a fax device.
  ASSERT_EQ(Devices().defaultFax, 1);
  EXPECT_EQ(Texts(true), (std::vector<std::string>{"Laser on LPT2:"}));
}

TEST_F(DeviceListTest, WithoutAStoredDefaultTelvaneOnFaxModemIsTheDefaultWhenInstalled) {
  Write("[devices]\nLaser=LJ,LPT1:\nTelvane=TELVANE,Fax/Modem\n");
  ASSERT_TRUE(BuildDeviceList());
  ASSERT_EQ(Devices().defaultFax, 1);
  EXPECT_EQ(DeviceDisplayText(Devices().entries[1]), "Telvane on Fax/Modem");

  // A second build without a reset in between must pick up the new file and drop the old default.
  Write("[devices]\nLaser=LJ,LPT1:\n");
  ASSERT_TRUE(BuildDeviceList());
  EXPECT_EQ(Devices().defaultFax, -1);
}

TEST_F(DeviceListTest, AStoredDefaultThatMatchesNothingIsNoDefault) {
  // Telvane on Fax/Modem is installed, yet it does not step in: that fallback applies only when no
  // default is stored.
  Write("[devices]\nTelvane=TELVANE,Fax/Modem\n[Tessaly]\nFaxDriver=Gone\nPort=COM9:\n");
  ASSERT_TRUE(BuildDeviceList());
  EXPECT_EQ(Devices().defaultFax, -1);
  EXPECT_EQ(FindDevice("Telvane", "fax/modem"), -1);  // ports match exactly
  EXPECT_EQ(FindDevice("Telvane", "Fax/Modem"), 0);
}

TEST_F(DeviceListTest, EmptyValuesAndEmptyPortsGiveNoEntries) {
  Write("[devices]\nEmpty=\nNoPort=DRV\nGaps=DRV,,LPT1: ,\n");
  // Empty has no driver or port and NoPort has no port. Gaps lists three ports, of which the first
  // and last are empty, leaving one entry.
  ASSERT_TRUE(BuildDeviceList());
  ASSERT_EQ(Devices().entries.size(), 1u);
  EXPECT_EQ(Devices().entries[0].port, "LPT1: ");  // blanks are kept
  Write("[devices]\nEmpty=\n");
  EXPECT_FALSE(BuildDeviceList());
  Write("");
  EXPECT_FALSE(BuildDeviceList());
  // A failed build also clears the entry left by the first one.
  EXPECT_TRUE(Devices().entries.empty());
}

TEST_F(DeviceListTest, ReadDeviceEntrySplitsAtTheFirstCommaOnly) {
  Write("[devices]\nP=DRV ,LPT1:, FILE:\n");
  // Blanks stay on both sides of the comma, and the ports remain one string.
  const auto value = ReadDeviceEntry("P");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->driver, "DRV ");
  EXPECT_EQ(value->ports, "LPT1:, FILE:");
  EXPECT_FALSE(ReadDeviceEntry(""));
  EXPECT_FALSE(ReadDeviceEntry("Missing"));
}

TEST(DeviceDisplayText, SplitsAtTheFirstOn) {
  // The extra blanks after "on" are not part of the port.
  auto split = SplitDisplayText("Telvane on   Fax/Modem");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->device, "Telvane");
  EXPECT_EQ(split->port, "Fax/Modem");
  // A device name with " on " in it is split at its first one.
  split = SplitDisplayText("Print on demand on LPT1:");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->device, "Print");
  EXPECT_EQ(split->port, "demand on LPT1:");
  // Text without " on " gives no result.
  EXPECT_FALSE(SplitDisplayText("No Default Fax"));
}

}  // namespace
}  // namespace tessaly
