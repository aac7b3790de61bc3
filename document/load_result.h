// What the sniffer, the image readers, the page image loader and the form
// reader give back: one vocabulary of result codes, and a small result that
// carries the code, the message the failing routine's user is to be told at
// once (the routine itself shows nothing), and whether the file ended early.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/show_message.h"

namespace tessaly {

constexpr int16_t kLoadOk = 0;
constexpr int16_t kHeaderRejected = 1;      // sniffer: not line art (the result carries string 41)
constexpr int16_t kNoMemory = 1;            // no memory for the page image or a read buffer
constexpr int16_t kFileMissing = 800;       // no such file
constexpr int16_t kCannotOpen = 801;        // there, but not a file that can be opened for reading
constexpr int16_t kWrongFormat = 802;       // the first bytes name no kind, or the header no page
constexpr int16_t kNotOneBit = 803;         // TIFF: BitsPerSample other than 1
constexpr int16_t kLzwCompression = 804;    // TIFF
constexpr int16_t kGroup3Compression = 805; // TIFF
constexpr int16_t kOtherCompression = 806;  // TIFF: anything but none and PackBits
constexpr int16_t kPlanarImage = 808;       // TIFF: PlanarConfiguration above 1
constexpr int16_t kReadError = 811;         // the data does not match what the headers promise

struct LoadResult {
  LoadResult() = default;
  // LoadResult{code}: a failure with nothing to tell, or a whole success.
  explicit LoadResult(int16_t code, UserMessage message = {}, std::string cutShort = {})
      : code(code), message(std::move(message)), cutShort(std::move(cutShort)) {}

  int16_t code = kLoadOk;
  // Shown by the caller that talks to the user as soon as the call returns
  // (where the routine's Part has it told at once); no string: the caller
  // maps the code itself (ShowLoadError), or there is nothing to tell.
  UserMessage message;
  // With kLoadOk: this file ended early; what it held is loaded, the rest of
  // the page is paper, the rest of a form is cut at its end. "" when whole.
  std::string cutShort;

  bool ok() const { return code == kLoadOk; }
  friend bool operator==(const LoadResult& r, int16_t code) { return r.code == code; }
};

}  // namespace tessaly
