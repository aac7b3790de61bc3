// Reading one frame from a SANE device on a background thread, so that a
// slow device never holds up the user-interface thread.
//
// Contract:
// - Start runs sane_start, then sane_read until the frame ends, then
//   sane_cancel, all on its own thread; the caller makes no other call on
//   that device until the reader has finished (Finished()) and been taken.
// - `finished` is called once, on the reader's thread, when it ends; it
//   must only signal (it may not touch windows or the device).
// - Cancel asks the thread to stop at its next read; the frame then ends
//   with SANE_STATUS_CANCELLED, at most kEarlyStopSettle later than the
//   read it was waiting for (see sane_reader.cpp). Take joins the thread and hands over what
//   was read; the reader can then be started again.
// - The frame holds whole rows only; `parameters.lines` is the number of
//   rows received (a hand scanner reports no height in advance). A frame
//   larger than kMaxFrameBytes ends with SANE_STATUS_NO_MEM.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <sane/sane.h>

namespace tessaly {

constexpr size_t kMaxFrameBytes = size_t(1) << 30;
constexpr size_t kSaneReadChunk = 64 * 1024;

struct ScannedFrame {
  SANE_Status status = SANE_STATUS_GOOD;  // GOOD: the frame is complete
  SANE_Parameters parameters{};
  std::vector<uint8_t> bytes;             // parameters.lines x bytes_per_line
};

class SaneReader {
public:
  SaneReader() = default;
  ~SaneReader();
  SaneReader(const SaneReader&) = delete;
  SaneReader& operator=(const SaneReader&) = delete;

  void Start(SANE_Handle handle, std::function<void()> finished);
  void Cancel() { cancel_ = true; }
  bool Running() const { return thread_.joinable(); }
  bool Finished() const { return Running() && done_; }
  ScannedFrame Take();
  // Per cent of the frame read so far; -1 while the height is unknown.
  int Percent() const { return percent_; }

private:
  void Read(SANE_Handle handle);

  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> percent_{0};
  std::function<void()> finished_;
  ScannedFrame frame_;
};

}  // namespace tessaly
