/*
 * Turns TWAIN triplets into work on one SANE device, with state_ deciding which requests are
 * accepted. Entry dispatches them; a scan runs on the reader's thread, and Poll, called from
 * ProcessEvent, collects the finished frame and queues the event that announces it. MemoryTransfer
 * copies strips out of frame_ until rowsSent_ reaches its height. PendingTransfers then drops the
 * frame and either returns to state 5 or stays in 6 for the feeder's next page, which EnsureFrame
 * reads while the caller waits. Refused triplets go through Fail, whose condition code is kept for
 * DAT_STATUS.
 */
#include "platform/scan/sane_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/scan/capability_blocks.h"
#include "platform/scan/remembered_settings.h"
#include "platform/scan/scan_settings.h"
#include "platform/scan/source_events.h"

namespace tessaly {
namespace {

constexpr uint32_t kPreferredStripBytes = 64 * 1024;
constexpr uint32_t kLargestStripBytes = 1024 * 1024;
constexpr TW_UINT16 kMorePagesUnknown = 0xFFFF;

// A TW_FIX32 is a signed whole part plus a fraction in 1/65536ths that is added to it, hence floor
// and not truncation: 300.5 becomes 300 and 32768, -0.25 becomes -1 and 49152.
TW_FIX32 ToFix32(double value) {
  const double whole = std::floor(value);
  TW_FIX32 fix{};
  fix.Whole = static_cast<TW_INT16>(whole);
  fix.Frac = static_cast<TW_UINT16>(std::lround((value - whole) * 65536.0) & 0xFFFF);
  return fix;
}

std::string ScanFailureText(SANE_Status status) {
  switch (status) {
    case SANE_STATUS_CANCELLED:
      return "The scan was cancelled.";
    case SANE_STATUS_NO_MEM:
      return "The scan is too large to be held in memory.";
    default:
      return "The scanner reported: " + SaneStatusText(status) + ".";
  }
}

}  // namespace

SaneSource::SaneSource(std::unique_ptr<SaneDevice> device, SaneDeviceListing listing)
    : device_(std::move(device)), listing_(std::move(listing)) {}

SaneSource::~SaneSource() {
  // The dialog was given a reference to this source, so it goes first. Take joins the reading
  // thread before device_ is destroyed; otherwise the handle would be closed under a running
  // sane_read.
  dialog_.reset();
  reader_.Cancel();
  reader_.Take();
}

std::string SaneSource::Title() const {
  std::string title = listing_.vendor;
  if (!listing_.model.empty()) title += (title.empty() ? "" : " ") + listing_.model;
  // Two devices of one model differ by their device name.
  return title.empty() ? listing_.name : title + " (" + listing_.name + ")";
}

// Lets a handler record the condition and return in one statement. A later failure overwrites an
// unread one; a success leaves it in place.
TW_UINT16 SaneSource::Fail(TW_UINT16 condition) {
  condition_ = condition;
  return TWRC_FAILURE;
}

TW_UINT16 SaneSource::Entry(TW_IDENTITY*, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  // The handlers rely on this check and do not test data themselves.
  if (!data) return Fail(TWCC_BADVALUE);
  if (group == DG_CONTROL) {
    switch (dat) {
      case DAT_CAPABILITY:
        return Capability(msg, static_cast<TW_CAPABILITY*>(data));
      case DAT_USERINTERFACE:
        return UserInterface(msg, static_cast<const TW_USERINTERFACE*>(data));
      case DAT_EVENT:
        return msg == MSG_PROCESSEVENT ? ProcessEvent(static_cast<TW_EVENT*>(data)) : Fail(TWCC_BADPROTOCOL);
      case DAT_SETUPMEMXFER:
        return msg == MSG_GET ? SetupMemoryTransfer(static_cast<TW_SETUPMEMXFER*>(data)) : Fail(TWCC_BADPROTOCOL);
      case DAT_PENDINGXFERS:
        return PendingTransfers(msg, static_cast<TW_PENDINGXFERS*>(data));
      case DAT_STATUS:
        if (msg != MSG_GET) return Fail(TWCC_BADPROTOCOL);
        static_cast<TW_STATUS*>(data)->ConditionCode = condition_;
        static_cast<TW_STATUS*>(data)->Reserved = 0;
        // Reading the condition clears it, so a second DAT_STATUS in a row reports success.
        condition_ = TWCC_SUCCESS;
        return TWRC_SUCCESS;
      default:
        return Fail(TWCC_BADPROTOCOL);
    }
  }
  if (group == DG_IMAGE && msg == MSG_GET) {
    if (dat == DAT_IMAGEINFO) return ImageInformation(static_cast<TW_IMAGEINFO*>(data));
    if (dat == DAT_IMAGEMEMXFER) return MemoryTransfer(static_cast<TW_IMAGEMEMXFER*>(data));
  }
  return Fail(TWCC_BADPROTOCOL);
}

TW_UINT16 SaneSource::Capability(TW_UINT16 msg, TW_CAPABILITY* capability) {
  struct Supported {
    TW_UINT16 cap;
    std::vector<TW_UINT32> values;
    TW_UINT32 defaultValue;
    TW_UINT16* current;
  };
  // There is one transfer mechanism, so its current value is a local: setting TWSX_MEMORY succeeds
  // and changes nothing that lasts.
  TW_UINT16 memoryOnly = TWSX_MEMORY;
  Supported supported[] = {
      {ICAP_XFERMECH, {TWSX_MEMORY}, TWSX_MEMORY, &memoryOnly},
      {ICAP_PIXELFLAVOR, {TWPF_CHOCOLATE, TWPF_VANILLA}, TWPF_VANILLA, &pixelFlavor_},
  };
  Supported* found = nullptr;
  for (Supported& entry : supported)
    if (entry.cap == capability->Cap) found = &entry;
  if (!found) return Fail(TWCC_BADCAP);
  // Gives the position in the list, or values.size() for a value that is not in it, which MSG_SET
  // takes as a refusal. For the pixel flavour, vanilla is index 1.
  auto indexOf = [&](TW_UINT32 value) {
    return TW_UINT32(std::find(found->values.begin(), found->values.end(), value) - found->values.begin());
  };
  switch (msg) {
    case MSG_GET:
      capability->ConType = TWON_ENUMERATION;
      capability->hContainer =
          MakeEnumeration(TWTY_UINT16, found->values, indexOf(*found->current), indexOf(found->defaultValue));
      break;
    case MSG_GETCURRENT:
    case MSG_GETDEFAULT:
      capability->ConType = TWON_ONEVALUE;
      capability->hContainer = MakeOneValue(TWTY_UINT16, msg == MSG_GETCURRENT ? *found->current : found->defaultValue);
      break;
    case MSG_SET: {
      if (state_ != kOpen) return Fail(TWCC_SEQERROR);
      const std::optional<TW_UINT32> value = ReadOneValue(capability->ConType, capability->hContainer);
      if (!value || indexOf(*value) == found->values.size()) return Fail(TWCC_BADVALUE);
      *found->current = static_cast<TW_UINT16>(*value);
      return TWRC_SUCCESS;
    }
    case MSG_RESET:
      if (state_ != kOpen) return Fail(TWCC_SEQERROR);
      *found->current = static_cast<TW_UINT16>(found->defaultValue);
      capability->ConType = TWON_ONEVALUE;
      capability->hContainer = MakeOneValue(TWTY_UINT16, found->defaultValue);
      break;
    default:
      return Fail(TWCC_BADPROTOCOL);
  }
  return capability->hContainer ? TWRC_SUCCESS : Fail(TWCC_LOWMEMORY);
}

TW_UINT16 SaneSource::UserInterface(TW_UINT16 msg, const TW_USERINTERFACE* ui) {
  if (msg == MSG_ENABLEDS) {
    if (state_ != kOpen) return Fail(TWCC_SEQERROR);
    showUI_ = ui->ShowUI != 0;
    failure_.clear();
    if (showUI_) {
      if (!DialogFactory()) return Fail(TWCC_OPERATIONERROR);
      RestoreScanSettings(*device_);
      // The state changes before the dialog is created because StartScan does nothing outside
      // state 5. If no dialog comes back, the state returns to open, so the source can still be
      // closed or enabled again.
      state_ = kEnabled;
      dialog_ = DialogFactory()(static_cast<HWND>(ui->hParent), *this);
      if (!dialog_) {
        state_ = kOpen;
        return Fail(TWCC_OPERATIONERROR);
      }
      return TWRC_SUCCESS;
    }
    state_ = kEnabled;
    // Success here means that enabling was accepted, not that the scan worked: a read that fails
    // is reported later through MSG_CLOSEDSREQ.
    StartScan();
    return TWRC_SUCCESS;
  }
  if (msg == MSG_DISABLEDS) {
    if (state_ != kEnabled) return Fail(TWCC_SEQERROR);
    dialog_.reset();
    reader_.Cancel();
    // Joins the thread and throws the frame away. This blocks until the sane_read in progress
    // returns.
    reader_.Take();
    // Events not yet delivered belong to the enabling that ends here; left in the queue, they
    // would turn up after the next one.
    events_.clear();
    state_ = kOpen;
    return TWRC_SUCCESS;
  }
  return Fail(TWCC_BADPROTOCOL);
}

TW_UINT16 SaneSource::ProcessEvent(TW_EVENT* event) {
  event->TWMessage = MSG_NULL;
  if (state_ < kEnabled) return TWRC_NOTDSEVENT;
  Poll();
  // One event leaves per call and the others wait. TWMessage is filled whatever message came in,
  // while the return value tells whether that message was the source's own.
  if (!events_.empty()) {
    event->TWMessage = events_.front();
    events_.pop_front();
  }
  const auto* message = static_cast<const MSG*>(event->pEvent);
  // The source's signal has no window; a message of the same number addressed to a window is left
  // to the application.
  const bool ours = message && IsNull(message->hwnd) && message->message == kSourceEventMessage;
  return ours ? TWRC_DSEVENT : TWRC_NOTDSEVENT;
}

void SaneSource::Poll() {
  // Finished is asked first because Take joins the thread and would otherwise hold up the message
  // loop for the rest of the scan.
  if (reader_.Finished()) TakeFrame(reader_.Take());
}

void SaneSource::TakeFrame(ScannedFrame frame) {
  // A read can end well without one whole row. There is nothing to transfer then, so it is treated
  // as a failure; this also keeps frames with a zero row length out of frame_.
  if (frame.status == SANE_STATUS_GOOD && frame.parameters.lines <= 0) frame.status = SANE_STATUS_IO_ERROR;
  if (frame.status == SANE_STATUS_GOOD) {
    frame_ = std::move(frame);
    frameReady_ = true;
    rowsSent_ = 0;
    if (state_ == kEnabled) {
      state_ = kReady;
      events_.push_back(MSG_XFERREADY);
    }
    Show("");
    return;
  }
  failure_ = frame.status == SANE_STATUS_NO_DOCS ? "The document feeder is empty." : ScanFailureText(frame.status);
  if (showUI_) {
    Show(failure_);
  } else if (state_ == kEnabled) {
    events_.push_back(MSG_CLOSEDSREQ);
  }
}

void SaneSource::StartScan() {
  if (state_ != kEnabled || reader_.Running()) return;
  if (showUI_) RememberScanSettings(*device_);
  // Read before Start because the handle is the reader's from then on, and needed later by
  // ImageInformation and PendingTransfers. An unknown horizontal resolution becomes 0; an unknown
  // vertical one takes the horizontal value.
  xDpi_ = HorizontalResolution(*device_).value_or(0);
  yDpi_ = VerticalResolution(*device_).value_or(xDpi_);
  feeder_ = FeedsPages(*device_);
  failure_.clear();
  reader_.Start(device_->handle(), [] { SignalSourceEvent(); });
  // Comes after Start so that the dialog finds Reading() already true.
  Show("");
}

void SaneSource::RequestClose() {
  reader_.Cancel();
  // MSG_DISABLEDS is accepted in state 5 only, so a waiting or half-sent image is given up here;
  // otherwise the application could not follow the close request.
  if (state_ >= kReady) {
    DropFrame();
    state_ = kEnabled;
  }
  events_.push_back(MSG_CLOSEDSREQ);
  SignalSourceEvent();
}

bool SaneSource::EnsureFrame() {
  if (frameReady_) return true;
  // No callback is needed, since Take waits for the thread on the next line. A reader that is
  // already running is waited for instead of started twice.
  if (!reader_.Running()) reader_.Start(device_->handle(), {});
  ScannedFrame frame = reader_.Take();
  if (frame.status == SANE_STATUS_GOOD && frame.parameters.lines > 0) {
    frame_ = std::move(frame);
    frameReady_ = true;
    rowsSent_ = 0;
    return true;
  }
  failure_ = frame.status == SANE_STATUS_NO_DOCS ? "The document feeder is empty." : ScanFailureText(frame.status);
  // This is also how a feeder batch ends: whether another page follows is not known until it is
  // read, so state 6 was kept, and the failed read leaves it for 5.
  state_ = kEnabled;
  Show(failure_);
  return false;
}

void SaneSource::DropFrame() {
  // Releases the pixels, which can be as much as kMaxFrameBytes, without waiting for the next
  // page.
  frame_ = ScannedFrame{};
  frameReady_ = false;
  rowsSent_ = 0;
}

void SaneSource::Show(const std::string& message) {
  if (dialog_) dialog_->Update(message);
}

TW_UINT16 SaneSource::SetupMemoryTransfer(TW_SETUPMEMXFER* setup) {
  if (state_ < kOpen || state_ > kReady) return Fail(TWCC_SEQERROR);
  SANE_Int bytesPerLine = 0;
  // A frame in hand gives the exact row length; before that, the device's estimate has to do.
  if (frameReady_) {
    bytesPerLine = frame_.parameters.bytes_per_line;
  } else if (const std::optional<SANE_Parameters> parameters = device_->Parameters()) {
    bytesPerLine = parameters->bytes_per_line;
  }
  if (bytesPerLine <= 0) return Fail(TWCC_OPERATIONERROR);
  const uint32_t row = uint32_t(bytesPerLine);
  setup->MinBufSize = row;
  // Sizes are rounded down to whole rows. With 319-byte rows the preferred size is 205 rows, 65395
  // bytes, and the largest is 3287 rows, 1048553 bytes. A row longer than the limit divides to 0,
  // and max then gives one row.
  setup->MaxBufSize = std::max(row, kLargestStripBytes / row * row);
  setup->Preferred = std::max(row, kPreferredStripBytes / row * row);
  return TWRC_SUCCESS;
}

TW_UINT16 SaneSource::ImageInformation(TW_IMAGEINFO* info) {
  if (state_ != kReady) return Fail(TWCC_SEQERROR);
  // For a feeder's next page the scan happens inside this call, so it can take as long as a page
  // does.
  if (!EnsureFrame()) return Fail(TWCC_OPERATIONERROR);
  const SANE_Parameters& p = frame_.parameters;
  std::memset(info, 0, sizeof(*info));
  info->XResolution = ToFix32(xDpi_);
  info->YResolution = ToFix32(yDpi_);
  info->ImageWidth = p.pixels_per_line;
  info->ImageLength = p.lines;
  info->Planar = 0;
  info->Compression = TWCP_NONE;
  if (p.format == SANE_FRAME_GRAY) {
    info->SamplesPerPixel = 1;
    info->BitsPerSample[0] = static_cast<TW_INT16>(p.depth);
    info->BitsPerPixel = static_cast<TW_INT16>(p.depth);
    info->PixelType = p.depth == 1 ? TWPT_BW : TWPT_GRAY;
  } else {
    // RGB in one frame, or the first of three single-colour frames.
    const bool interleaved = p.format == SANE_FRAME_RGB;
    info->SamplesPerPixel = 3;
    for (int i = 0; i < 3; ++i) info->BitsPerSample[i] = static_cast<TW_INT16>(p.depth);
    info->BitsPerPixel = static_cast<TW_INT16>(p.depth * 3);
    info->Planar = interleaved ? 0 : 1;
    info->PixelType = TWPT_RGB;
  }
  return TWRC_SUCCESS;
}

TW_UINT16 SaneSource::MemoryTransfer(TW_IMAGEMEMXFER* transfer) {
  if (state_ != kReady && state_ != kTransferring) return Fail(TWCC_SEQERROR);
  if (!EnsureFrame()) return Fail(TWCC_OPERATIONERROR);
  const SANE_Parameters& p = frame_.parameters;
  const size_t rowBytes = size_t(p.bytes_per_line);
  const size_t rowsTotal = size_t(p.lines);
  // After the last strip nothing more is given until MSG_ENDXFER has dropped the frame.
  if (rowsSent_ >= rowsTotal) return Fail(TWCC_SEQERROR);
  const TW_UINT32 flags = transfer->Memory.Flags;
  const TW_UINT32 length = transfer->Memory.Length;
  void* target = transfer->Memory.TheMem;
  if (flags & TWMF_HANDLE) target = GlobalLock(static_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(target)));
  else if (!(flags & TWMF_POINTER)) return Fail(TWCC_BADVALUE);
  // rowBytes is not zero here, because frames without rows were refused when they were taken. A
  // 65536-byte buffer holds 205 rows of 319 bytes; 3300 such rows go out as 16 full strips and one
  // of 20. A buffer shorter than one row is refused.
  const size_t rows = std::min(rowsTotal - rowsSent_, size_t(length) / rowBytes);
  if (!target || rows == 0) return Fail(TWCC_BADVALUE);
  // Set only once the buffer is accepted, so a refused first call leaves state 6 and can be
  // repeated with a larger buffer.
  state_ = kTransferring;
  const uint8_t* source = frame_.bytes.data() + rowsSent_ * rowBytes;
  auto* out = static_cast<uint8_t*>(target);
  const size_t bytes = rows * rowBytes;
  if (pixelFlavor_ == TWPF_CHOCOLATE) {
    // Whole bytes are inverted, including unused bits at the end of a row: 0xF0 goes out as 0x0F.
    // The stored frame stays as it was read.
    for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(~source[i]);
  } else {
    std::memcpy(out, source, bytes);
  }
  if (flags & TWMF_HANDLE) GlobalUnlock(static_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(transfer->Memory.TheMem)));
  transfer->Compression = TWCP_NONE;
  transfer->BytesPerRow = TW_UINT32(rowBytes);
  transfer->Columns = TW_UINT32(p.pixels_per_line);
  transfer->Rows = TW_UINT32(rows);
  transfer->XOffset = 0;
  // The row this strip starts at, which is why rowsSent_ is advanced only afterwards.
  transfer->YOffset = TW_UINT32(rowsSent_);
  transfer->BytesWritten = TW_UINT32(bytes);
  rowsSent_ += rows;
  return rowsSent_ == rowsTotal ? TWRC_XFERDONE : TWRC_SUCCESS;
}

TW_UINT16 SaneSource::PendingTransfers(TW_UINT16 msg, TW_PENDINGXFERS* pending) {
  pending->Reserved = 0;
  switch (msg) {
    case MSG_GET:
      pending->Count = state_ >= kReady ? (feeder_ ? kMorePagesUnknown : 1) : 0;
      return TWRC_SUCCESS;
    case MSG_ENDXFER:
      if (state_ != kReady && state_ != kTransferring) return Fail(TWCC_SEQERROR);
      DropFrame();
      pending->Count = feeder_ ? kMorePagesUnknown : 0;
      // With a feeder, state 6 now holds without a frame; the next image request makes EnsureFrame
      // read the page.
      state_ = feeder_ ? kReady : kEnabled;
      Show("");
      return TWRC_SUCCESS;
    // Gives up the rest of the batch: unlike MSG_ENDXFER, it goes to state 5 even with a feeder,
    // so no further page is read on request.
    case MSG_RESET:
      if (state_ != kReady && state_ != kTransferring) return Fail(TWCC_SEQERROR);
      DropFrame();
      pending->Count = 0;
      state_ = kEnabled;
      Show("");
      return TWRC_SUCCESS;
    default:
      return Fail(TWCC_BADPROTOCOL);
  }
}

OptionOutcome SaneSource::SetDeviceOption(const std::string& name, const std::string& value) {
  if (state_ != kOpen)
    return OptionOutcome{OptionStatus::kDeviceError, "The scanner's options cannot change while it scans.", false};
  return device_->SetFromText(name, value);
}

void SaneSource::PreferLineArt() {
  // The outcome is dropped because this is a preference: if the device refuses, no failure is
  // reported.
  if (state_ == kOpen && SupportedModes(*device_).lineArt) SelectMode(*device_, ScanMode::kLineArt);
}

std::vector<std::pair<std::string, std::string>> SaneSource::DeviceOptions() const {
  return device_->DescribeOptions();
}

}  // namespace tessaly
