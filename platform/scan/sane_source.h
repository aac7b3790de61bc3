// The data source of one SANE device: the TWAIN source states and triplets
// the application uses, over the device's options and a background reader.
//
// States (TWAIN's numbers): 4 open, 5 enabled, 6 an image is ready, 7 it is
// being transferred. Enabling with the user interface shows the scanner's
// dialog with the settings it was last scanned with (remembered_settings.h),
// whose Scan button starts a read (and remembers them); enabling without it
// starts the read at once, with the device's settings as they are. A read runs on its own thread; when it ends the source
// signals (source_events.h) and the next MSG_PROCESSEVENT takes the image
// (state 6, MSG_XFERREADY). A failed or cancelled read keeps state 5: the
// dialog says why, or, without a dialog, the source asks to be closed
// (MSG_CLOSEDSREQ) and FailureText says why.
//
// Transfers are buffered memory transfers of whole rows as the device sends
// them (BytesPerRow = its bytes per line), top to bottom; the last strip
// comes with TWRC_XFERDONE. The pixel flavour is vanilla (SANE's line art:
// 1 = black), or chocolate when the application sets it (the source then
// inverts). With a document feeder, one image is pending after each
// transfer (Count 0xFFFF) and the next page is read when it is asked for.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/base/handles.h"
#include "platform/scan/data_source.h"
#include "platform/scan/sane_device.h"
#include "platform/scan/sane_reader.h"
#include "platform/scan/sane_session.h"
#include "platform/scan/source_ui.h"

namespace tessaly {

class SaneSource final : public DataSource, public ScannerControls {
public:
  SaneSource(std::unique_ptr<SaneDevice> device, SaneDeviceListing listing);
  ~SaneSource() override;

  TW_UINT16 Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) override;
  TW_UINT16 Condition() const override { return condition_; }
  bool Closable() const override { return state_ == kOpen; }
  OptionOutcome SetDeviceOption(const std::string& name, const std::string& value) override;
  void PreferLineArt() override;
  std::vector<std::pair<std::string, std::string>> DeviceOptions() const override;
  std::string FailureText() const override { return failure_; }

  std::string Title() const override;
  SaneDevice& Device() override { return *device_; }
  bool Reading() const override { return reader_.Running(); }
  bool Busy() const override { return reader_.Running() || state_ >= kReady; }
  int Percent() const override { return reader_.Percent(); }
  bool EventWaiting() const override { return reader_.Finished() || !events_.empty(); }
  void StartScan() override;
  void CancelScan() override { reader_.Cancel(); }
  void RequestClose() override;

  int State() const { return state_; }

private:
  static constexpr int kOpen = 4;
  static constexpr int kEnabled = 5;
  static constexpr int kReady = 6;
  static constexpr int kTransferring = 7;

  TW_UINT16 Fail(TW_UINT16 condition);
  TW_UINT16 Capability(TW_UINT16 msg, TW_CAPABILITY* capability);
  TW_UINT16 UserInterface(TW_UINT16 msg, const TW_USERINTERFACE* ui);
  TW_UINT16 ProcessEvent(TW_EVENT* event);
  TW_UINT16 SetupMemoryTransfer(TW_SETUPMEMXFER* setup);
  TW_UINT16 ImageInformation(TW_IMAGEINFO* info);
  TW_UINT16 MemoryTransfer(TW_IMAGEMEMXFER* transfer);
  TW_UINT16 PendingTransfers(TW_UINT16 msg, TW_PENDINGXFERS* pending);

  // Takes the frame of a reader that has finished.
  void Poll();
  void TakeFrame(ScannedFrame frame);
  // In state 6 without an image (the feeder's next page): reads it now.
  bool EnsureFrame();
  void DropFrame();
  void Show(const std::string& message);

  std::unique_ptr<SaneDevice> device_;
  SaneDeviceListing listing_;
  SaneReader reader_;
  std::unique_ptr<ScannerDialog> dialog_;
  std::deque<TW_UINT16> events_;
  int state_ = kOpen;
  bool showUI_ = false;
  ScannedFrame frame_;
  bool frameReady_ = false;
  size_t rowsSent_ = 0;
  double xDpi_ = 0;
  double yDpi_ = 0;
  bool feeder_ = false;
  TW_UINT16 pixelFlavor_ = TWPF_VANILLA;
  TW_UINT16 condition_ = TWCC_SUCCESS;
  std::string failure_;
};

}  // namespace tessaly
