/*
 * Converts the form header between its 193 stored bytes and FormHeader, one field at a time.
 * Position in the sequence alone fixes each field's offset, so both functions must list the same
 * fields in the same order and widths.
 */
#include "document/form_header.h"

#include "platform/base/byte_io.h"

namespace tessaly {

bool DecodeFormHeader(std::span<const uint8_t> bytes, FormHeader& header) {
  if (bytes.size() < kFormHeaderSize) return false;
  // Callers may pass a longer span, as BuildFormFile does with the whole file; only its first 193
  // bytes are used.
  ByteReader in(bytes.first(kFormHeaderSize));
  in.bytes(header.magic.data(), header.magic.size());
  header.version = in.i16();
  header.one = in.i16();
  for (int16_t& v : header.pageRect) v = in.i16();
  in.bytes(header.reserved14.data(), header.reserved14.size());
  header.saveYear = in.i16();
  header.saveMonth = in.i16();
  header.saveDay = in.i16();
  header.imageNameCount = in.i16();
  header.imageNameOffset = in.i32();
  // Counts and offsets are taken as stored, negative ones included; ReadRecords and ReadTexts
  // reject those.
  header.fieldCount = in.i16();
  header.fieldOffset = in.i32();
  header.reserved183 = in.i16();
  header.textOffset = in.i32();
  header.reserved189 = in.i16();
  header.reserved191 = in.i16();
  return in.ok();
}

bool EncodeFormHeader(const FormHeader& header, std::span<uint8_t> bytes) {
  if (bytes.size() < kFormHeaderSize) return false;
  ByteWriter out(bytes.first(kFormHeaderSize));
  out.bytes(header.magic.data(), header.magic.size());
  out.i16(header.version);
  out.i16(header.one);
  for (int16_t v : header.pageRect) out.i16(v);
  out.bytes(header.reserved14.data(), header.reserved14.size());
  out.i16(header.saveYear);
  out.i16(header.saveMonth);
  out.i16(header.saveDay);
  out.i16(header.imageNameCount);
  out.i32(header.imageNameOffset);
  out.i16(header.fieldCount);
  out.i32(header.fieldOffset);
  out.i16(header.reserved183);
  out.i32(header.textOffset);
  out.i16(header.reserved189);
  out.i16(header.reserved191);
  // The position check fails if a field is dropped here.
  return out.ok() && out.position() == kFormHeaderSize;
}

}  // namespace tessaly
