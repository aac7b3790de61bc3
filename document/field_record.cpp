/*
 * Converts field records to and from their packed bytes by walking the members in stored order.
 * The font has its own codec, which works on the span at a fixed offset, so the reader or writer
 * has to be moved past it separately. The name helpers never go beyond the name array.
 */
#include "document/field_record.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace tessaly {
namespace {

RECT ReadRect(ByteReader& in) {
  RECT r;
  r.left = in.i16();
  r.top = in.i16();
  r.right = in.i16();
  r.bottom = in.i16();
  return r;
}

void WriteRect(ByteWriter& out, const RECT& r) {
  out.i16(r.left);
  out.i16(r.top);
  out.i16(r.right);
  out.i16(r.bottom);
}

}  // namespace

bool DecodeFieldRecord(std::span<const uint8_t> bytes, FieldRecord& record) {
  if (bytes.size() < kFieldRecordSize) return false;
  ByteReader in(bytes.first(kFieldRecordSize));
  record.kind = in.u8();
  record.reserved1 = in.u8();
  record.textLength = in.i16();
  in.bytes(record.name.data(), record.name.size());
  record.lineSpacing = in.i16();
  record.charSpacing = in.i16();
  // On failure the members read so far have already been overwritten in `record`, so callers
  // should not use it after false.
  if (!DecodeLogFont(bytes.subspan(kRecordFont, kLogFontSize), record.font)) return false;
  // The font was decoded beside the reader, which still stands at byte 21; skipping 50 brings it
  // to `vertical` at 71.
  in.skip(kLogFontSize);
  record.vertical = in.u8();
  record.reserved72 = in.u8();
  record.rect = ReadRect(in);
  in.bytes(record.reserved81.data(), record.reserved81.size());
  record.dataHandle = in.u16();
  return in.ok();
}

bool EncodeFieldRecord(const FieldRecord& record, std::span<uint8_t> bytes) {
  if (bytes.size() < kFieldRecordSize) return false;
  ByteWriter out(bytes.first(kFieldRecordSize));
  out.u8(record.kind);
  out.u8(record.reserved1);
  out.i16(record.textLength);
  out.bytes(record.name.data(), record.name.size());
  out.i16(record.lineSpacing);
  out.i16(record.charSpacing);
  if (!EncodeLogFont(record.font, bytes.subspan(kRecordFont, kLogFontSize))) return false;
  out.seek(kRecordVertical);
  out.u8(record.vertical);
  out.u8(record.reserved72);
  WriteRect(out, record.rect);
  out.bytes(record.reserved81.data(), record.reserved81.size());
  out.u16(record.dataHandle);
  return out.ok();
}

std::string_view FieldName(const FieldRecord& record) {
  const char* begin = record.name.data();
  // The bounded length keeps a stored name without a NUL inside the array.
  return std::string_view(begin, strnlen(begin, record.name.size()));
}

void SetFieldName(FieldRecord& record, std::string_view name) {
  // One byte stays free for the NUL: a 20-byte name keeps its first 12.
  size_t n = std::min(name.size(), record.name.size() - 1);
  std::memcpy(record.name.data(), name.data(), n);
  record.name[n] = '\0';
}

}  // namespace tessaly
