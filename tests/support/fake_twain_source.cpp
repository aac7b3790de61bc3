/*
 * Plays a TWAIN source from a script and logs each call in a record shared with the test, which
 * outlives the source. Enabling it raises one ready event, which the next DAT_EVENT reports as
 * MSG_XFERREADY; the caller then asks for buffer sizes and image information and draws strips
 * until TWRC_XFERDONE. Row contents come from a formula, so a test can work out what any row held
 * without storing it.
 */
#include "tests/support/fake_twain_source.h"

#include <algorithm>
#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/scan/capability_blocks.h"
#include "platform/scan/source_events.h"

namespace tessaly::test {
namespace {

class FakeSource final : public DataSource {
public:
  FakeSource(const FakeImageScript& script, std::shared_ptr<FakeSourceRecord> record)
      : script_(script), record_(std::move(record)) {
    record_->open = true;
  }
  ~FakeSource() override { record_->open = false; }

  TW_UINT16 Entry(TW_IDENTITY*, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) override {
    // Logged before the call is handled, so refused and unknown calls are counted too.
    record_->calls.push_back({group, dat, msg});
    if (group == DG_CONTROL && dat == DAT_CAPABILITY) return Capability(msg, static_cast<TW_CAPABILITY*>(data));
    if (group == DG_CONTROL && dat == DAT_USERINTERFACE) {
      if (msg == MSG_ENABLEDS) {
        ++record_->enabled;
        enabled_ = true;
        ready_ = true;
        SignalSourceEvent();
      }
      if (msg == MSG_DISABLEDS) enabled_ = false;
      return TWRC_SUCCESS;
    }
    if (group == DG_CONTROL && dat == DAT_EVENT) {
      auto* event = static_cast<TW_EVENT*>(data);
      // Readiness is reported once and then cleared; later events give MSG_NULL, so one enabling
      // starts one transfer.
      event->TWMessage = ready_ ? MSG_XFERREADY : MSG_NULL;
      ready_ = false;
      return TWRC_DSEVENT;
    }
    if (group == DG_CONTROL && dat == DAT_SETUPMEMXFER) {
      if (script_.failSetup) return TWRC_FAILURE;
      auto* setup = static_cast<TW_SETUPMEMXFER*>(data);
      // Without a preferred size the buffer holds exactly one strip: 5 rows of 319 bytes ask for
      // 1595.
      const uint32_t preferred =
          script_.preferredBuffer ? script_.preferredBuffer : script_.rowsPerStrip * script_.bytesPerRow;
      *setup = TW_SETUPMEMXFER{script_.bytesPerRow, preferred, preferred};
      return TWRC_SUCCESS;
    }
    if (group == DG_IMAGE && dat == DAT_IMAGEINFO) return ImageInfo(static_cast<TW_IMAGEINFO*>(data));
    if (group == DG_IMAGE && dat == DAT_IMAGEMEMXFER) return Strip(static_cast<TW_IMAGEMEMXFER*>(data));
    if (group == DG_CONTROL && dat == DAT_PENDINGXFERS) {
      auto* pending = static_cast<TW_PENDINGXFERS*>(data);
      // Only MSG_ENDXFER reports the scripted count; after a reset nothing is pending.
      pending->Count = msg == MSG_ENDXFER ? script_.pendingAfterEnd : 0;
      return TWRC_SUCCESS;
    }
    return TWRC_FAILURE;
  }
  TW_UINT16 Condition() const override { return TWCC_SUCCESS; }
  // An enabled source cannot be closed, so the caller has to disable it first.
  bool Closable() const override { return !enabled_; }

private:
  TW_UINT16 Capability(TW_UINT16 msg, TW_CAPABILITY* capability) {
    if (capability->Cap == ICAP_XFERMECH && msg == MSG_SET) return TWRC_SUCCESS;
    if (capability->Cap != ICAP_PIXELFLAVOR || msg != MSG_GET) return TWRC_FAILURE;
    switch (script_.flavorAnswer) {
      case FlavorAnswer::kNone:
        return TWRC_FAILURE;
      case FlavorAnswer::kOneValue:
        capability->ConType = TWON_ONEVALUE;
        capability->hContainer = MakeOneValue(script_.flavorItemType, script_.flavor);
        return TWRC_SUCCESS;
      case FlavorAnswer::kEnumeration: {
        // The current one among others, so only CurrentIndex finds it.
        const TW_UINT32 other = script_.flavor == TWPF_VANILLA ? TWPF_CHOCOLATE : TWPF_VANILLA;
        capability->ConType = TWON_ENUMERATION;
        // The current index is 2 and the default index 0, so a reader that takes the first or the
        // default item gets the opposite flavour.
        capability->hContainer = MakeEnumeration(script_.flavorItemType, {other, other, script_.flavor, other}, 2, 0);
        return TWRC_SUCCESS;
      }
    }
    return TWRC_FAILURE;
  }

  TW_UINT16 ImageInfo(TW_IMAGEINFO* info) {
    if (script_.failImageInfo) return TWRC_FAILURE;
    std::memset(info, 0, sizeof(*info));
    info->XResolution = script_.xResolution;
    info->YResolution = script_.yResolution;
    info->ImageWidth = script_.width;
    info->ImageLength = script_.height;
    info->SamplesPerPixel = 1;
    info->BitsPerSample[0] = script_.pixelType == TWPT_BW ? 1 : 8;
    info->BitsPerPixel = info->BitsPerSample[0];
    info->PixelType = script_.pixelType;
    return TWRC_SUCCESS;
  }

  TW_UINT16 Strip(TW_IMAGEMEMXFER* transfer) {
    // Counted on failing calls too, so a scripted failure happens once and a further request would
    // deliver rows again.
    const int strip = strips_++;
    if (strip == script_.failingStrip) return script_.failure;
    const int32_t rowsTotal = script_.height + script_.extraRows;
    const uint32_t fitting = transfer->Memory.Length / script_.bytesPerRow;
    // The smallest of the strip size, the whole rows that fit the buffer and the rows left: 12
    // rows in strips of 5 come as 5, 5 and 2. The difference cannot go negative, since `sent_`
    // never passes `rowsTotal`.
    uint32_t rows = std::min<uint32_t>({script_.rowsPerStrip, fitting, uint32_t(rowsTotal - sent_)});
    if (script_.endlessEmptyStrips) rows = 0;
    auto* out = static_cast<uint8_t*>(transfer->Memory.TheMem);
    for (uint32_t r = 0; r < rows; ++r) {
      const std::vector<uint8_t> row = FakeRow(script_, sent_ + int32_t(r));
      std::memcpy(out + size_t(r) * script_.bytesPerRow, row.data(), row.size());
    }
    transfer->Compression = TWCP_NONE;
    transfer->BytesPerRow = script_.bytesPerRow;
    transfer->Columns = TW_UINT32(script_.width);
    transfer->Rows = rows;
    transfer->XOffset = 0;
    transfer->YOffset = TW_UINT32(sent_);
    transfer->BytesWritten = rows * script_.bytesPerRow;
    // Endless full strips leave `sent_` alone, so the same rows come again and the end is never
    // reached.
    if (!script_.endlessFullStrips) sent_ += int32_t(rows);
    if (script_.endlessEmptyStrips || script_.endlessFullStrips) return TWRC_SUCCESS;
    if (sent_ < rowsTotal) return TWRC_SUCCESS;
    // When the last rows go out without `lastStripDone`, the answer is TWRC_SUCCESS; the next call
    // finds no rows left and ends the transfer.
    if (script_.lastStripDone || rows == 0) return TWRC_XFERDONE;
    return TWRC_SUCCESS;
  }

  FakeImageScript script_;
  std::shared_ptr<FakeSourceRecord> record_;
  bool enabled_ = false;
  bool ready_ = false;
  int strips_ = 0;
  int32_t sent_ = 0;
};

}  // namespace

int FakeSourceRecord::count(TW_UINT16 dat, TW_UINT16 msg) const {
  // The data group is not compared.
  return int(std::count_if(calls.begin(), calls.end(),
                           [&](const Triplet& call) { return call.dat == dat && call.msg == msg; }));
}

std::vector<uint8_t> FakeRow(const FakeImageScript& script, int32_t row) {
  std::vector<uint8_t> bytes(script.bytesPerRow);
  // Neighbouring rows differ by 37 and neighbouring bytes by 11, modulo 256, so a shifted or
  // misplaced row shows up. Row 2, byte 3 is 74 + 33 + 5 = 112.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t((row * 37 + int(i) * 11 + 5) & 0xFF);
  return bytes;
}

std::vector<SourceListing> FakeSourceProvider::List() { return {SourceListing{kName, "Test", "Strips", "fake"}}; }

std::unique_ptr<DataSource> FakeSourceProvider::Open(const std::string&, std::string*, TW_UINT16*) {
  // Sources opened from one provider share its record, so their calls add up.
  return std::make_unique<FakeSource>(script_, record_);
}

}  // namespace tessaly::test
