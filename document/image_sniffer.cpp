/*
 * Recognises a file by its first bytes, runs the header parser for that kind and turns the
 * parser's code into a LoadResult. Parsers write to a local ParsedHeader, and only an accepted one
 * is copied to the caller's ImageInfo and the document's resolution. A refused header therefore
 * leaves both alone, except that a wrong format clears the kind.
 */
#include "document/image_sniffer.h"

#include "document/bmp_header.h"
#include "document/form_document.h"
#include "document/image_header.h"
#include "document/pcx_header.h"
#include "document/tiff_header.h"
#include "platform/base/file_io.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

// PCX and BMP are parsed from the bytes already read; TIFF gets the open file, because its
// directory may lie anywhere in it.
int16_t ParseHeader(ImageKind kind, File& file, std::span<const uint8_t> first, ParsedHeader& out) {
  switch (kind) {
    case kImageTiff: return ParseTiffHeader(file, out);
    case kImagePcx: return ParsePcxHeader(first, out);
    case kImageBmp: return ParseBmpHeader(first, out);
    case kImageForm: out.info = ImageInfo{}; out.info.kind = kImageForm; return kHeaderAccepted;
    default: return kHeaderInvalid;
  }
}

// Copies field by field, since assigning the whole struct would overwrite the reserved words.
void Accept(const ParsedHeader& parsed, ImageInfo& info) {
  info.kind = parsed.info.kind;
  info.stride = parsed.info.stride;
  info.width = parsed.info.width;
  info.height = parsed.info.height;
  info.planes = parsed.info.planes;
  info.bitsPerPixel = parsed.info.bitsPerPixel;
  if (parsed.xDpi) Doc().xDpi = parsed.xDpi;
  if (parsed.yDpi) Doc().yDpi = parsed.yDpi;
}

}  // namespace

// One byte settles PCX, so it is tested before the length check that protects the two-letter
// marks.
ImageKind KindFromFirstBytes(std::span<const uint8_t> first) {
  if (first.size() >= 1 && first[0] == 0x0A) return kImagePcx;
  if (first.size() < 2) return kImageUnknown;
  if (first[0] == 'I' && first[1] == 'I') return kImageTiff;
  if (first[0] == 'B' && first[1] == 'M') return kImageBmp;
  if (first[0] == 'U' && first[1] == 'F') return kImageForm;
  return kImageUnknown;
}

LoadResult SniffImageFile(const std::string& path, ImageInfo& info) {
  if (!PathExists(path)) return LoadResult{kFileMissing};
  // A folder or device cannot be read as a file, and opening a FIFO would
  // wait for a writer.
  if (!FileExists(path)) return LoadResult{kCannotOpen};
  File file;
  if (!file.openForRead(path)) return LoadResult{kCannotOpen};
  uint8_t bytes[kSniffBytes];
  std::span<const uint8_t> first(bytes, file.read(bytes, sizeof bytes));
  ParsedHeader parsed;
  LoadResult result{ParseHeader(KindFromFirstBytes(first), file, first, parsed)};
  if (result.code == kHeaderAccepted) Accept(parsed, info);
  if (result.code == kHeaderInvalid) info.kind = kImageUnknown;
  if (result.code == kHeaderRejected) result.message = UserMessage{kStringNotLineArt, std::nullopt, MB_ICONEXCLAMATION};
  return result;
}

}  // namespace tessaly
