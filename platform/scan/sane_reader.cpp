#include "platform/scan/sane_reader.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace tessaly {
namespace {

// Some backends (SANE's own test device among them) stop their reader thread
// with an asynchronous cancel in sane_cancel; caught inside malloc or random()
// it leaves a C library lock taken and the process hangs. A frame that ends
// early is given this long for that thread to fill the pipe and block, or to
// finish, before it is stopped.
constexpr std::chrono::milliseconds kEarlyStopSettle{50};

void KeepWholeRows(ScannedFrame& frame) {
  const SANE_Int bytesPerLine = frame.parameters.bytes_per_line;
  if (bytesPerLine <= 0) {
    frame.bytes.clear();
    frame.parameters.lines = 0;
    return;
  }
  const size_t rows = frame.bytes.size() / static_cast<size_t>(bytesPerLine);
  frame.bytes.resize(rows * static_cast<size_t>(bytesPerLine));
  frame.parameters.lines = static_cast<SANE_Int>(rows);
}

}  // namespace

SaneReader::~SaneReader() {
  if (!Running()) return;
  Cancel();
  thread_.join();
}

void SaneReader::Start(SANE_Handle handle, std::function<void()> finished) {
  if (Running()) return;
  cancel_ = false;
  done_ = false;
  percent_ = 0;
  frame_ = ScannedFrame{};
  finished_ = std::move(finished);
  thread_ = std::thread([this, handle] { Read(handle); });
}

ScannedFrame SaneReader::Take() {
  if (thread_.joinable()) thread_.join();
  ScannedFrame frame = std::move(frame_);
  frame_ = ScannedFrame{};
  return frame;
}

void SaneReader::Read(SANE_Handle handle) {
  ScannedFrame& frame = frame_;
  frame.status = sane_start(handle);
  if (frame.status == SANE_STATUS_GOOD) frame.status = sane_get_parameters(handle, &frame.parameters);
  if (frame.status == SANE_STATUS_GOOD) {
    const SANE_Parameters& p = frame.parameters;
    const int64_t expected = p.lines > 0 && p.bytes_per_line > 0 ? int64_t(p.lines) * p.bytes_per_line : -1;
    percent_ = expected > 0 ? 0 : -1;
    try {
      if (expected > 0 && size_t(expected) <= kMaxFrameBytes) frame.bytes.reserve(size_t(expected));
      std::vector<uint8_t> chunk(kSaneReadChunk);
      for (;;) {
        if (cancel_) {
          frame.status = SANE_STATUS_CANCELLED;
          break;
        }
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, chunk.data(), static_cast<SANE_Int>(chunk.size()), &length);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) {
          frame.status = status;
          break;
        }
        if (frame.bytes.size() + size_t(std::max(length, 0)) > kMaxFrameBytes) {
          frame.status = SANE_STATUS_NO_MEM;
          break;
        }
        frame.bytes.insert(frame.bytes.end(), chunk.begin(), chunk.begin() + std::max(length, 0));
        if (expected > 0) percent_ = int(std::min<int64_t>(100, int64_t(frame.bytes.size()) * 100 / expected));
      }
    } catch (const std::bad_alloc&) {
      frame.status = SANE_STATUS_NO_MEM;
    }
  }
  if (frame.status != SANE_STATUS_GOOD) std::this_thread::sleep_for(kEarlyStopSettle);
  sane_cancel(handle);
  KeepWholeRows(frame);
  if (frame.status == SANE_STATUS_GOOD) percent_ = 100;
  done_ = true;
  if (finished_) finished_();
}

}  // namespace tessaly
