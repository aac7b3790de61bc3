#include "document/pcx_run_decoder.h"

#include <algorithm>
#include <cstring>

namespace tessaly {
namespace {

constexpr uint8_t kRunMark = 0xC0;

}  // namespace

bool PcxRunDecoder::decodeRow(BlockReader& in, uint8_t* out, size_t n) {
  size_t done = std::min(pending_, n);
  std::memset(out, value_, done);
  pending_ -= done;
  while (done < n) {
    if (!in.fill()) return false;
    // Literal bytes straight from the buffer, as many as come in a row.
    const uint8_t* p = in.cursor();
    size_t span = std::min(in.available(), n - done);
    size_t literals = 0;
    while (literals < span && p[literals] < kRunMark) ++literals;
    if (literals) {
      std::memcpy(out + done, p, literals);
      in.advance(literals);
      done += literals;
      continue;
    }
    size_t count = in.take() - kRunMark;
    if (!in.fill()) return false;
    value_ = in.take();
    size_t kept = std::min(count, n - done);
    std::memset(out + done, value_, kept);
    done += kept;
    pending_ = count - kept;
  }
  return true;
}

}  // namespace tessaly
