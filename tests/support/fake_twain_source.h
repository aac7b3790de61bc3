// A scripted data source for the transfer tests: it answers the triplets
// the program sends with an image laid out as the script says (row length,
// strip sizes, pixel flavour, a failure part-way, more images pending), and
// logs every triplet it gets. Registered with the real source manager as
// "fake:strips" (FakeSourceProvider).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/twain.h"
#include "platform/scan/data_source.h"

namespace tessaly::test {

enum class FlavorAnswer { kNone, kOneValue, kEnumeration };

struct FakeImageScript {
  int32_t width = 2550;
  int32_t height = 12;
  uint32_t bytesPerRow = 319;     // the row length the source sends
  uint32_t rowsPerStrip = 5;      // rows per call (the buffer may hold fewer)
  int32_t extraRows = 0;          // rows sent beyond `height`
  TW_INT16 pixelType = TWPT_BW;
  TW_FIX32 xResolution{300, 0};
  TW_FIX32 yResolution{300, 0};
  FlavorAnswer flavorAnswer = FlavorAnswer::kOneValue;
  TW_UINT16 flavorItemType = TWTY_UINT16;
  TW_UINT32 flavor = TWPF_CHOCOLATE;
  // The last strip comes with TWRC_XFERDONE; false: TWRC_SUCCESS, then one
  // more call answers TWRC_XFERDONE with nothing.
  bool lastStripDone = true;
  // The strip (0-based) whose call fails instead, with this result; -1 none.
  int failingStrip = -1;
  TW_UINT16 failure = TWRC_FAILURE;
  TW_UINT16 pendingAfterEnd = 0;  // Count after MSG_ENDXFER
  bool failSetup = false;         // DAT_SETUPMEMXFER fails
  bool failImageInfo = false;     // DAT_IMAGEINFO fails
  uint32_t preferredBuffer = 0;   // 0: rowsPerStrip x bytesPerRow
  // Strips answer Rows 0 and TWRC_SUCCESS for ever.
  bool endlessEmptyStrips = false;
  bool endlessFullStrips = false;
};

struct Triplet {
  TW_UINT32 group;
  TW_UINT16 dat;
  TW_UINT16 msg;
};

struct FakeSourceRecord {
  std::vector<Triplet> calls;
  int enabled = 0;   // MSG_ENABLEDS answered with success
  bool open = false;
  int count(TW_UINT16 dat, TW_UINT16 msg) const;
};

// The bytes of row `row` as the source sends them (bytesPerRow of them): a
// pattern that differs from row to row and byte to byte.
std::vector<uint8_t> FakeRow(const FakeImageScript& script, int32_t row);

class FakeSourceProvider final : public SourceProvider {
public:
  static constexpr const char* kName = "fake:strips";
  explicit FakeSourceProvider(FakeImageScript script) : script_(std::move(script)) {}

  std::vector<SourceListing> List() override;
  bool Owns(const std::string& deviceName) override { return deviceName == kName; }
  std::unique_ptr<DataSource> Open(const std::string& deviceName, std::string* failure,
                                   TW_UINT16* condition) override;

  FakeSourceRecord& record() { return *record_; }
  FakeImageScript& script() { return script_; }

private:
  FakeImageScript script_;
  std::shared_ptr<FakeSourceRecord> record_ = std::make_shared<FakeSourceRecord>();
};

}  // namespace tessaly::test
