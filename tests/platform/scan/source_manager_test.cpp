// The source manager's own triplets over SANE's test backend: listing,
// the default source kept in WIN.INI, the selection, opening by Id, name or
// default, and the order the triplets must come in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/base/profile.h"
#include "platform/base/twain.h"
#include "platform/scan/data_source.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "platform/scan/source_ui.h"
#include "scan/twain_session.h"
#include "tests/support/sane_test_config.h"

namespace tessaly::test {
namespace {

// Gives each test a reset source manager and a WIN.INI in a temporary folder, so the stored
// default never touches the user's own profile.
class SourceManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseSaneTestBackend();
    ResetSourceManager();
    // The process id keeps test programs running at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("dsm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    ::setenv("TESSALY_WIN_INI", (folder_ / "win.ini").c_str(), 1);
    // Comes after the variable is set, so that the profile starts afresh with the new file.
    // TearDown does the same once the variable is gone, and only then removes the folder.
    ResetProfile();
    app_ = ProgramTwainIdentity();
  }
  void TearDown() override {
    ResetSourceManager();
    ::unsetenv("TESSALY_WIN_INI");
    ResetProfile();
    std::filesystem::remove_all(folder_);
  }

  // Sends a triplet to the manager itself: the null destination means that no source is addressed.
  // Triplets for an open source call DSM_Entry directly with the identity that MSG_OPENDS filled
  // in.
  TW_UINT16 Manager(TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
    return DSM_Entry(&app_, nullptr, DG_CONTROL, dat, msg, data);
  }
  TW_UINT16 Open() {
    HWND parent{};
    return Manager(DAT_PARENT, MSG_OPENDSM, &parent);
  }
  TW_UINT16 Close() {
    HWND parent{};
    return Manager(DAT_PARENT, MSG_CLOSEDSM, &parent);
  }
  // Call it straight after the triplet that failed, since the status speaks of the latest one.
  TW_UINT16 Condition() {
    TW_STATUS status{};
    Manager(DAT_STATUS, MSG_GET, &status);
    return status.ConditionCode;
  }
  // Walks the list with MSG_GETFIRST once and MSG_GETNEXT after that, until a call gives anything
  // but success. A failure therefore ends it just as the end of the list does, and an empty result
  // alone does not tell the two apart.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    TW_IDENTITY identity{};
    for (TW_UINT16 msg = MSG_GETFIRST; Manager(DAT_IDENTITY, msg, &identity) == TWRC_SUCCESS; msg = MSG_GETNEXT)
      names.push_back(identity.ProductName);
    return names;
  }
  // A missing entry reads as an empty string, which the tests take to mean that nothing was
  // stored.
  std::string StoredDefault() {
    char name[128] = {};
    GetProfileString(kDefaultSourceSection, kDefaultSourceKey, "", name, sizeof(name));
    return name;
  }

  std::filesystem::path folder_;
  TW_IDENTITY app_{};
};

TEST_F(SourceManagerTest, ListsTheDevicesWithTheirIdentities) {
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"test:0", "test:1"}));
  TW_IDENTITY identity{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_GETFIRST, &identity), TWRC_SUCCESS);
  // The unary plus passes a copy of the value, so the assertion does not bind a reference to the
  // field inside the struct.
  EXPECT_NE(+identity.Id, 0u);
  EXPECT_STREQ(identity.Manufacturer, "Noname");
  EXPECT_STREQ(identity.ProductFamily, "frontend-tester");
  EXPECT_EQ(+identity.SupportedGroups, DG_CONTROL | DG_IMAGE);
  EXPECT_EQ(SourceDeviceName(identity.Id), "test:0");
  // A second struct keeps the first Id for the comparison. With two devices, one MSG_GETNEXT
  // succeeds and the following one meets the end.
  TW_IDENTITY next{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_GETNEXT, &next), TWRC_SUCCESS);
  EXPECT_NE(+next.Id, +identity.Id);
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_GETNEXT, &next), TWRC_ENDOFLIST);
  EXPECT_EQ(Close(), TWRC_SUCCESS);
}

TEST_F(SourceManagerTest, NoDeviceMeansNoDefaultAndNothingToOpen) {
  // Has to come before Open(), so that the session finds no device from its start.
  UseNoSaneDevice();
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_TRUE(Listed().empty());
  TW_IDENTITY identity{};
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_GETDEFAULT, &identity), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_NODS);
  // The identity is still blank, so this asks for the default source, and there is none. The
  // failure text read next belongs to this call.
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &identity), TWRC_FAILURE);
  EXPECT_EQ(SourceManagerFailureText(), "No scanner was found.");
}

TEST_F(SourceManagerTest, TheChosenSourceBecomesTheDefaultInWinIni) {
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_IDENTITY identity{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_GETDEFAULT, &identity), TWRC_SUCCESS);
  // The fallback is only an answer to the question: WIN.INI still holds no default, as the check
  // after the cancelled selection shows.
  EXPECT_STREQ(identity.ProductName, "test:0") << "without a choice the first source";

  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_USERSELECT, &identity), TWRC_CANCEL) << "no dialog to choose in";
  std::vector<std::string> offered;
  std::string preselected;
  std::optional<std::string> answer;
  // Stands in for the dialog. It records what it was offered and returns whatever `answer` holds
  // at that moment, so the test changes the user's choice without installing it again. It refers
  // to locals of this test and may only be called while the body runs.
  SetSourceSelectionUi([&](HWND, const std::string& first, std::function<std::vector<SourceListing>()> list) {
    preselected = first;
    offered.clear();
    for (const SourceListing& source : list()) offered.push_back(source.deviceName);
    return answer;
  });
  // `answer` is still empty here, which counts as Cancel: the sources were offered, but no default
  // is written.
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_USERSELECT, &identity), TWRC_CANCEL);
  EXPECT_EQ(offered, (std::vector<std::string>{"test:0", "test:1"}));
  EXPECT_EQ(StoredDefault(), "");

  answer = "test:1";
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_USERSELECT, &identity), TWRC_SUCCESS);
  EXPECT_STREQ(identity.ProductName, "test:1");
  EXPECT_EQ(StoredDefault(), "test:1");
  // The second selection is there for `preselected`: the first one ran before test:1 had been
  // stored.
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_USERSELECT, &identity), TWRC_SUCCESS);
  EXPECT_EQ(preselected, "test:1") << "the dialog starts on the one chosen last";
  ASSERT_EQ(Close(), TWRC_SUCCESS);

  // A later session opens it when asked for the default.
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  // With Id 0 and no name, the identity asks for the default source. The open fills it in, and
  // MSG_CLOSEDS needs that filled copy.
  TW_IDENTITY opened{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &opened), TWRC_SUCCESS);
  EXPECT_STREQ(opened.ProductName, "test:1");
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &opened), TWRC_SUCCESS);
}

TEST_F(SourceManagerTest, DefaultThatIsGoneFallsBackToTheFirst) {
  // Names a device that the test backend does not list, as if a scanner chosen earlier had been
  // unplugged. The open still succeeds, with the first source.
  WriteProfileString(kDefaultSourceSection, kDefaultSourceKey, "test:9");
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_IDENTITY opened{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &opened), TWRC_SUCCESS);
  EXPECT_STREQ(opened.ProductName, "test:0");
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &opened), TWRC_SUCCESS);
}

TEST_F(SourceManagerTest, OpensByIdOrByName) {
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_IDENTITY second{};
  // Both calls write to the same struct, so it ends up holding the second source.
  Manager(DAT_IDENTITY, MSG_GETFIRST, &second);
  Manager(DAT_IDENTITY, MSG_GETNEXT, &second);
  TW_IDENTITY byId{};
  // Only the Id is copied. The name found after the open must therefore come from the manager.
  byId.Id = second.Id;
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &byId), TWRC_SUCCESS);
  EXPECT_STREQ(byId.ProductName, "test:1");
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &byId), TWRC_FAILURE) << "open already";
  TW_IDENTITY byName{};
  // Here the Id stays 0 and the name alone decides. The source opened by Id is still open, so this
  // also shows two sources open at once with different Ids.
  std::snprintf(byName.ProductName, sizeof(byName.ProductName), "test:0");
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &byName), TWRC_SUCCESS);
  EXPECT_NE(+byName.Id, +byId.Id);
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &byName), TWRC_SUCCESS);
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &byId), TWRC_SUCCESS);
}

TEST_F(SourceManagerTest, TripletsOutOfOrderFail) {
  TW_IDENTITY identity{};
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_GETFIRST, &identity), TWRC_FAILURE) << "before MSG_OPENDSM";
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_EQ(Open(), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_SEQERROR);
  // A blank identity opens the default and receives the Id that the option and the triplets below
  // address.
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &identity), TWRC_SUCCESS);
  EXPECT_EQ(Close(), TWRC_FAILURE) << "a source is open";

  // A page of a few pixels, read before it is disabled: the test backend
  // stops a reader thread still at work in a way that can leave a lock of
  // the process taken.
  for (const char* corner : {"br-x", "br-y"})
    ASSERT_EQ(SetSourceOption(identity.Id, corner, "1").status, OptionStatus::kOk);
  // The zeros ask for no user interface and give no parent window, so enabling goes ahead without
  // anyone to press a button.
  TW_USERINTERFACE ui{0, 0, 0};
  ASSERT_EQ(DSM_Entry(&app_, &identity, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
  ASSERT_TRUE(WaitForSourceEvent(30000));
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &identity), TWRC_FAILURE) << "enabled";
  // The states are left in the reverse order of entering: disable, close the source, close the
  // manager. The two failures above show that neither close may skip a step.
  ASSERT_EQ(DSM_Entry(&app_, &identity, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui), TWRC_SUCCESS);
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_CLOSEDS, &identity), TWRC_SUCCESS);

  TW_IDENTITY stranger{};
  // An Id that belongs to no open source. The triplet fails as wrongly addressed, and the manager
  // can still be closed afterwards.
  stranger.Id = 999;
  TW_PENDINGXFERS pending{};
  EXPECT_EQ(DSM_Entry(&app_, &stranger, DG_CONTROL, DAT_PENDINGXFERS, MSG_GET, &pending), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_BADDEST);
  EXPECT_EQ(Close(), TWRC_SUCCESS);
}

// A source with a name longer than a ProductName holds.
class LongNameProvider final : public SourceProvider {
public:
  // At 51 characters it is well over the 33 that a ProductName holds besides its terminator.
  static constexpr const char* kName = "net:scanner-room.example.org:genesys:libusb:001:004";
  std::vector<SourceListing> List() override { return {SourceListing{kName, "Maker", "Model", "flatbed"}}; }
  // Compares the whole name, so the cut form is not recognised here.
  bool Owns(const std::string& name) override { return name == kName; }
  // Fails every time, with a text and condition of its own, so the test can see that both reach
  // the application unchanged. The count tells a refused open from one that never got this far.
  std::unique_ptr<DataSource> Open(const std::string&, std::string* failure, TW_UINT16* condition) override {
    ++opened;
    *failure = "busy";
    *condition = TWCC_MAXCONNECTIONS;
    return nullptr;
  }
  int opened = 0;
};

TEST_F(SourceManagerTest, LongDeviceNamesAreCutInTheIdentityAndKeptWhole) {
  // The test keeps a share of the provider to read the count after the manager has used it.
  auto provider = std::make_shared<LongNameProvider>();
  RegisterSourceProvider(provider);
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_IDENTITY identity{};
  ASSERT_EQ(Manager(DAT_IDENTITY, MSG_GETFIRST, &identity), TWRC_SUCCESS);
  // The cut falls inside "genesys", after "gene". The Id still leads to the full name.
  EXPECT_EQ(std::string(identity.ProductName), std::string(LongNameProvider::kName).substr(0, 33));
  EXPECT_EQ(SourceDeviceName(identity.Id), LongNameProvider::kName);
  TW_IDENTITY byName{};
  // Copies only the cut name and leaves the Id at 0, so the manager has to find the source by
  // those 33 characters.
  std::memcpy(byName.ProductName, identity.ProductName, sizeof(byName.ProductName));
  EXPECT_EQ(Manager(DAT_IDENTITY, MSG_OPENDS, &byName), TWRC_FAILURE);
  EXPECT_EQ(provider->opened, 1) << "the cut name still finds it";
  EXPECT_EQ(Condition(), TWCC_MAXCONNECTIONS);
  EXPECT_EQ(SourceManagerFailureText(), "busy");
}

}  // namespace
}  // namespace tessaly::test
