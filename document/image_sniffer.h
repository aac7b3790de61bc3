// The image sniffer: recognises a page image or form file by its first
// bytes and reads an image's header into an ImageInfo.
//
//   'I','I'  TIFF (Intel byte order)    0x0A  PCX
//   'B','M'  Windows bitmap             'U','F'  form file
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/load_result.h"
#include "document/page_image.h"

namespace tessaly {

constexpr size_t kSniffBytes = 512;

// The kind the first bytes announce, kImageUnknown when none.
ImageKind KindFromFirstBytes(std::span<const uint8_t> first);

// Returns kLoadOk when the file is recognised and acceptable;
// kHeaderRejected (1) when its header is not line art, with string 41
// ("Scan lineart image only, ...", exclamation icon) as the message to show
// at once; kFileMissing (800) when nothing is there; kCannotOpen (801) when
// what is there is no regular file (a folder, a FIFO, a device) or cannot be
// opened; kWrongFormat (802) when the first bytes match no kind or the
// header describes no usable page. The file is closed on every return.
//
// On 0 the kind, stride, width, height, planes and bits per pixel of `info`
// are set (a form file: kind 4 and zeros); the reserved words are never
// touched. Doc().xDpi / yDpi change only on 0, and each only when the file
// states a usable resolution for it. On 802 info.kind becomes 0.
LoadResult SniffImageFile(const std::string& path, ImageInfo& info);

}  // namespace tessaly
