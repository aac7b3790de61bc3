// The parts of a form file as stored, read with every offset and count
// checked against the file's size. Shared by the form reader and the
// command-line listing.
//
// Layout: the 193-byte header, the 128-byte image-name record, the field
// records at the offset in header 179 (header 177 of them, 245 bytes each),
// and at the offset in header 185 the text block: int32 T, one int32 offset
// per record, then T bytes of texts back to back in record order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/field_record.h"
#include "document/load_result.h"
#include "document/form_header.h"

namespace tessaly {

constexpr size_t kImageNameRecordSize = 128;
constexpr int32_t kImageNameRecordOffset = 193;
constexpr int32_t kFieldRecordsOffset = 321;  // header + one image-name record

struct FormFileContents {
  FormHeader header;
  std::string imageName;               // the image-name record up to its NUL (128 bytes at most)
  std::vector<FieldRecord> records;    // as stored, in file order
  int32_t textTotal = 0;               // T
  std::vector<int32_t> textOffsets;    // as stored; the reader never consults them
  // Per record, its text: the next text-length bytes of the text area (none
  // for a length of 0 or below), so every text stays with its own record.
  std::vector<std::string> texts;
};

// kLoadOk, or (load_result.h): 800 nothing is there, 801 no regular file (a
// folder, a FIFO, a device) or it cannot be opened, 802 not starting with
// "UF", 811 a file shorter than the header and image-name record, negative
// counts, offsets or totals, texts longer than T, or no memory for the text
// block.
//
// A file that ends before its field records or texts do is read as far as
// it goes: every whole record it holds is kept (the rest dropped), and the
// texts are taken from the bytes there are, the last one cut at the end of
// the file and the ones after it empty; the result is then kLoadOk with
// cutShort = path.
LoadResult ReadFormFileContents(const std::string& path, FormFileContents& contents);

}  // namespace tessaly
