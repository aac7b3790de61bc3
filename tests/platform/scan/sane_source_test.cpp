// A SANE source spoken to directly with the triplets, without the program:
// its capabilities, memory transfer set-up, the strips of a scan, the pixel
// flavour it can be asked for, and the state order it keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/base/twain.h"
#include "platform/scan/capability_blocks.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "scan/capability_value.h"
#include "scan/twain_session.h"
#include "tests/support/sane_test_config.h"

namespace tessaly::test {
namespace {

// One answer to a memory transfer: the return code, where the rows belong in the image, and a copy
// of the bytes, because the transfer buffer is used again for the next strip.
struct Strip {
  TW_UINT16 result;
  TW_UINT32 rows;
  TW_UINT32 bytesPerRow;
  TW_UINT32 yOffset;
  std::vector<uint8_t> bytes;
};

// Each test begins with the manager and the source open but not enabled, the state in which
// capabilities may be set. The helpers wrap single triplets so that the tests read as a sequence
// of states.
class SaneSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Comes first, so that the manager opened below works with SANE's test devices and not with
    // real scanners.
    UseSaneTestBackend();
    ResetSourceManager();
    ResetGlobalMemory();
    app_ = ProgramTwainIdentity();
    HWND parent{};
    ASSERT_EQ(DSM_Entry(&app_, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
    // The product name selects the source to open. Opening also completes source_, whose Id
    // SetOption relies on.
    std::snprintf(source_.ProductName, sizeof(source_.ProductName), "test:0");
    ASSERT_EQ(DSM_Entry(&app_, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source_), TWRC_SUCCESS);
  }
  void TearDown() override { ResetSourceManager(); }

  TW_UINT16 Call(TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
    return DSM_Entry(&app_, &source_, group, dat, msg, data);
  }
  // Gives the reason for the last failure, so it has to be asked directly after the failed call,
  // before another triplet can replace it.
  TW_UINT16 Condition() {
    TW_STATUS status{};
    Call(DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    return status.ConditionCode;
  }
  void SetOption(const char* name, const char* value) {
    ASSERT_EQ(SetSourceOption(source_.Id, name, value).status, OptionStatus::kOk) << name;
  }
  // Sets up a one-bit Letter page. The corner is given in millimetres: 215.95 / 25.4 * 300 is
  // 2550.6 and 279.45 / 25.4 * 300 is 3300.6, a little over the wanted size, so that rounding down
  // gives 2550 by 3300.
  void LetterLineArt() {
    for (auto [name, value] : {std::pair{"mode", "Gray"}, {"depth", "1"}, {"resolution", "300"}, {"br-x", "215.95"},
                               {"br-y", "279.45"}, {"test-picture", "Grid"}})
      SetOption(name, value);
  }
  TW_UINT16 SetCapability(TW_UINT16 cap, TW_UINT32 value) {
    TW_CAPABILITY capability{cap, TWON_ONEVALUE, MakeOneValue(TWTY_UINT16, value)};
    const TW_UINT16 result = Call(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
    // The container stays the caller's after MSG_SET, so it is freed whether or not the source
    // accepted the value.
    GlobalFree(capability.hContainer);
    return result;
  }
  TW_UINT16 Enable(bool showUI) {
    TW_USERINTERFACE ui{TW_BOOL(showUI), 0, 0};
    return Call(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
  }
  TW_UINT16 Disable() {
    TW_USERINTERFACE ui{0, 0, 0};
    return Call(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
  }
  // Offers messages until the source names an event; MSG_NULL after 30 s.
  TW_UINT16 NextEvent() {
    for (int i = 0; i < 300; ++i) {
      WaitForSourceEvent(100);
      MSG message{};
      // There is no window whose queue could deliver messages, so one with the source's own number
      // is made up to give it a chance to report.
      message.message = kSourceEventMessage;
      TW_EVENT event{&message, MSG_NULL};
      // The source claims this message even when it has nothing to tell; TWMessage then stays
      // MSG_NULL and the loop waits again.
      EXPECT_EQ(Call(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_DSEVENT);
      if (event.TWMessage != MSG_NULL) return event.TWMessage;
    }
    return MSG_NULL;
  }
  // Fetches strips until the source answers anything but TWRC_SUCCESS. That last answer is kept
  // too: in a complete scan it is TWRC_XFERDONE and carries the final rows.
  std::vector<Strip> Strips(uint32_t bufferBytes) {
    std::vector<uint8_t> buffer(bufferBytes);
    std::vector<Strip> strips;
    for (;;) {
      TW_IMAGEMEMXFER transfer{};
      // The memory belongs to the application and is passed as a pointer, not as a global memory
      // handle.
      transfer.Memory.Flags = TWMF_APPOWNS | TWMF_POINTER;
      transfer.Memory.Length = bufferBytes;
      transfer.Memory.TheMem = buffer.data();
      const TW_UINT16 result = Call(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &transfer);
      // The bytes are copied before the next round overwrites the buffer. A failed transfer
      // contributes none, and its BytesWritten is not looked at.
      strips.push_back({result, transfer.Rows, transfer.BytesPerRow, transfer.YOffset,
                        std::vector<uint8_t>(buffer.begin(), buffer.begin() + (result <= TWRC_XFERDONE &&
                                                                                       result != TWRC_FAILURE
                                                                                   ? transfer.BytesWritten
                                                                                   : 0))});
      // The limit ends the loop for a source that never reports the end of the image.
      if (result != TWRC_SUCCESS || strips.size() > 10000) return strips;
    }
  }
  std::vector<uint8_t> Joined(const std::vector<Strip>& strips) {
    std::vector<uint8_t> all;
    for (const Strip& strip : strips) all.insert(all.end(), strip.bytes.begin(), strip.bytes.end());
    return all;
  }

  // The two identities go with the triplets. Both are filled in SetUp, so Call must not be used
  // before that.
  TW_IDENTITY app_{};
  TW_IDENTITY source_{};
};

TEST_F(SaneSourceTest, OffersMemoryTransferOnlyAndBothFlavours) {
  // Only the capability is named; MSG_GET fills in the container and its type, and the caller then
  // frees the container.
  TW_CAPABILITY mechanism{ICAP_XFERMECH, 0, 0};
  ASSERT_EQ(Call(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &mechanism), TWRC_SUCCESS);
  EXPECT_EQ(CapabilityValue(mechanism.ConType, mechanism.hContainer), TWSX_MEMORY);
  GlobalFree(mechanism.hContainer);
  // Native transfer is a valid TWAIN value that this source does not offer, hence a bad value and
  // not a bad capability.
  EXPECT_EQ(SetCapability(ICAP_XFERMECH, TWSX_NATIVE), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_BADVALUE);
  EXPECT_EQ(SetCapability(ICAP_XFERMECH, TWSX_MEMORY), TWRC_SUCCESS);

  TW_CAPABILITY flavor{ICAP_PIXELFLAVOR, 0, 0};
  ASSERT_EQ(Call(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &flavor), TWRC_SUCCESS);
  // The unary plus passes a copy. gtest takes its arguments by reference, which cannot bind to a
  // field of a packed structure.
  EXPECT_EQ(+flavor.ConType, TWON_ENUMERATION);
  EXPECT_EQ(CapabilityValue(flavor.ConType, flavor.hContainer), TWPF_VANILLA) << "SANE's line art: 1 is black";
  GlobalFree(flavor.hContainer);

  // A number the source does not know must fail with its own condition, TWCC_BADCAP, and must not
  // leave a container behind.
  TW_CAPABILITY unknown{0x1234, 0, 0};
  EXPECT_EQ(Call(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &unknown), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_BADCAP);
  EXPECT_EQ(GlobalBlockCount(), 0u) << "every container was the caller's to free";
}

TEST_F(SaneSourceTest, ScanArrivesInWholeRowStripsEndingWithTransferDone) {
  LetterLineArt();
  TW_SETUPMEMXFER setup{};
  ASSERT_EQ(Call(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup), TWRC_SUCCESS);
  // One row is the smallest buffer: 2550 bits are 318.75 bytes, so 319.
  EXPECT_EQ(+setup.MinBufSize, 319u);
  // The preferred size is a multiple of a row, so a buffer of that size is filled without
  // splitting one.
  EXPECT_EQ(+setup.Preferred % 319, 0u);
  ASSERT_EQ(Enable(false), TWRC_SUCCESS);
  EXPECT_EQ(Enable(false), TWRC_FAILURE) << "enabled already";
  EXPECT_EQ(Condition(), TWCC_SEQERROR);
  ASSERT_EQ(NextEvent(), MSG_XFERREADY);

  TW_IMAGEINFO info{};
  ASSERT_EQ(Call(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_SUCCESS);
  EXPECT_EQ(+info.PixelType, TWPT_BW);
  EXPECT_EQ(+info.ImageWidth, 2550);
  EXPECT_EQ(+info.ImageLength, 3300);
  EXPECT_EQ(+info.BitsPerPixel, 1);
  EXPECT_EQ(+info.XResolution.Whole, 300);
  EXPECT_EQ(+info.YResolution.Whole, 300);

  const std::vector<Strip> strips = Strips(setup.Preferred);
  ASSERT_GT(strips.size(), 1u);
  uint32_t rows = 0;
  for (size_t i = 0; i < strips.size(); ++i) {
    // Only the last strip may say the transfer is done; an earlier one would cut the image short.
    EXPECT_EQ(strips[i].result, i + 1 == strips.size() ? TWRC_XFERDONE : TWRC_SUCCESS) << i;
    EXPECT_EQ(strips[i].bytesPerRow, 319u);
    // Each strip starts at the row where the one before ended, so there are neither gaps nor
    // overlaps.
    EXPECT_EQ(strips[i].yOffset, rows);
    rows += strips[i].rows;
  }
  EXPECT_EQ(rows, 3300u);

  TW_PENDINGXFERS pending{};
  // Needed even after the last strip: it ends the transfer, and a count of 0 means that no further
  // image is waiting.
  ASSERT_EQ(Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
  EXPECT_EQ(+pending.Count, 0);
  EXPECT_EQ(Disable(), TWRC_SUCCESS) << "back to enabled, so it can be disabled";
}

TEST_F(SaneSourceTest, ChocolateIsTheSameScanInverted) {
  LetterLineArt();
  // Indexed by the flavour itself: TWAIN numbers chocolate 0 and vanilla 1.
  std::vector<uint8_t> scans[2];
  for (TW_UINT16 flavor : {TWPF_VANILLA, TWPF_CHOCOLATE}) {
    // The flavour is chosen before enabling, as the source refuses capabilities afterwards.
    ASSERT_EQ(SetCapability(ICAP_PIXELFLAVOR, flavor), TWRC_SUCCESS);
    ASSERT_EQ(Enable(false), TWRC_SUCCESS);
    ASSERT_EQ(NextEvent(), MSG_XFERREADY);
    TW_IMAGEINFO info{};
    ASSERT_EQ(Call(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_SUCCESS);
    // 64 KB holds 205 rows of 319 bytes. Joining the strips makes the comparison independent of
    // where they were cut.
    scans[flavor] = Joined(Strips(64 * 1024));
    TW_PENDINGXFERS pending{};
    ASSERT_EQ(Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
    ASSERT_EQ(Disable(), TWRC_SUCCESS);
  }
  // The sizes are asserted first, because the loop below indexes both scans with one counter.
  ASSERT_EQ(scans[0].size(), size_t(319) * 3300);
  ASSERT_EQ(scans[1].size(), scans[0].size());
  // 2,550 pixels fill 318 bytes and 6 bits of the 319th; the device's pad
  // bits are not the same from scan to scan.
  size_t inverted = 0;
  for (size_t i = 0; i < scans[0].size(); ++i) {
    // In the last byte of a row 0xFC keeps the six high bits, the real pixels, and masks out the
    // two pad bits.
    const uint8_t pixels = i % 319 == 318 ? 0xFC : 0xFF;
    // Matches are counted and compared once; a check per byte could print over a million failures.
    inverted += (scans[1][i] & pixels) == (uint8_t(~scans[0][i]) & pixels);
  }
  EXPECT_EQ(inverted, scans[0].size());
}

TEST_F(SaneSourceTest, TransferTripletsWaitForTheirState) {
  TW_IMAGEINFO info{};
  EXPECT_EQ(Call(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_FAILURE) << "no image before a scan";
  EXPECT_EQ(Condition(), TWCC_SEQERROR);
  EXPECT_EQ(Disable(), TWRC_FAILURE) << "not enabled";
  TW_PENDINGXFERS pending{};
  EXPECT_EQ(Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_FAILURE);
  ASSERT_EQ(Enable(false), TWRC_SUCCESS);
  EXPECT_EQ(SetCapability(ICAP_XFERMECH, TWSX_MEMORY), TWRC_FAILURE) << "capabilities are set before enabling";
  ASSERT_EQ(NextEvent(), MSG_XFERREADY);
  EXPECT_EQ(Disable(), TWRC_FAILURE) << "an image waits";
  // MSG_RESET drops the waiting image without fetching it, which is what allows the source to be
  // disabled afterwards.
  EXPECT_EQ(Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(+pending.Count, 0);
  EXPECT_EQ(Disable(), TWRC_SUCCESS);
}

TEST_F(SaneSourceTest, ForeignMessagesAreNotTheSources) {
  ASSERT_EQ(Enable(false), TWRC_SUCCESS);
  MSG other{};
  other.message = 0x0200;  // a mouse move
  TW_EVENT event{&other, MSG_NULL};
  // This answer tells the application to handle the message itself; claiming it would take the
  // mouse away from the program.
  EXPECT_EQ(Call(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_NOTDSEVENT);
  // The scan is let finish: the test backend stops a reader thread still at
  // work in a way that can leave a lock of the process taken.
  EXPECT_EQ(NextEvent(), MSG_XFERREADY);
  TW_PENDINGXFERS pending{};
  // Discards the finished scan, so no image is pending when TearDown resets the manager.
  EXPECT_EQ(Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
}

TEST_F(SaneSourceTest, ItsOwnDialogNeedsTheWindowLayer) {
  EXPECT_EQ(Enable(true), TWRC_FAILURE);
  // The condition sets this refusal apart from the sequence errors above: the state is right, but
  // the operation cannot be carried out.
  EXPECT_EQ(Condition(), TWCC_OPERATIONERROR);
}

}  // namespace
}  // namespace tessaly::test
