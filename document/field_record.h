// FieldRecord: the 245-byte little-endian description of one field, kept in
// the field table's slots and stored unchanged in form files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr size_t kFieldRecordSize = 245;
constexpr size_t kFieldNameSize = 13;
constexpr size_t kFieldReservedSize = 162;

// Byte offsets inside a record.
constexpr size_t kRecordKind = 0;
constexpr size_t kRecordReserved1 = 1;
constexpr size_t kRecordTextLength = 2;
constexpr size_t kRecordName = 4;
constexpr size_t kRecordLineSpacing = 17;
constexpr size_t kRecordCharSpacing = 19;
constexpr size_t kRecordFont = 21;
constexpr size_t kRecordVertical = 71;
constexpr size_t kRecordReserved72 = 72;
constexpr size_t kRecordRect = 73;
constexpr size_t kRecordReserved81 = 81;
constexpr size_t kRecordDataHandle = 243;

constexpr uint8_t kFieldKindText = 'A';
constexpr uint8_t kFieldKindPicture = 'G';

struct FieldRecord {
  uint8_t kind = 0;                        // 0: 'A' text, 'G' picture
  uint8_t reserved1 = 0;                   // 1: 1 in new fields
  int16_t textLength = 0;                  // 2: bytes of text, without the NUL
  std::array<char, kFieldNameSize> name{};  // 4: NUL-terminated
  int16_t lineSpacing = 0;                 // 17: page pixels
  int16_t charSpacing = 0;                 // 19: page pixels
  LOGFONT font;                            // 21: 50 bytes
  uint8_t vertical = 0;                    // 71: 1 = characters stacked downwards
  uint8_t reserved72 = 0;                  // 72
  RECT rect;                               // 73: page-image pixels
  std::array<uint8_t, kFieldReservedSize> reserved81{};  // 81: never interpreted
  HGLOBAL dataHandle = 0;                  // 243: text block, 0 = none
  friend bool operator==(const FieldRecord&, const FieldRecord&) = default;
};

// Both false when the span is shorter than 245 bytes. Every byte of the
// record survives a decode/encode round trip.
bool DecodeFieldRecord(std::span<const uint8_t> bytes, FieldRecord& record);
bool EncodeFieldRecord(const FieldRecord& record, std::span<uint8_t> bytes);

// The name up to its NUL (13 bytes at most), and setting it: cut to 12 bytes
// and NUL-terminated; the bytes after the NUL stay as they are.
std::string_view FieldName(const FieldRecord& record);
void SetFieldName(FieldRecord& record, std::string_view name);

}  // namespace tessaly
