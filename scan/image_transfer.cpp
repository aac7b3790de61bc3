/*
 * Turns the image a source has ready into a one-bit page in global memory and hands that block to
 * the shell. TransferImage sizes the buffer and page and puts width, height and stride into
 * Twain(), where ReadMemoryStrips and InstallPage read them. The page block has one owner at a
 * time: this code until InstallPage, then the shell's hook, or GlobalFree when the page is turned
 * away.
 */
#include "scan/image_transfer.h"

#include <limits>

#include "document/form_document.h"
#include "document/page_image.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/twain.h"
#include "scan/capability_value.h"
#include "scan/strip_copy.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kNotEnoughMemoryString = 2;  // "Not enough memory!"
constexpr uint16_t kLineArtOnlyString = 41;     // "Scan lineart image only, ..."
// The geometry in Twain() and the installPage hook is int16_t, so a longer side would wrap in the
// casts.
constexpr int32_t kLargestSide = std::numeric_limits<int16_t>::max();

HWND MessageOwner() {
  const ScanHooks& hooks = ScanShell();
  const HWND active = hooks.activeWindow ? hooks.activeWindow() : HWND{};
  return IsNull(active) ? Twain().twainParent : active;
}

void DropPendingImages() {
  TW_PENDINGXFERS pending{};
  CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
}

// After the transfer: the source is shut down, so a question may be asked.
void InstallPage(HGLOBAL page, int16_t xDpi, int16_t yDpi) {
  ScanHooks& hooks = ScanShell();
  const TwainState& twain = Twain();
  // With no releaseOpenDocument hook the page goes on to installPage even over an open document.
  // When the hook answers false, nobody else holds the block, so it is freed here.
  if (Doc().pageImage && hooks.releaseOpenDocument && !hooks.releaseOpenDocument()) {
    GlobalFree(page);
    return;
  }
  if (!hooks.installPage) {
    GlobalFree(page);
    return;
  }
  // A source that names no resolution leaves the document's.
  if (xDpi > 0) Doc().xDpi = xDpi;
  if (yDpi > 0) Doc().yDpi = yDpi;
  hooks.installPage(page, twain.width, twain.height, twain.stride);
}

}  // namespace

void ReadMemoryStrips(uint8_t* page, uint8_t* buffer, uint32_t bufferBytes) {
  TwainState& twain = Twain();
  const uint8_t mask = PixelFlavorMask();
  const size_t pageBytes = size_t(twain.stride) * size_t(twain.height);
  TW_IMAGEMEMXFER transfer{};
  transfer.Memory.Flags = TWMF_APPOWNS | TWMF_POINTER;
  transfer.Memory.Length = bufferBytes;
  transfer.Memory.TheMem = buffer;
  // Signed and 64 bits wide: a source may send more rows than the image has, and the count then
  // goes below zero instead of wrapping.
  int64_t rowsMissing = twain.height;
  int64_t rowsReceived = 0;
  size_t pageOffset = 0;
  for (;;) {
    const TW_UINT16 result = CallSource(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &transfer);
    StripLayout strip{transfer.Rows, transfer.BytesPerRow, transfer.BytesWritten};
    if (result == TWRC_XFERDONE) {
      if (rowsMissing > 0) {
        // CopyStrip goes by bytesWritten when the source's rows are as long as the page's and by
        // rows otherwise, so both are set. At height 100 and stride 214, three strips of 32 rows
        // leave 4, and the last strip counts as 4 rows or 856 bytes.
        strip.rows = uint32_t(rowsMissing);
        strip.bytesWritten = uint32_t(rowsMissing * twain.stride);
        CopyStrip(page, pageBytes, pageOffset, twain.stride, buffer, bufferBytes, strip, mask);
      }
      return;
    }
    if (result != TWRC_SUCCESS) return;
    // A source that sends nothing, or far more than it announced, would
    // otherwise keep the program in this loop.
    if (strip.rows == 0 && strip.bytesWritten == 0) return;
    pageOffset = CopyStrip(page, pageBytes, pageOffset, twain.stride, buffer, bufferBytes, strip, mask);
    rowsMissing -= strip.rows;
    rowsReceived += strip.rows;
    // Exactly twice the height does not end the loop yet: at height 100 it stops from 201 rows on.
    if (rowsReceived >= 2 * int64_t(twain.height) + 1) return;
  }
}

void TransferImage() {
  TwainState& twain = Twain();
  TW_SETUPMEMXFER setup{};
  if (CallSource(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup) != TWRC_SUCCESS) return;
  // A failed allocation is not reported at once; it leaves the page 0 below, so buffer and page
  // share one message.
  const HGLOBAL buffer = GlobalAlloc(GHND, setup.Preferred);
  TW_IMAGEINFO info{};
  if (CallSource(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info) != TWRC_SUCCESS) {
    GlobalFree(buffer);
    return;
  }
  if (info.PixelType != TWPT_BW) {
    GlobalFree(buffer);
    ShowMessage(MessageOwner(), kLineArtOnlyString, nullptr, MB_ICONEXCLAMATION);
    DropPendingImages();
    return;
  }
  const int32_t width = info.ImageWidth;
  const int32_t height = info.ImageLength;
  const bool fits = width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
  // The sides are checked first, which keeps the product within 32 bits: at most 4,096 x 32,767 =
  // 134,213,632 bytes.
  const HGLOBAL page = fits && buffer ? GlobalAlloc(GHND, uint32_t(MonochromeStride(width)) * uint32_t(height)) : 0;
  if (!page) {
    GlobalFree(buffer);
    ShowMessage(kNotEnoughMemoryString, nullptr, MB_ICONSTOP);
    return;
  }
  // Must be set before ReadMemoryStrips, which takes the page's size and row length from here.
  twain.width = static_cast<int16_t>(width);
  twain.height = static_cast<int16_t>(height);
  twain.stride = static_cast<int16_t>(MonochromeStride(width));
  ReadMemoryStrips(LockAs<uint8_t>(page), LockAs<uint8_t>(buffer), GlobalSize(buffer));
  GlobalUnlock(page);
  GlobalUnlock(buffer);
  TW_PENDINGXFERS pending{};
  if (CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) != TWRC_SUCCESS) pending.Count = 0;
  GlobalFree(buffer);
  if (pending.Count != 0) DropPendingImages();
  ShutDownSource();
  InstallPage(page, info.XResolution.Whole, info.YResolution.Whole);
}

}  // namespace tessaly
