// The image sniffer: recognises a page image or form file by its first
// bytes and reads an image's header into an ImageInfo.
//
//   'I','I'  TIFF (Intel byte order)    0x0A  PCX
//   'B','M'  Windows bitmap             'U','F'  form file
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/page_image.h"

namespace tessaly {

constexpr size_t kSniffBytes = 512;

// The kind the first bytes announce, kImageUnknown when none.
ImageKind KindFromFirstBytes(std::span<const uint8_t> first);

// Returns 0 when the file is recognised and acceptable, 1 when its header was
// rejected (the header parser showed string 41), 800 when the file does not
// exist, 801 when it cannot be opened, 802 when the first bytes match no kind
// or the header describes no usable page. The file is closed on every return.
//
// On 0 the kind, stride, width, height, planes and bits per pixel of `info`
// are set (a form file: kind 4 and zeros); the reserved words are never
// touched. Doc().xDpi / yDpi change only on 0, and each only when the file
// states a usable resolution for it. On 802 info.kind becomes 0.
int16_t SniffImageFile(const std::string& path, ImageInfo& info);

}  // namespace tessaly
