// Checks that an ImageInfo describes a page image that can be held and
// walked safely, and the size of its block.
#pragma once

#include <cstdint>

#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

// Widths and heights are int16 in every record that carries them.
constexpr int32_t kMaxPageSide = 32767;

// Bytes one row of `width` pixels needs (8 pixels a byte).
constexpr int32_t RowBytes(int32_t width) { return (width + 7) / 8; }

// True when width and height are 1..32767 and the stride is positive, fits
// int16 and holds the width's pixels.
bool IsUsablePageGeometry(const ImageInfo& info);

// stride x height for a usable geometry, else 0. The product is computed in
// 64 bits and refused when it does not fit a block size.
uint32_t PageImageBytes(const ImageInfo& info);

// True when `page` is a live block that holds at least PageImageBytes(info).
bool PageBlockHolds(HGLOBAL page, const ImageInfo& info);

// Makes rows [fromRow, info.height) of the locked page `bits` paper (0xFF):
// the part of a page its file did not hold.
void FillPaperRows(uint8_t* bits, const ImageInfo& info, int32_t fromRow);

}  // namespace tessaly
